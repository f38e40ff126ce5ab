"""Loading the drawing module."""
import sys

from conftest import run_python


def test_load_binds_the_library_aliases_in_order():
    import numpy
    import pandas
    import plotly.graph_objects
    import scipy.spatial
    from quorvane import Meshbook, _Glyphcore as G

    names = [n for n in vars(G) if not n.startswith("__")]
    assert names[:12] == ["_Delaunay", "_ar", "_asr", "_go", "_combinations", "_math", "_pdDataFrame",
                          "_json", "_req", "_gmtime", "_objs", "collist"]
    assert G._Delaunay is scipy.spatial.Delaunay and G._ar is numpy.array and G._asr is numpy.asarray
    assert G._go is plotly.graph_objects and G._pdDataFrame is pandas.DataFrame
    assert G._objs is Meshbook._objs
    assert G.collist == ["magenta", "red", "blue", "brown", "yellow", "purple", "Chocolate", "gray",
                         "navy", "black", "orange", "springgreen"]


def test_load_prints_nothing_and_imports_no_opensees_or_tqdm():
    proc = run_python(
        """
        import sys
        import quorvane._Glyphcore
        print(sorted(m for m in sys.modules if "opensees" in m or m == "tqdm"))
        """
    )
    assert proc.stdout == "[]\n" and proc.stderr == ""


def test_a_user_model_entered_after_load_is_seen():
    from quorvane import _Glyphcore as G
    from quorvane.Meshbook import BaseData

    assert G._objs.BaseDataObj is None
    BaseData({1: [0.0]})
    assert G._objs.BaseDataObj.getNodeTags() == [1]
