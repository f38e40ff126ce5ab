"""Drawing speed of the shell and volume elements, figure construction only
(no HTML, no browser):

- 40,000 four-node shells: a 200 x 200 grid of quadrilaterals on a gently
  curved roof (every shell planar), 40,401 nodes;
- 8,000 eight-node bricks: a 20 x 20 x 20 block, 9,261 nodes.

    .venv/bin/python bench/surface_elements.py

Prints the time of one Plot call on a new figure, in the normal look with
per-tag styles and every hover text on, and how much of it plotly spends
taking the traces in (checking the values and storing them); the rest is
ours: reading the model, the triangulation of every element, the face
search, the columns and the hover texts. The triangulation's own share is
timed apart, by calling the module's ShellSimplices and _meshv for the same
elements. It also times the frame-mode and in-place updates.
"""
import contextlib
import io
import os
import sys
import time

# The BLAS threads that numpy starts would spin beside the timed loops.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import plotly.graph_objects as go  # noqa: E402

from plotly_timing import time_drawing  # noqa: E402
from quorvane import _Glyphcore as G  # noqa: E402

REPEATS = 3


def shell_model(n=200):
    coords = {}
    tag = lambda i, j: i * (n + 1) + j + 1
    for i in range(n + 1):
        for j in range(n + 1):
            # a ridge along x: each row of shells lies in one plane
            coords[tag(i, j)] = [0.5 * i, 0.5 * j, 2.0 - abs(j - n / 2) * 0.01]
    ele_nodes = {}
    e = 0
    for i in range(n):
        for j in range(n):
            e += 1
            ele_nodes[e] = [tag(i, j), tag(i + 1, j), tag(i + 1, j + 1), tag(i, j + 1)]
    # the ridge line splits shells only along node rows, so each shell is flat
    return {"NodeCoordDict": coords, "EleTagNodes": ele_nodes, "ShellElements": list(ele_nodes),
            "VolumeElements": []}


def brick_model(n=20):
    coords = {}
    tag = lambda i, j, k: (i * (n + 1) + j) * (n + 1) + k + 1
    for i in range(n + 1):
        for j in range(n + 1):
            for k in range(n + 1):
                coords[tag(i, j, k)] = [0.5 * i, 0.5 * j, 0.4 * k]
    ele_nodes = {}
    e = 0
    for i in range(n):
        for j in range(n):
            for k in range(n):
                e += 1
                ele_nodes[e] = [tag(i, j, k), tag(i + 1, j, k), tag(i + 1, j + 1, k), tag(i, j + 1, k),
                                tag(i, j, k + 1), tag(i + 1, j, k + 1), tag(i + 1, j + 1, k + 1),
                                tag(i, j + 1, k + 1)]
    return {"NodeCoordDict": coords, "EleTagNodes": ele_nodes, "ShellElements": [],
            "VolumeElements": list(ele_nodes)}


def draw(plot, data, fig):
    plot(fig, data, False, True, False, [5, 9], ["a", "b"], [], [], True, {2: "red"}, {7: "blue"}, {11: 8}, False)


def time_draw(plot, data):
    return time_drawing(G, lambda fig: draw(plot, data, fig), REPEATS)


def time_triangulation(data, family):
    coords = data["NodeCoordDict"]
    nodes = [data["EleTagNodes"][e] for e in data[family]]
    start = time.perf_counter()
    if family == "ShellElements":
        for ns in nodes:
            G.ShellSimplices([coords[n] for n in ns])
    else:
        lasttag = 0
        for ns in nodes:
            lasttag = G._meshv([coords[n] for n in ns], lasttag)[6]
    return time.perf_counter() - start


def time_updates(plot, update, data):
    moved = dict(data)
    moved["NodeCoordDispDict"] = {n: [c[0] + 0.01, c[1], c[2] - 0.02] for n, c in data["NodeCoordDict"].items()}
    start = time.perf_counter()
    update(None, moved)
    frame = time.perf_counter() - start
    fig = go.Figure()
    with contextlib.redirect_stderr(io.StringIO()):
        draw(plot, data, fig)
    start = time.perf_counter()
    update(fig, moved)
    in_place = time.perf_counter() - start
    return frame, in_place


def report(label, plot, update, data, family):
    total, plotly, fig = time_draw(plot, data)
    tri = time_triangulation(data, family)
    sizes = ", ".join(f"{t.name} {len(t.x):,} points" for t in fig.data)
    print(f"{label}: {len(data[family]):,} elements ({sizes})")
    print(f"  {plot.__name__:22} {total:6.3f} s  (plotly {plotly:.3f} s, ours {total - plotly:.3f} s,"
          f" of which triangulation {tri:.3f} s)")
    frame, in_place = time_updates(plot, update, data)
    print(f"  {update.__name__:22} {frame:6.3f} s frame mode, {in_place:.3f} s in place")


def main():
    which = sys.argv[1:] or ["shells", "bricks"]
    if "shells" in which:
        report("four-node shells", G._PlotShellElements, G._UpdateShellElements, shell_model(), "ShellElements")
    if "bricks" in which:
        report("eight-node bricks", G._PlotVolumeElements, G._UpdateVolumeElements, brick_model(), "VolumeElements")


if __name__ == "__main__":
    main()
