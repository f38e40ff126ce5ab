"""Times the model readers on a 100,000-node, 100,000-element model, read
from the OpenSees interpreter, from a model data file and from Meshbook.

    .venv/bin/python bench/readers_bench.py [--repeat N] [--keep-file PATH]

The model is a 250 x 400 grid of nodes (3-D, 6 DOF): four-node shells over
half of it, two-node beams over the other half, 100,000 elements in all.
For the OpenSees source the script also times the interpreter's own queries
alone (the same calls from a plain Python loop), so that the readers' share
on top of them shows.

The model data file is written in a new folder in the temporary folder,
removed when the run ends; `--keep-file PATH` writes it at PATH instead and
keeps it.
"""
import argparse
import os
import statistics
import sys
import time

import openseespy.opensees as ops

from quorvane import Meshbook
from quorvane import _Glyphcore as G
from scratch_folder import scratch_folder

NX, NY = 250, 400
N_ELEMENTS = 100_000


def node_tag(i, j):
    return j * NX + i + 1


def build_grid():
    """Returns (nodes, elements): tag -> [x, y, z] and tag -> node tags. The
    shell half of the grid is flat; the beam half is not."""
    half = NY // 2
    nodes = {}
    for j in range(NY):
        for i in range(NX):
            nodes[node_tag(i, j)] = [float(i), float(j), 0.0 if j < half else 0.5 * (i % 3)]
    elements = {}
    tag = 1
    for j in range(half - 1):
        for i in range(NX - 1):
            elements[tag] = [node_tag(i, j), node_tag(i + 1, j), node_tag(i + 1, j + 1), node_tag(i, j + 1)]
            tag += 1
    beams = [(node_tag(i, j), node_tag(i + 1, j)) for j in range(half, NY) for i in range(NX - 1)]
    beams += [(node_tag(i, j), node_tag(i, j + 1)) for j in range(half, NY - 1) for i in range(NX)]
    for pair in beams[:N_ELEMENTS - len(elements)]:
        elements[tag] = list(pair)
        tag += 1
    return nodes, elements


def build_opensees(nodes, elements):
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for tag, xyz in nodes.items():
        ops.node(tag, *xyz)
    ops.section("ElasticMembranePlateSection", 1, 2.0e8, 0.3, 0.2, 0.0)
    ops.geomTransf("Linear", 1, 0.0, 0.0, 1.0)
    for tag, en in elements.items():
        if len(en) == 4:
            ops.element("ShellMITC4", tag, *en, 1)
        else:
            ops.element("elasticBeamColumn", tag, *en, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 1)
    for tag in nodes:
        ops.setNodeDisp(tag, 1, 0.001 * (tag % 7), "-commit")


def write_model_file(path, nodes, elements, disp, vectors, eigenvalues):
    with open(path, "w") as f:
        for tag, xyz in nodes.items():
            f.write("%%NodeCoord%% %d: %s\n" % (tag, " ".join(repr(v) for v in xyz)))
        for tag, en in elements.items():
            f.write("%%EleNode%% %d: %s\n" % (tag, " ".join(map(str, en))))
        for tag, u in disp.items():
            f.write("%%NodeDisp%% %d: %s\n" % (tag, " ".join(repr(v) for v in u)))
        f.write("%%EigenValues%% 1: %s\n" % " ".join(repr(v) for v in eigenvalues))
        for tag, v in vectors.items():
            f.write("%%NodeEigenVector%% %d: %s\n" % (tag, " ".join(repr(x) for x in v)))


def best_of(repeat, fn):
    times = []
    result = None
    for _ in range(repeat):
        start = time.perf_counter()
        result = fn()
        times.append(time.perf_counter() - start)
    return min(times), statistics.median(times), result


def raw_model_queries():
    """The queries _GetOpsData makes, from a plain loop, results dropped."""
    nodes = ops.getNodeTags()
    eles = ops.getEleTags()
    for t in nodes:
        ops.nodeCoord(t)
    for t in ops.getRetainedNodes():
        ops.getConstrainedNodes(t)
    for t in eles:
        ops.eleNodes(t)
        ops.sectionLocation(t)
        ops.eleResponse(t, "section", "fiberData2")
        ops.sectionWeight(t)
        ops.eleResponse(t, "xaxis")
        ops.eleResponse(t, "yaxis")
        ops.eleResponse(t, "zaxis")
        ops.sectionTag(t)


