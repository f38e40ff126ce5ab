"""Drawing speed of the overlays in a model of 100,000 two-node elements on
30,000 nodes (figure construction only: no HTML, no browser).

    .venv/bin/python bench/overlays.py

Each element has local axes, three integration points and a fiber section
of 12 fibers in two materials at each of them; 5,000 further nodes are free.
Prints the best of three runs of each overlay function on a new figure, and
how much of it plotly spends taking the traces in.
"""
import os
import random
import time

# The BLAS threads that numpy starts would spin beside the timed loops.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

from plotly_timing import TimedFigure, TimedGraphObjects  # noqa: E402
from quorvane import _Glyphcore as G  # noqa: E402

NODES = 30_000
FREE = 5_000
ELEMENTS = 100_000
REPEATS = 3


def model(seed=1):
    rnd = random.Random(seed)
    coords = {n: [rnd.uniform(0, 50), rnd.uniform(0, 50), rnd.uniform(0, 30)] for n in range(1, NODES + FREE + 1)}
    ele_nodes = {}
    for e in range(1, ELEMENTS + 1):
        i = rnd.randint(1, NODES)
        ele_nodes[e] = [i, i % NODES + 1]
    axes = [[0.0, 0.0, 1.0], [0.0, -1.0, 0.0], [1.0, 0.0, -0.0]]
    section = [v for k in range(12) for v in (rnd.uniform(-0.2, 0.2), rnd.uniform(-0.1, 0.1), 0.002,
                                              float(1 + k % 2), 0.0, 0.0)]
    return {
        "NodesTags": list(coords), "NodeCoordDict": coords, "EleTagNodes": ele_nodes,
        "TwoHeadElements": list(ele_nodes), "ZeroElements": [], "ShellElements": [], "VolumeElements": [],
        "AllEleNodes": list(range(1, NODES + 1)), "DimNumb": 3, "RetainedNodes": [],
        "EleAxis": {e: axes for e in ele_nodes},
        "EleSectionLocations": {e: [0.0, 0.5, 1.0] for e in ele_nodes},
        "EleSectionTag": {e: [1, 1, 1] for e in ele_nodes},
        "EleIPWeights": {e: [1 / 6, 2 / 3, 1 / 6] for e in ele_nodes},
        "EleFiberData": {e: section * 3 for e in ele_nodes},
    }


def best(call):
    runs = []
    real_go = G._go
    G._go = TimedGraphObjects(real_go)
    try:
        for _ in range(REPEATS):
            fig = TimedFigure()
            TimedFigure.plotly_seconds = 0.0
            start = time.perf_counter()
            call(fig)
            runs.append((time.perf_counter() - start, TimedFigure.plotly_seconds))
    finally:
        G._go = real_go
    return min(runs)


def main():
    data = model()
    cases = [
        ("_PlotLegend", lambda fig: G._PlotLegend(fig, data, True, True)),
        ("_PlotNodes", lambda fig: G._PlotNodes(fig, data, True, [], [], True, {}, {}, False)),
        ("_PlotQuivers", lambda fig: G._PlotQuivers(fig, data, 1)),
        ("_PlotIPoints", lambda fig: G._PlotIPoints(fig, data)),
        ("_PlotFiberSection", lambda fig: G._PlotFiberSection(fig, data)),
        ("_PlotWireShadow", lambda fig: G._PlotWireShadow(fig, data)),
    ]
    print(f"{ELEMENTS} two-node elements, {NODES} element nodes, {FREE} free nodes")
    for name, call in cases:
        total, plotly = best(call)
        print(f"{name:20s} {total:7.3f} s  (plotly {plotly:6.3f} s)")


if __name__ == "__main__":
    main()
