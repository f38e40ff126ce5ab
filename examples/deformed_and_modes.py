"""Builds the two-storey frame of sample_model.py, pushes it sideways in a
static analysis and draws its deformed shape and its first three mode shapes
into HTML files.

The analysis objects are defined before the first eigen analysis: then every
mode-shape figure can run its own eigen analysis, again and again."""
import os
import sys

import openseespy.opensees as ops

from quorvane.Tremorview import Tremorview
from quorvane.Warpview import Warpview
from sample_model import build_frame


def push_sideways():
    """Floor masses, a lateral load at every top node and one static step."""
    top = max(ops.nodeCoord(n)[2] for n in ops.getNodeTags())
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    for n in ops.getNodeTags():
        z = ops.nodeCoord(n)[2]
        if z > 0.0:
            ops.mass(n, 4.0, 4.0, 4.0, 0.0, 0.0, 0.0)
        if z == top:
            ops.load(n, 30.0, 10.0, 0.0, 0.0, 0.0, 0.0)
    ops.constraints("Plain")
    ops.numberer("RCM")
    ops.system("BandGeneral")
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 1.0)
    ops.analysis("Static")
    ops.analyze(1)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "frame"
    build_frame()
    push_sideways()
    Warpview(6, scale_factor=200, image_filename=out + "_deformed", title="Two-storey frame, lateral load")
    written = [out + "_deformed.html"]
    for mode in (1, 2, 3):
        Tremorview(6, mode_number=mode, scale_factor=10, image_filename=f"{out}_mode{mode}")
        written.append(f"{out}_mode{mode}.html")
    for name in written:
        print("written:", os.path.abspath(name))


if __name__ == "__main__":
    main()
