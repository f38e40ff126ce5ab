"""Model figure speed: Scaffview(plotmode=6) writing an HTML file, against the
floor of a plain plotly figure of the same traces built from prebuilt arrays
and written by plotly's own HTML writer (Figure.write_html). The floor checks
every per-point colour of the traces as plotly does when a trace is made; the
model figure hands long columns to the figure after plotly checked their
distinct values, which is why it can come in under its floor.

    .venv/bin/python bench/model_figure.py [--no-floor] [--keep]

Models (entered through Meshbook):
- frame:  100,000 two-node elements (a plane grid of beams),
- shells: 40,000 four-node shells (a 200 x 200 plate),
- bricks: 8,000 eight-node bricks (a 20 x 20 x 20 block),
- grid:   a 3-D frame of 22 x 22 x 22 nodes, about 30,000 beams.
Prints, per model, the wall time of each and the ratio to the floor.

Then the deformed shape Warpview(plotmode=6) and the mode shape
Tremorview(plotmode=6) of the grid and the shells (displacements and one mode
entered through Meshbook), each beside the model figure of the same model in
the same run; both draw the model twice (grey shadow and displaced), so the
ratio to the model figure is the measure.

The pages are written in a new folder in the temporary folder, removed when the
run ends; `--keep` keeps it and prints its name.
"""
import argparse
import os
import sys
import time
import webbrowser

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np  # noqa: E402
import plotly.graph_objects as go  # noqa: E402

from quorvane import Scaffview as S  # noqa: E402
from quorvane import Tremorview as T  # noqa: E402
from quorvane import Warpview as W  # noqa: E402
from quorvane.Meshbook import BaseData, DispData, EigenData, _objs  # noqa: E402
from scratch_folder import scratch_folder  # noqa: E402

REPEATS = 3


def frame(n_x=250, n_y=200):
    nodes = {i * (n_y + 1) + j + 1: [float(i), float(j), 0.0] for i in range(n_x + 1) for j in range(n_y + 1)}
    elements, tag = {}, 1
    for i in range(n_x + 1):
        for j in range(n_y + 1):
            n = i * (n_y + 1) + j + 1
            if i < n_x:
                elements[tag] = [n, n + n_y + 1]
                tag += 1
            if j < n_y and len(elements) < 100_000:
                elements[tag] = [n, n + 1]
                tag += 1
    return nodes, dict(list(elements.items())[:100_000])


def shells(n=200):
    node = lambda i, j: i * (n + 1) + j + 1
    nodes = {node(i, j): [float(i), float(j), 0.0] for i in range(n + 1) for j in range(n + 1)}
    elements = {i * n + j + 1: [node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)]
                for i in range(n) for j in range(n)}
    return nodes, elements


def bricks(n=20):
    node = lambda i, j, k: (i * (n + 1) + j) * (n + 1) + k + 1
    nodes = {node(i, j, k): [float(i), float(j), float(k)]
             for i in range(n + 1) for j in range(n + 1) for k in range(n + 1)}
    elements = {}
    for i in range(n):
        for j in range(n):
            for k in range(n):
                elements[len(elements) + 1] = [node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k),
                                               node(i, j + 1, k), node(i, j, k + 1), node(i + 1, j, k + 1),
                                               node(i + 1, j + 1, k + 1), node(i, j + 1, k + 1)]
    return nodes, elements


def grid(n=22):
    node = lambda i, j, k: (i * n + j) * n + k + 1
    nodes = {node(i, j, k): [3.0 * i, 3.0 * j, 3.0 * k] for i in range(n) for j in range(n) for k in range(n)}
    elements = {}
    for i in range(n):
        for j in range(n):
            for k in range(n):
                for di, dj, dk in ((1, 0, 0), (0, 1, 0), (0, 0, 1)):
                    if i + di < n and j + dj < n and k + dk < n:
                        elements[len(elements) + 1] = [node(i, j, k), node(i + di, j + dj, k + dk)]
    return nodes, elements


