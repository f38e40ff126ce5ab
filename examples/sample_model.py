"""Builds a two-storey 3-D frame with shell floors in OpenSees and draws its
model figure into an HTML file."""
import os
import sys

import openseespy.opensees as ops

from quorvane.Scaffview import Scaffview

BAYS_X, BAYS_Y, STOREYS = 2, 1, 2
SPAN_X, SPAN_Y, HEIGHT = 6.0, 5.0, 3.5


def build_frame():
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    tag = {}
    for k in range(STOREYS + 1):
        for j in range(BAYS_Y + 1):
            for i in range(BAYS_X + 1):
                n = len(tag) + 1
                tag[i, j, k] = n
                ops.node(n, i * SPAN_X, j * SPAN_Y, k * HEIGHT)
                if k == 0:
                    ops.fix(n, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)   # columns
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)   # beams
    section = (0.09, 2.5e7, 1.0e7, 1.1e-3, 6.75e-4, 6.75e-4)
    ele = 0
    for (i, j, k), n in tag.items():
        if k > 0:
            ele += 1
            ops.element("elasticBeamColumn", ele, tag[i, j, k - 1], n, *section, 1)
            if i < BAYS_X:
                ele += 1
                ops.element("elasticBeamColumn", ele, n, tag[i + 1, j, k], *section, 2)
            if j < BAYS_Y:
                ele += 1
                ops.element("elasticBeamColumn", ele, n, tag[i, j + 1, k], *section, 2)
    ops.section("ElasticMembranePlateSection", 1, 2.5e7, 0.2, 0.15, 2.4)
    for k in range(1, STOREYS + 1):
        for j in range(BAYS_Y):
            for i in range(BAYS_X):
                ele += 1
                ops.element("ShellMITC4", ele, tag[i, j, k], tag[i + 1, j, k], tag[i + 1, j + 1, k],
                            tag[i, j + 1, k], 1)
    return len(tag), ele


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "sample_model"
    nodes, elements = build_frame()
    Scaffview(6, image_filename=out, show_nodes_tag=True, onhover_message=True, plot_legends=True,
              title="Two-storey frame")
    print(f"{nodes} nodes and {elements} elements drawn into {os.path.abspath(out + '.html')}")


if __name__ == "__main__":
    main()
