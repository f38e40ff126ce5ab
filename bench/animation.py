"""Time-history speed, in one command:

    .venv/bin/python bench/animation.py [--steps 200] [--gif-steps 4]
                                        [--only recorder|anime|gif]

- Recorder: a 10,000-node 3-D frame (10 x 10 bays, 100 storeys, about 28,000
  beams) after a real OpenSees static analysis (UmfPack), Record called
  --steps times, against the same nodeDisp queries alone (a Python loop over
  the node tags), per call; the first and the last calls show that a call
  does not grow with the file. The recording (about 300 MB) is written to
  /dev/shm where there is one: on a disk the kernel's write-back of that much
  data slows the later writes, which is not the recorder's doing.
- PlotAnime(plotmode=6): a 1,000-node frame (10 x 10 x 10 nodes, 2,700
  beams) with --steps recorded steps, written as HTML, against the floor: the
  same traces and frames with the same coordinates built from prebuilt numpy
  arrays as plain plotly traces and frames and written by Figure.write_html.
  The page size, and how long headless Chromium takes to load the page.
- PlotAnimeGif per image, on the same 1,000-node frame with --gif-steps
  recorded steps, against Figure.to_image of the same figure alone
  (our share is everything else, Pillow's GIF encoding included).

Everything is written in new folders in the temporary folder (the recording
in /dev/shm), removed when the run ends.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
import webbrowser

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
webbrowser.open = lambda *args, **kwargs: True

import numpy as np  # noqa: E402
import openseespy.opensees as ops  # noqa: E402
import plotly.graph_objects as go  # noqa: E402

from first_frame import chromium_environment  # noqa: E402
from quorvane import Reelview  # noqa: E402
from scratch_folder import scratch_folder  # noqa: E402


def tower(nx, ny, nz, base_beams):
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)

    def tag(i, j, k):
        return 1 + i + nx * (j + ny * k)

    for k in range(nz):
        for j in range(ny):
            for i in range(nx):
                ops.node(tag(i, j, k), 4.0 * i, 4.0 * j, 3.0 * k)
                if k == 0:
                    ops.fix(tag(i, j, k), 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    e = 0
    for k in range(nz):
        for j in range(ny):
            for i in range(nx):
                beams = k > 0 or base_beams
                if beams and i + 1 < nx:
                    e += 1
                    ops.element("elasticBeamColumn", e, tag(i, j, k), tag(i + 1, j, k), 0.1, 2e8, 8e7, 0.01, 0.01, 0.01, 2)
                if beams and j + 1 < ny:
                    e += 1
                    ops.element("elasticBeamColumn", e, tag(i, j, k), tag(i, j + 1, k), 0.1, 2e8, 8e7, 0.01, 0.01, 0.01, 2)
                if k + 1 < nz:
                    e += 1
                    ops.element("elasticBeamColumn", e, tag(i, j, k), tag(i, j, k + 1), 0.1, 2e8, 8e7, 0.01, 0.01, 0.01, 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    for j in range(ny):
        for i in range(nx):
            ops.load(tag(i, j, nz - 1), 1.0, 0.5, 0.0, 0.0, 0.0, 0.0)
    ops.system("UmfPack")
    ops.numberer("RCM")
    ops.constraints("Plain")
    ops.test("NormDispIncr", 1e-8, 10)
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 0.01)
    ops.analysis("Static")
    return e


def recorder(steps):
    with scratch_folder(parent="/dev/shm" if os.path.isdir("/dev/shm") else None):
        record(steps)


def record(steps):
    start = time.perf_counter()
    beams = tower(10, 10, 100, False)
    ops.analyze(1)
    tags = ops.getNodeTags()
    print(f"recorder model: {len(tags)} nodes, {beams} beams, built and analysed in "
          f"{time.perf_counter() - start:.1f} s")
    Reelview.RecorderReset()
    records, queries = [], []
    for _ in range(steps):
        t = time.perf_counter()
        [ops.nodeDisp(x) for x in tags]
        queries.append(time.perf_counter() - t)
        t = time.perf_counter()
        Reelview.Record()
        records.append(time.perf_counter() - t)
    size = os.path.getsize("PloomRecorder.txt")
    later = records[1:]
    q, r = statistics.median(queries), statistics.median(later)
    print(f"Record x {steps}: median {r * 1e3:.2f} ms per call vs nodeDisp queries alone {q * 1e3:.2f} ms "
          f"({r / q:.2f}x); first call (reads the model) {records[0] * 1e3:.1f} ms; "
          f"calls 2-11 {statistics.median(later[:10]) * 1e3:.2f} ms, last 10 {statistics.median(later[-10:]) * 1e3:.2f} ms "
          f"(queries alone {statistics.median(queries[:10]) * 1e3:.2f} / {statistics.median(queries[-10:]) * 1e3:.2f} ms); "
          f"file {size / 1e6:.0f} MB in {os.getcwd()}")


def recorded_animation_model(steps):
    """The 1,000-node frame of the animation parts, built anew, with `steps`
    recorded steps of its static analysis."""
    beams = tower(10, 10, 10, True)
    Reelview.RecorderReset()
    for _ in range(steps):
        ops.analyze(1)
        Reelview.Record()
    print(f"animation model: {len(ops.getNodeTags())} nodes, {beams} beams, {steps} recorded steps")


def frame_animation(steps):
    recorded_animation_model(steps)

    t = time.perf_counter()
    Reelview.PlotAnime(6, image_filename="anime", scale_factor=50)
    ours = time.perf_counter() - t
    size = os.path.getsize("anime.html")

    # The same figure, kept by a stand-in for `_plot` in a second, untimed run.
    captured = {}
    own_plot = Reelview._plot
    Reelview._plot = lambda fig, **kwargs: captured.setdefault("fig", fig)
    try:
        Reelview.PlotAnime(6, image_filename="unused", scale_factor=50)
    finally:
        Reelview._plot = own_plot
    fig = captured["fig"]
    static = [t.to_plotly_json() for t in fig.data]
    for trace in static:
        for key in ("x", "y", "z"):
            if key in trace:
                trace[key] = np.asarray(trace[key], dtype=float)
    frames = [(f.name, list(f.traces), [tuple(np.asarray(getattr(d, key), dtype=float) for key in "xyz") for d in f.data])
              for f in fig.frames]
    layout = fig.layout.to_plotly_json()

    t = time.perf_counter()
    floor_fig = go.Figure(data=static, layout=layout)
    floor_fig.update(frames=[go.Frame(data=[go.Scatter3d(x=x, y=y, z=z) for x, y, z in data], traces=traces, name=name)
                             for name, traces, data in frames])
    floor_fig.write_html("floor.html")
    floor = time.perf_counter() - t
    print(f"PlotAnime(plotmode=6): {ours:.2f} s vs floor {floor:.2f} s ({ours / floor:.2f}x); "
          f"page {size / 1e6:.1f} MB (floor page {os.path.getsize('floor.html') / 1e6:.1f} MB)")

    chromium = shutil.which("chromium")
    if chromium:
        with open("anime.html") as f:
            page = f.read()
        marker = ("<script>window.addEventListener('load', function () {"
                  "var p = document.createElement('pre'); p.id = 'loaded';"
                  "p.textContent = Math.round(performance.now()); document.body.appendChild(p);});</script>")
        with open("timed.html", "w") as f:
            f.write(page.replace("</body>", marker + "</body>"))
        t = time.perf_counter()
        dom = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                              "--disable-background-networking", "--disable-component-update", "--disable-sync",
                              "--enable-unsafe-swiftshader", "--user-data-dir=" + os.path.abspath("chromium-profile"),
                              "--dump-dom", "file://" + os.path.abspath("timed.html")],
                             env=chromium_environment(os.path.abspath("chromium-profile")),
                             capture_output=True, text=True, timeout=600).stdout
        wall = time.perf_counter() - t
        loaded = dom.split('id="loaded">')[1].split("<")[0] if 'id="loaded"' in dom else "?"
        print(f"Chromium: page loaded (load event) after {loaded} ms; whole headless run {wall:.1f} s")


def gif_animation(steps):
    recorded_animation_model(steps)
    own = go.Figure.to_image
    spent = []

    def timed(self, *args, **kwargs):
        t = time.perf_counter()
        try:
            return own(self, *args, **kwargs)
        finally:
            spent.append(time.perf_counter() - t)

    go.Figure.to_image = timed
    try:
        go.Figure().to_image(format="png")  # kaleido's start-up, outside the timing
        spent.clear()
        t = time.perf_counter()
        Reelview.PlotAnimeGif(scale_factor=50)
        total = time.perf_counter() - t
    finally:
        go.Figure.to_image = own
    images = len(spent)
    render = sum(spent)
    print(f"PlotAnimeGif: {images} images in {total:.2f} s, {total / images:.3f} s per image; to_image alone "
          f"{render / images:.3f} s per image; our share {(total - render) / total * 100:.1f}%")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--steps", type=int, default=200)
    parser.add_argument("--gif-steps", type=int, default=4)
    parser.add_argument("--only", choices=("recorder", "anime", "gif"),
                        help="run one part alone (each builds its own model)")
    args = parser.parse_args()
    with scratch_folder():
        if args.only in (None, "recorder"):
            recorder(args.steps)
        if args.only in (None, "anime"):
            frame_animation(args.steps)
        if args.only in (None, "gif"):
            gif_animation(args.gif_steps)


if __name__ == "__main__":
    sys.exit(main())
