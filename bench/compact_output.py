"""Model figure against its floor on real openseespy 3-D beam grids of 22 and
33 nodes per side: Scaffview(6) writing its HTML page, the floor (the OpenSees
queries the model reader makes, one plotly Scatter3d of lines and markers from
numpy arrays, written by plotly's `plot`) and the barest floor (coordinates and
element nodes only), best of three runs each; the two page sizes; and the time
to the first frame of both pages in headless Chromium (best of three loads).

    .venv/bin/python bench/compact_output.py [sides ...] [--keep]

The pages are written in a new folder in the temporary folder, removed when the
run ends; `--keep` keeps it and prints its name.
"""
import argparse
import base64
import contextlib
import io
import os
import sys
import time
import webbrowser

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np  # noqa: E402
import openseespy.opensees as ops  # noqa: E402
import plotly.graph_objects as go  # noqa: E402
import plotly.offline  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_frame import Browser  # noqa: E402
from live_update import frame as beam_grid  # noqa: E402  (a 3-D frame of beams 3 m apart)
from model_figure import best_of  # noqa: E402
from quorvane import Scaffview as S  # noqa: E402
from scratch_folder import scratch_folder  # noqa: E402


def floor_figure(full_queries):
    """One Scatter3d of lines and markers from the model's queries."""
    coords = {tag: ops.nodeCoord(tag) for tag in ops.getNodeTags()}
    elements = ops.getEleTags()
    if full_queries:
        ops.getRetainedNodes()
    points = np.full((3 * len(elements), 3), np.nan)
    for at, tag in enumerate(elements):
        i, j = ops.eleNodes(tag)
        if full_queries:
            ops.sectionLocation(tag)
            ops.eleResponse(tag, "section", "fiberData2")
            for axis in ("xaxis", "yaxis", "zaxis"):
                ops.eleResponse(tag, axis)
            ops.sectionWeight(tag)
            ops.sectionTag(tag)
        points[3 * at] = coords[i]
        points[3 * at + 1] = coords[j]
    return go.Figure(go.Scatter3d(x=points[:, 0], y=points[:, 1], z=points[:, 2], mode="lines+markers"))


def floor(name, full_queries=True):
    plotly.offline.plot(floor_figure(full_queries), filename=name, auto_open=False)


def ours(name):
    with contextlib.redirect_stdout(io.StringIO()):
        S.Scaffview(6, image_filename=name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sides", type=int, nargs="*", default=[22, 33])
    parser.add_argument("--keep", action="store_true", help="keep the folder of the pages")
    args = parser.parse_args()
    webbrowser.open = lambda *args, **kwargs: True  # the pages are not opened
    with scratch_folder(keep=args.keep) as out:
        measure(args.sides)
        if args.keep:
            print("pages in", out)


def measure(sides):
    with open(S._Logpath, "rb") as f:
        logo = len(base64.b64encode(f.read()))
    rows = []
    with Browser() as browser:
        for n in sides:
            beams = beam_grid(n, n, n)
            t_ours = best_of(lambda: ours(f"ours{n}"))
            t_floor = best_of(lambda: floor(f"floor{n}.html"))
            t_bare = best_of(lambda: floor(f"bare{n}.html", full_queries=False))
            size_ours = os.path.getsize(f"ours{n}.html")
            size_floor = os.path.getsize(f"floor{n}.html")
            # Best of three loads each, the two pages taken in turn.
            loads = {page: [] for page in (f"ours{n}.html", f"floor{n}.html")}
            for _ in range(3):
                for page, times in loads.items():
                    times.append(browser.first_frame(page))
            frame_ours, frame_floor = (min(times) for times in loads.values())
            rows.append((n, beams, t_ours, t_floor, t_bare, size_ours, size_floor, frame_ours, frame_floor))
            ops.wipe()
    print(f"logo in every page: {logo / 1e6:.2f} MB of base64")
    print("| 3-D beam grid | Scaffview(6) | floor | ratio | barest floor | HTML: ours / floor (ratio less logo) "
          "| first frame: ours / floor (ratio) |")
    print("|---|---|---|---|---|---|---|")
    for n, beams, t_ours, t_floor, t_bare, s_ours, s_floor, f_ours, f_floor in rows:
        print(f"| {n} x {n} x {n} ({beams:,} beams) | {t_ours:.2f} s | {t_floor:.2f} s | {t_ours / t_floor:.2f} "
              f"| {t_bare:.2f} s | {s_ours / 1e6:.1f} / {s_floor / 1e6:.1f} MB ({(s_ours - logo) / s_floor:.2f}) "
              f"| {f_ours:.2f} / {f_floor:.2f} s ({f_ours / f_floor:.2f}) |")


if __name__ == "__main__":
    main()