def prebuilt(fig):
    """The figure's traces and layout as plain constructor arguments, every
    list made a numpy array beforehand."""
    traces = []
    for trace in fig.data:
        spec = trace.to_plotly_json()
        kind = spec.pop("type")

        def arrays(value):
            if isinstance(value, dict):
                return {k: arrays(v) for k, v in value.items()}
            if isinstance(value, (list, tuple)) and len(value) > 16:
                return np.asarray(value, dtype=object if any(isinstance(v, str) for v in value[:50]) else None)
            return value

        traces.append((kind, arrays(spec)))
    return traces, fig.layout.to_plotly_json()


def floor(traces, layout, path):
    fig = go.Figure()
    for kind, spec in traces:
        fig.add_trace(go.Scatter3d(**spec) if kind == "scatter3d" else go.Mesh3d(**spec))
    fig.update_layout(layout)
    fig.write_html(path, include_plotlyjs=True, auto_open=False)


def best_of(action):
    times = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return min(times)


def quietly(action):
    """Runs `action` with the console output dropped (the volume drawing's
    progress bar, the messages)."""
    real = sys.stdout, sys.stderr
    sys.stdout = sys.stderr = open(os.devnull, "w")
    try:
        return action()
    finally:
        sys.stdout, sys.stderr = real


def shapes_beside_the_model_figure():
    print(f"\n{'model':8} {'elements':>9} {'Scaffview':>10} {'Warpview':>9} {'ratio':>6} {'Tremorview':>11} {'ratio':>6}")
    for name, build in (("grid", grid), ("shells", shells)):
        nodes, elements = build()
        _objs.BaseDataObj = None
        BaseData(nodes, elements)
        sway = {t: [0.01 * c[2], 0.005 * c[0], 0.0, 0.0, 0.0, 0.0] for t, c in nodes.items()}
        DispData(sway)
        EigenData([1], [sway], [39.5])
        model = quietly(lambda: best_of(lambda: S.Scaffview(6, image_filename=name)))
        deformed = quietly(lambda: best_of(lambda: W.Warpview(6, image_filename=name + "-deformed",
                                                               scale_factor=10)))
        mode = quietly(lambda: best_of(lambda: T.Tremorview(6, image_filename=name + "-mode", scale_factor=10)))
        print(f"{name:8} {len(elements):9d} {model:9.2f}s {deformed:8.2f}s {deformed / model:6.2f} "
              f"{mode:10.2f}s {mode / model:6.2f}")


def model_figures_beside_their_floor(with_floor):
    print(f"{'model':8} {'elements':>9} {'Scaffview':>10} {'floor':>8} {'ratio':>6}")
    for name, build in (("frame", frame), ("shells", shells), ("bricks", bricks), ("grid", grid)):
        nodes, elements = build()
        _objs.BaseDataObj = None
        BaseData(nodes, elements)
        captured = []
        writer = S._plot
        try:
            S._plot = lambda fig, **kw: captured.append(fig)
            quietly(lambda: S.Scaffview(6, image_filename=name))
            S._plot = writer
            ours = quietly(lambda: best_of(lambda: S.Scaffview(6, image_filename=name)))
        finally:
            S._plot = writer
        if not with_floor:
            print(f"{name:8} {len(elements):9d} {ours:9.2f}s")
            continue
        traces, layout = prebuilt(captured[-1])
        base = best_of(lambda: floor(traces, layout, name + "-floor.html"))
        print(f"{name:8} {len(elements):9d} {ours:9.2f}s {base:7.2f}s {ours / base:6.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--no-floor", action="store_true", help="leave out the plain plotly floor (minutes)")
    parser.add_argument("--keep", action="store_true", help="keep the folder of the pages")
    args = parser.parse_args()
    webbrowser.open = lambda *args, **kwargs: True  # the pages are not opened
    with scratch_folder(keep=args.keep) as out:
        model_figures_beside_their_floor(not args.no_floor)
        shapes_beside_the_model_figure()
        if args.keep:
            print("files in", out)


if __name__ == "__main__":
    main()
