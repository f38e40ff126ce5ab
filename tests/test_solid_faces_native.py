"""The plain C++ entry point of the outer-face search, which the volume
drawing calls per element, gives what the module's functions give."""
import os
import random
import subprocess

import pytest

from quorvane import _Glyphcore as G
from native_build import build_check
from test_geometry_solids import random_element

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ["glyphcore/geometry/solid_faces.cpp", "glyphcore/geometry/vector3.cpp", "glyphcore/geometry/side_line.cpp",
           "glyphcore/geometry/shell_test.cpp", "glyphcore/geometry/set_order.cpp"]


@pytest.fixture(scope="module")
def outer_faces(tmp_path_factory):
    exe = build_check(tmp_path_factory.mktemp("faces"), os.path.join(HERE, "cpp", "solid_faces_check.cpp"), *SOURCES)

    def run(elements):
        lines = []
        for coords, tags in elements:
            distinct = list(dict.fromkeys(tags))
            lines.append(f"{len(distinct)} {len(tags)}")
            for t in distinct:
                lines.append(" ".join(float(c).hex() for c in coords[t]) + f" {hash(t)}")
            lines.append(" ".join(str(distinct.index(t)) for t in tags))
        out = subprocess.run([exe], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
        results, faces = [], []
        for line in out.stdout.splitlines():
            if line == "end":
                results.append(faces)
                faces = []
                continue
            plate, outline, dead = line.split("|")
            faces.append(([int(p) for p in plate.split()], [int(p) for p in outline.split()], dead.strip() == "1"))
        return results

    return run


def test_entry_point_matches_the_module(outer_faces, capsys):
    rng = random.Random(41)
    elements = [random_element(rng) for _ in range(60)]
    got = outer_faces(elements)
    for (coords, tags), faces in zip(elements, got):
        plates = G._FindSidePlates(coords, tags)
        assert [[tags[p] for p in plate] for plate, _, _ in faces] == plates
        assert [[tags[p] for p in outline] for _, outline, _ in faces] == [G._SortPremeterNodes(coords, p) for p in plates]
        dead = [d for _, _, d in faces]
        assert capsys.readouterr().out == "".join(f"error for dis=[]! {plates[i]}\n" for i, d in enumerate(dead) if d)
