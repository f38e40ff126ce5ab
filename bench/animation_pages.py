"""The size of the frame animation's page, PlotAnime(plotmode=6), per element
kind, on real openseespy models whose static analysis moves every free node in
each recorded step:

- frames: the 1,000-node frame of bench/animation.py (10 x 10 x 10 nodes,
  2,700 beams), 200 steps;
- shells: a plate of 15 x 15 four-node shells (256 nodes), 200 steps;
- solids: blocks of 10 x 10 x 10 and of 5 x 5 x 5 eight-node bricks (1,331 and
  216 nodes), 20 steps each.

    .venv/bin/python bench/animation_pages.py [--only frames|shells|solids]
                                              [--first-frame] [--keep]

Prints, per model, the page size and its growth per node-step: the page less
the page of the same model with one recorded step, divided by the nodes times
the further steps. `--first-frame` also loads each page in headless Chromium
(software rendering, no GPU) and prints the time to its first frame, or that
none came within 5 minutes, and how long playing all its frames took. The pages are written in a new folder in the
temporary folder, removed when the run ends; `--keep` keeps it and prints its
name.
"""
import argparse
import contextlib
import io
import os
import sys
import webbrowser

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import openseespy.opensees as ops  # noqa: E402

from live_update import plate  # noqa: E402
from quorvane import Reelview  # noqa: E402
from scratch_folder import scratch_folder  # noqa: E402

FIRST_FRAME_TIMEOUT = 300


def static_analysis(steps, system="UmfPack"):
    """A linear static analysis that reaches the full load in `steps` steps."""
    ops.system(system)
    ops.numberer("RCM")
    ops.constraints("Plain")
    ops.test("NormDispIncr", 1e-8, 10)
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 1.0 / steps)
    ops.analysis("Static")


def frames(steps):
    from animation import tower

    tower(10, 10, 10, True)  # with its static analysis, 1/100 of the load a step
    return "1,000-node frame (2,700 beams)"


def pressed_plate(n=15):
    """The plate of bench/live_update.py, n x n ShellMITC4, held on its four
    edges, pressed and pushed aside."""
    plate(n)
    tag = lambda i, j: i * (n + 1) + j + 1
    for i in range(n + 1):
        for j in range(n + 1):
            if i in (0, n) or j in (0, n):
                ops.fix(tag(i, j), 1, 1, 1, 0, 0, 0)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    for i in range(1, n):
        for j in range(1, n):
            ops.load(tag(i, j), 0.1 * j, 0.0, -1.0 - 0.1 * i, 0.0, 0.0, 0.0)
    return f"plate of {n * n} shells ({(n + 1) ** 2} nodes)"


def brick_block(nx, ny, nz, height=1.0, material=(2.5e7, 0.2), push=lambda i, j: (100.0, 50.0 + i, -10.0 * j)):
    """A block of nx x ny x nz stdBrick, `height` apart upwards, fixed at its
    foot, each top node loaded by push(i, j); node (i, j, k) has the tag
    (k * (ny + 1) + j) * (nx + 1) + i + 1."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    tag = lambda i, j, k: (k * (ny + 1) + j) * (nx + 1) + i + 1
    for k in range(nz + 1):
        for j in range(ny + 1):
            for i in range(nx + 1):
                ops.node(tag(i, j, k), float(i), float(j), height * k)
                if k == 0:
                    ops.fix(tag(i, j, k), 1, 1, 1)
    ops.nDMaterial("ElasticIsotropic", 1, *material)
    e = 0
    for k in range(nz):
        for j in range(ny):
            for i in range(nx):
                e += 1
                ops.element("stdBrick", e, tag(i, j, k), tag(i + 1, j, k), tag(i + 1, j + 1, k), tag(i, j + 1, k),
                            tag(i, j, k + 1), tag(i + 1, j, k + 1), tag(i + 1, j + 1, k + 1), tag(i, j + 1, k + 1), 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    for j in range(ny + 1):
        for i in range(nx + 1):
            ops.load(tag(i, j, nz), *push(i, j))
    return f"block of {nx * ny * nz:,} bricks ({(nx + 1) * (ny + 1) * (nz + 1):,} nodes)"


def shells(steps):
    label = pressed_plate()
    static_analysis(steps)
    return label


def solids(n):
    def build(steps):
        label = brick_block(n, n, n)
        static_analysis(steps)
        return label

    return build


CASES = {
    "frames": [(frames, 200)],
    "shells": [(shells, 200)],
    "solids": [(solids(10), 20), (solids(5), 20)],
}


def page(build, steps, name):
    """Builds the model, records `steps` steps of its analysis and writes
    PlotAnime's page `name`.html; returns the model's label, its node count
    and the page size in bytes."""
    label = build(steps)
    Reelview.RecorderReset()
    for _ in range(steps):
        assert ops.analyze(1) == 0
        Reelview.Record()
    with contextlib.redirect_stderr(io.StringIO()):  # the progress bars
        Reelview.PlotAnime(6, image_filename=name, scale_factor=10)
    return label, len(ops.getNodeTags()), os.path.getsize(name + ".html")


# Plays every frame once, as fast as the browser draws them; answers the
# milliseconds it took.
PLAY = """
(function () {
  var gd = document.querySelector('.js-plotly-plot'), start = performance.now();
  return Plotly.animate(gd, null, {frame: {duration: 0, redraw: true}, transition: {duration: 0},
                                   mode: 'immediate'}).then(function () { return performance.now() - start; });
})()
"""


def in_browser(browser, name):
    """The time to the page's first frame and to play all its frames."""
    minutes = f"{FIRST_FRAME_TIMEOUT // 60} minutes"
    try:
        try:
            first = browser.load(name + ".html", timeout=FIRST_FRAME_TIMEOUT)
        except TimeoutError:
            return f"no first frame within {minutes}"
        try:
            played = f"{browser.evaluate(PLAY, timeout=FIRST_FRAME_TIMEOUT) / 1000.0:.1f} s"
        except TimeoutError:
            played = f"more than {minutes}"
        return f"first frame after {first:.1f} s, all frames played in {played}"
    finally:
        browser.send("Page.navigate", url="about:blank")


def measure(kinds, browser):
    for kind in kinds:
        for build, steps in CASES[kind]:
            _, _, one_step = page(build, 1, "one-step")
            label, nodes, size = page(build, steps, "page")
            growth = (size - one_step) / (nodes * (steps - 1))
            line = (f"{kind}: {label} x {steps} steps: page {size / 1e6:.1f} MB "
                    f"({nodes * steps:,} node-steps), {growth / 1e3:.2f} KB per node-step")
            if browser is not None:
                line += f"; in headless Chromium: {in_browser(browser, 'page')}"
            print(line)
            sys.stdout.flush()
            os.rename("page.html", f"{kind}-{nodes}-nodes-{steps}-steps.html")
    ops.wipe()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", choices=tuple(CASES), help="measure one element kind alone")
    parser.add_argument("--first-frame", action="store_true", help="time each page's first frame and play in Chromium")
    parser.add_argument("--keep", action="store_true", help="keep the folder of the pages")
    args = parser.parse_args()
    webbrowser.open = lambda *args, **kwargs: True  # the pages are not opened
    kinds = [args.only] if args.only else list(CASES)
    with scratch_folder(keep=args.keep) as out:
        with contextlib.ExitStack() as stack:
            browser = None
            if args.first_frame:
                from first_frame import Browser

                browser = stack.enter_context(Browser())
            measure(kinds, browser)
        if args.keep:
            print("pages in", out)


if __name__ == "__main__":
    main()