def raw_disp_queries():
    for t in ops.getNodeTags():
        ops.nodeDisp(t)


def report(rows):
    width = max(len(r[0]) for r in rows)
    print("%-*s  %9s  %9s" % (width, "what", "best s", "median s"))
    for name, best, median in rows:
        print("%-*s  %9.3f  %9.3f" % (width, name, best, median))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--keep-file", default="")
    args = parser.parse_args()
    with scratch_folder(enter=False) as folder:
        measure(args.repeat, args.keep_file or os.path.join(folder, "model.txt"))


def measure(r, path):
    nodes, elements = build_grid()
    assert len(nodes) == 100_000 and len(elements) == N_ELEMENTS
    t0 = time.perf_counter()
    build_opensees(nodes, elements)
    print("built the OpenSees model in %.1f s (%d nodes, %d elements)" % (time.perf_counter() - t0, len(nodes),
                                                                       len(elements)))
    rows = []
    Meshbook._objs.BaseDataObj = None

    # --- OpenSees interpreter -------------------------------------------------------------
    best, med, _ = best_of(r, raw_model_queries)
    rows.append(("opensees: the model queries alone (plain loop)", best, med))
    best, med, model = best_of(r, lambda: G._GetOpsData(""))
    rows.append(("opensees: _GetOpsData", best, med))
    best, med, _ = best_of(r, raw_disp_queries)
    rows.append(("opensees: nodeDisp queries alone (plain loop)", best, med))
    best, med, disp = best_of(r, lambda: G._GetOpsDisp(model, 10))
    rows.append(("opensees: _GetOpsDisp", best, med))
    assert len(model["ShellElements"]) + len(model["TwoHeadElements"]) == N_ELEMENTS

    # --- model data file --------------------------------------------------------------------
    disp_values = {t: ops.nodeDisp(t) for t in nodes}
    vectors = {t: [0.001 * (t % 11), -0.002, 0.0005, 0.0, 0.0, 0.0] for t in nodes}
    write_model_file(path, nodes, elements, disp_values, vectors, [12.5, 40.0])
    print("model data file: %s (%.1f MB)" % (path, os.path.getsize(path) / 1e6))
    best, med, fmodel = best_of(r, lambda: G._GetOpsData(path))
    rows.append(("file: _GetOpsData", best, med))
    best, med, _ = best_of(r, lambda: G._GetOpsDisp(fmodel, 10, dataFile=path))
    rows.append(("file: _GetOpsDisp", best, med))
    best, med, _ = best_of(r, lambda: G._GetOpsEigens(fmodel, 1, 3, 10, dataFile=path))
    rows.append(("file: _GetOpsEigens", best, med))

    # --- Meshbook -----------------------------------------------------------------------------
    Meshbook.BaseData({t: list(c) for t, c in nodes.items()}, {t: list(e) for t, e in elements.items()})
    Meshbook.DispData({t: list(u) for t, u in disp_values.items()})
    Meshbook.EigenData([1], [{t: list(v) for t, v in vectors.items()}], [12.5])
    best, med, mmodel = best_of(r, lambda: G._GetOpsData(""))
    rows.append(("meshbook: _GetOpsData", best, med))
    best, med, _ = best_of(r, lambda: G._GetOpsDisp(mmodel, 10))
    rows.append(("meshbook: _GetOpsDisp", best, med))
    best, med, _ = best_of(r, lambda: G._GetOpsEigens(mmodel, 1, 3, 10))
    rows.append(("meshbook: _GetOpsEigens", best, med))
    Meshbook._objs.BaseDataObj = None

    assert fmodel["NodeCoordDict"] == model["NodeCoordDict"] == mmodel["NodeCoordDict"]
    assert fmodel["ShellElements"] == model["ShellElements"] == mmodel["ShellElements"]
    report(rows)


if __name__ == "__main__":
    sys.exit(main())
