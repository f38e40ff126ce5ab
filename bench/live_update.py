"""Live update speed: LiveviewUpdate() per analysis step against the floor of
the same step, on the models an analysis script would follow.

    .venv/bin/python bench/live_update.py

The floor of one step is what any live view of these traces has to do: ask
the OpenSees interpreter for the displacement of every node (nodeDisp, one
query per node, the answers kept in a list), then plotly's own
`update_traces` of the same traces of the same FigureWidget with prebuilt
numpy arrays of the new coordinates. A second floor drops each answer at
once (no view can, but it is the bare cost of the queries).

Models (built in openseespy, displacements set with setNodeDisp, so that
every step moves every node):
- frame:  a 3-D frame of 22 x 22 x 21 nodes (10,164 nodes, about 30,000 beams),
- shells: a plate of 200 x 200 four-node shells (40,000 shells, 40,401 nodes).
Prints, per model, the median milliseconds per step of each and the ratio.
The live step also widens the scene when the model outgrows it and sets the
title; the floor has neither.
"""
import math
import os
import statistics
import sys
import time

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np  # noqa: E402
import openseespy.opensees as ops  # noqa: E402

from quorvane import Liveview as L  # noqa: E402

STEPS = 15


def frame(nx=22, ny=22, nz=21):
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    node = lambda i, j, k: (i * ny + j) * nz + k + 1
    for i in range(nx):
        for j in range(ny):
            for k in range(nz):
                ops.node(node(i, j, k), 3.0 * i, 3.0 * j, 3.0 * k)
    ops.geomTransf("Linear", 1, 0.0, 0.0, 1.0)  # beams along x and y
    ops.geomTransf("Linear", 2, 1.0, 0.0, 0.0)  # columns along z
    tag = 1
    for i in range(nx):
        for j in range(ny):
            for k in range(nz):
                n = node(i, j, k)
                for di, dj, dk, transf in ((1, 0, 0, 1), (0, 1, 0, 1), (0, 0, 1, 2)):
                    if i + di < nx and j + dj < ny and k + dk < nz:
                        ops.element("elasticBeamColumn", tag, n, node(i + di, j + dj, k + dk),
                                    0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, transf)
                        tag += 1
    return tag - 1


def plate(n=200):
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    node = lambda i, j: i * (n + 1) + j + 1
    for i in range(n + 1):
        for j in range(n + 1):
            ops.node(node(i, j), float(i), float(j), 0.0)
    ops.section("ElasticMembranePlateSection", 1, 2.0e8, 0.2, 0.1, 0.0)
    tag = 1
    for i in range(n):
        for j in range(n):
            ops.element("ShellMITC4", tag, node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1), 1)
            tag += 1
    return tag - 1


def set_step(tags, step):
    """Every node moves, as in a vibration: the displacements change from
    step to step within a fixed amplitude."""
    wave = math.sin(0.9 * step)
    for t in tags:
        ops.setNodeDisp(t, 1, 0.01 * wave * (t % 7), "-commit")
        ops.setNodeDisp(t, 3, -0.02 * wave * (t % 5), "-commit")


def floor_step(fig, model, traces, keep=True):
    """nodeDisp of every node (its answers kept, as any view of them must, or
    dropped at once), then update_traces with prebuilt arrays."""
    tags, query = model["NodesTags"], ops.nodeDisp
    if keep:
        answers = [query(t) for t in tags]
    else:
        for t in tags:
            query(t)
    for name, (x, y, z) in traces.items():
        fig.update_traces(x=x, y=y, z=z, selector={"name": name})


def prebuilt_arrays(fig, names, shift):
    """Arrays as long as the traces' own, with other values."""
    arrays = {}
    for trace in fig.data:
        if trace.name in names and trace.name not in arrays:
            arrays[trace.name] = tuple(np.asarray(getattr(trace, a), dtype=float) + shift for a in "xyz")
    return arrays


def timed(step):
    times = []
    for k in range(STEPS):
        t0 = time.perf_counter()
        step(k)
        times.append(time.perf_counter() - t0)
    return statistics.median(times) * 1000.0


def run(label, build, names):
    count = build()
    tags = ops.getNodeTags()
    L._disp = lambda fig: None
    t0 = time.perf_counter()
    L.LiveviewObj()
    drawn = time.perf_counter() - t0
    fig, model = L._figReal, L._allData
    # Two sets taken in turn, so that every step changes the traces, as a
    # running analysis does.
    traces = [prebuilt_arrays(fig, names, shift) for shift in (0.5, -0.5)]

    def live(k):
        set_step(tags, k + 1)
        L.LiveviewUpdate(scale_factor=10)

    def floor(k, keep=True):
        set_step(tags, k + 1)
        floor_step(fig, model, traces[k % 2], keep)

    # One swing first, so that the scene has widened to the vibration's size
    # (auto_zoom widens it only while the displaced model outgrows it).
    for k in range(8):
        live(k)
    t_set = timed(lambda k: set_step(tags, k + 1))
    t_live = timed(live) - t_set
    t_floor = timed(floor) - t_set
    t_bare = timed(lambda k: floor(k, keep=False)) - t_set
    print(f"{label}: {len(tags)} nodes, {count} elements; LiveviewObj {drawn:.2f} s; "
          f"LiveviewUpdate {t_live:.1f} ms/step vs floor {t_floor:.1f} ms/step ({t_live / t_floor:.2f}x); "
          f"floor with the answers dropped {t_bare:.1f} ms/step ({t_live / t_bare:.2f}x)")
    sys.stdout.flush()


if __name__ == "__main__":
    run("frame", frame, ("TwoHeadElements", "TwoHeadElementsMiddleNodeTrace"))
    run("shells", plate, ("ShellElements", "ShellElementsLinePoints"))
