"""Times the outer-face search and outline ordering of solid elements, the
per-element work of the volume drawing, for an 8-node and a 20-node brick
(sheared and turned out of the coordinate planes, millimetre coordinates):

- native entry point: the plain C++ function the volume drawing calls per
  element (glyphcore/geometry/solid_faces.hpp), timed by the check program
  of the tests (tests/cpp/solid_faces_check.cpp), compiled into a new folder
  in the temporary folder that is removed when the run ends;
- module functions: `_FindSidePlates` once, then `_SortPremeterNodes` for
  every face, called from Python (argument reading included);
- interpreter's route: the same with the line and shell tests replaced by
  pass-through wrappers, so that every step goes through the module's
  globals (the fallback for replaced functions and unusual numbers).

    .venv/bin/python bench/solid_faces.py [--seconds S]
"""
import argparse
import math
import os
import subprocess
import time

# The BLAS threads that numpy starts would spin beside the timed loops.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

from quorvane import _Glyphcore as G  # noqa: E402
from scratch_folder import scratch_folder  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
CORNERS = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
EDGES = [(0, 1), (1, 2), (2, 3), (3, 0), (4, 5), (5, 6), (6, 7), (7, 4), (0, 4), (1, 5), (2, 6), (3, 7)]
NATIVE_SOURCES = ["solid_faces", "vector3", "side_line", "shell_test", "set_order"]


def brick(nodes):
    """Node coordinates (tags 1..n) of a brick of 8 or 20 nodes."""
    pts = list(CORNERS)
    if nodes == 20:
        pts += [tuple((a + b) / 2 for a, b in zip(CORNERS[i], CORNERS[j])) for i, j in EDGES]
    c, s = math.cos(0.3), math.sin(0.3)
    out = {}
    for tag, (x, y, z) in enumerate(pts, start=1):
        x, y, z = 2000.0 * x + 300.0 * y, 1500.0 * y, 1800.0 * z + 200.0 * x
        x, y = c * x - s * y, s * x + c * y
        out[tag] = [x + 12345.6, y + 2345.7, z + 3456.8]
    return out, list(range(1, len(pts) + 1))


def per_element(coords, nodes):
    for plate in G._FindSidePlates(coords, nodes):
        G._SortPremeterNodes(coords, plate)


def time_it(func, seconds):
    count, start = 0, time.perf_counter()
    while True:
        for _ in range(20):
            func()
        count += 20
        elapsed = time.perf_counter() - start
        if elapsed >= seconds:
            return elapsed / count * 1e6


def native_timer(out_dir):
    exe = os.path.join(out_dir, "solid_faces_check")
    cmd = ["g++", "-std=c++17", "-O3", "-ffp-contract=off", "-I", REPO, "-o", exe,
           os.path.join(REPO, "tests", "cpp", "solid_faces_check.cpp")]
    cmd += [os.path.join(REPO, "glyphcore", "geometry", name + ".cpp") for name in NATIVE_SOURCES]
    subprocess.run(cmd, check=True)

    def run(coords, tags, seconds):
        lines = [f"{len(tags)} {len(tags)}"]
        lines += [" ".join(float(c).hex() for c in coords[t]) + f" {hash(t)}" for t in tags]
        lines.append(" ".join(str(i) for i in range(len(tags))))
        out = subprocess.run([exe, str(seconds)], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, check=True)
        return float(out.stdout.split()[0])

    return run


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=1.0)
    args = parser.parse_args()
    with scratch_folder(enter=False) as folder:
        measure(native_timer(folder), args.seconds)


def measure(native, seconds):
    print("per element, in microseconds:")
    print(f"{'':14s}{'native entry point':>20s}{'module functions':>18s}")
    for nodes in (8, 20):
        coords, tags = brick(nodes)
        faces = G._FindSidePlates(coords, tags)
        assert len(faces) == 6
        entry = native(coords, tags, seconds)
        module = time_it(lambda: per_element(coords, tags), seconds)
        print(f"{nodes:2d}-node brick{entry:20.1f}{module:18.1f}")
    coords, tags = brick(8)
    shell, side = G._isShell, G._isSideLine
    G._isShell = lambda *a: shell(*a)
    G._isSideLine = lambda *a, **k: side(*a, **k)
    try:
        slow = time_it(lambda: per_element(coords, tags), seconds)
    finally:
        G._isShell, G._isSideLine = shell, side
    print(f" 8-node brick, interpreter's route: {slow:.1f}")


if __name__ == "__main__":
    main()
