"""Work bounded by the input's real size: hover texts padded in one
allocation, and integer mode-shape values rounded without 10**-ndigits."""
import json
import subprocess
import sys
import textwrap

import pytest

from conftest import CHILD_PREAMBLE
from quorvane import _Glyphcore as G
from quorvane.Meshbook import BaseData, EigenData

PREFIX = "<br>Eigen Vector (Eigen Values Are Multiplied by Scale Factor):<br>"


def run_child(code, cwd, timeout):
    """Runs `code` in a fresh interpreter in folder `cwd` and returns the JSON
    it prints last; a child that does not end within `timeout` seconds fails
    the test."""
    try:
        proc = subprocess.run([sys.executable, "-c", CHILD_PREAMBLE + textwrap.dedent(code)],
                              capture_output=True, text=True, cwd=cwd, timeout=timeout)
    except subprocess.TimeoutExpired:
        pytest.fail(f"the child did not end within {timeout} s")
    assert proc.returncode == 0, proc.stdout + proc.stderr
    return json.loads(proc.stdout.strip().splitlines()[-1])


# A column with a mass on top and a fixed node that belongs to no element,
# recorded for two steps; the address space is then held to 1.5 GB more than
# it uses, so that padding one text at a time would end in MemoryError too,
# but only after filling that memory.
HUGE_LENGTH_CHILD = """
    import json, resource
    import openseespy.opensees as ops
    ops.wipe(); ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(1, 0.0, 0.0, 0.0); ops.node(2, 0.0, 0.0, 3.0); ops.node(3, 5.0, 0.0, 0.0)
    ops.fix(1, 1, 1, 1, 1, 1, 1); ops.fix(3, 1, 1, 1, 1, 1, 1)
    ops.mass(2, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.element("elasticBeamColumn", 1, 1, 2, 1.0, 2.0e8, 8.0e7, 1e-3, 1e-3, 1e-3, 1)
    ops.constraints("Plain"); ops.numberer("RCM"); ops.system("BandGeneral")
    ops.algorithm("Linear"); ops.integrator("LoadControl", 1.0); ops.analysis("Static")
    import plotly.graph_objects as go
    from quorvane import _Glyphcore as G
    from quorvane.Scaffview import Scaffview
    from quorvane.Warpview import Warpview
    from quorvane.Tremorview import Tremorview
    from quorvane.Reelview import RecorderReset, Record, PlotAnime, PlotAnimeGif
    RecorderReset(); Record(); Record()
    model = G._GetOpsData("")
    with open("/proc/self/status") as f:
        size = next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmSize:"))
    resource.setrlimit(resource.RLIMIT_AS, (size + 1536 * 2 ** 20, resource.RLIM_INFINITY))
    huge = range(10 ** 12)
    calls = {
        "Scaffview elements": lambda: Scaffview(6, elements_data_tag=huge),
        "Scaffview nodes": lambda: Scaffview(6, nodes_data_tag=huge),
        "Warpview": lambda: Warpview(6, elements_data_tag=huge),
        "Tremorview": lambda: Tremorview(6, elements_data_tag=huge),
        "PlotAnime": lambda: PlotAnime(6, elements_data_tag=huge),
        "PlotAnimeGif": lambda: PlotAnimeGif(elements_data_tag=huge),
        "_PlotNodes": lambda: G._PlotNodes(go.Figure(), model, False, huge, [], False, {}, {}, False),
    }
    start_rss = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    raised = {}
    for name, call in calls.items():
        try:
            call()
            raised[name] = None
        except BaseException as error:
            raised[name] = type(error).__name__
    grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - start_rss
    print(json.dumps({"raised": raised, "grown_kb": grown}))
"""


def test_an_impossible_hover_text_length_raises_memory_error_at_once(tmp_path):
    # Every figure, both players and the free-node drawing: MemoryError, as
    # [""] * 10**12 raises it, before any memory is filled.
    got = run_child(HUGE_LENGTH_CHILD, tmp_path, timeout=120)
    assert got["raised"] == dict.fromkeys(["Scaffview elements", "Scaffview nodes", "Warpview", "Tremorview",
                                           "PlotAnime", "PlotAnimeGif", "_PlotNodes"], "MemoryError")
    assert got["grown_kb"] < 256 * 1024


@pytest.mark.parametrize("tags, texts, after", [
    ([1, 2, 3], ["a"], ["a", "", ""]),
    (range(4), [], ["", "", "", ""]),
    ((7,), ["x", "y"], ["x", "y"]),
])
def test_normal_lengths_pad_as_before(monkeypatch, in_tmp, tags, texts, after):
    S = pytest.importorskip("quorvane.Scaffview")
    BaseData({1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0]}, {1: [1, 2]})
    elements, nodes = list(texts), list(texts)
    S.Scaffview(6, elements_data_tag=tags, elements_data=elements, nodes_data_tag=tags, nodes_data=nodes)
    assert elements == after and nodes == after
    assert all(type(text) is str for text in elements)


def test_a_length_beyond_the_index_range_is_the_interpreter_s_overflow_error(in_tmp):
    S = pytest.importorskip("quorvane.Scaffview")
    BaseData({1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0]}, {1: [1, 2]})
    with pytest.raises(OverflowError):
        len(range(10 ** 20))
    with pytest.raises(OverflowError):
        S.Scaffview(6, elements_data_tag=range(10 ** 20))


def hover_values(vector, round_digit, scale=1):
    """The three rounded texts of one node's mode-shape hover text."""
    BaseData({1: [0.0, 0.0, 0.0]}, {})
    EigenData([1], [{1: list(vector)}], [100.0])
    d = {"NodesTags": [1], "NodeCoordDict": {1: [0.0, 0.0, 0.0]}, "DimNumb": 3}
    (text,) = G._GetOpsEigens(d, 1, round_digit, scale)["nodes_data"]
    assert text.startswith(PREFIX + "[") and text.endswith("]<br>")
    return text[len(PREFIX) + 1:-len("]<br>")].split(",")


INTS = [0, 1, -1, 5, -5, 15, 25, 49, 50, 51, 95, 150, 250, 9999, -5000, 123456789, 10 ** 18 - 1, 2 ** 63 - 1,
        -2 ** 63, 2 ** 63, 5 * 10 ** 30, -(10 ** 40) + 7, 3 ** 200]


@pytest.mark.parametrize("value", INTS)
def test_integers_round_as_the_interpreter_rounds_them(value):
    for digits in [3, 0, -1, -2, -3, -5, -18, -19, -20, -31, -40, -41, -96, -97, -200]:
        got = hover_values([value, value, value], digits)
        assert got == [str(round(value, digits))] * 3, (value, digits)


def test_an_index_object_is_read_as_round_reads_it():
    class Places:
        calls = 0

        def __index__(self):
            Places.calls += 1
            return -2

    assert hover_values([1234, 1250, 1350], Places()) == ["1200", "1200", "1400"]
    assert Places.calls == 3  # once per value, as round(value, places) reads it
    with pytest.raises(TypeError, match="'float' object cannot be interpreted as an integer"):
        hover_values([1, 2, 3], 1.5)
    assert hover_values([1, 2, 3], True) == ["1", "2", "3"]
    assert hover_values([1.25, 2, 3], None) == ["1", "2", "3"]


def test_far_negative_places_give_0_at_once(tmp_path):
    # 10**-digits would take longer than anyone waits (a child process, so
    # that such a wait fails the test instead of stopping the suite).
    got = run_child("""
        import json
        from quorvane import _Glyphcore as G
        from quorvane.Meshbook import BaseData, EigenData
        BaseData({1: [0.0, 0.0, 0.0]}, {})
        EigenData([1], [{1: [7, -123, 10 ** 50, 7.5, -0.25, 1e300]}], [100.0])
        d = {"NodesTags": [1], "NodeCoordDict": {1: [0.0, 0.0, 0.0]}, "DimNumb": 3}
        texts = {}
        for digits in (-10 ** 9, -(2 ** 63), -(10 ** 30)):
            texts[str(digits)] = G._GetOpsEigens(d, 1, digits, 1)["nodes_data"][0]
        print(json.dumps(texts))
    """, tmp_path, timeout=60)
    assert got == dict.fromkeys([str(-10 ** 9), str(-(2 ** 63)), str(-(10 ** 30))], PREFIX + "[0,0,0]<br>")


def test_far_negative_places_round_floats_as_before():
    for digits in (-10 ** 9, -(2 ** 63), -(10 ** 30)):
        got = hover_values([7.5, -0.25, 1e300], digits)
        assert got == [str(round(v, digits)) for v in (7.5, -0.25, 1e300)] == ["0.0", "-0.0", "0.0"]


def test_a_2d_mode_shape_with_far_negative_places_returns(tmp_path):
    # A 2-D model's missing components are the integer 0: the mode-shape
    # figure and its reader once never returned here.
    got = run_child("""
        import json, os
        import openseespy.opensees as ops
        ops.wipe(); ops.model("basic", "-ndm", 2, "-ndf", 3)
        ops.node(1, 0.0, 0.0); ops.node(2, 0.0, 3.0); ops.node(3, 4.0, 3.0)
        ops.fix(1, 1, 1, 1)
        ops.mass(2, 1.0, 1.0, 0.0); ops.mass(3, 1.0, 1.0, 0.0)
        ops.geomTransf("Linear", 1)
        ops.element("elasticBeamColumn", 1, 1, 2, 1.0, 2.0e8, 1e-3, 1)
        ops.element("elasticBeamColumn", 2, 2, 3, 1.0, 2.0e8, 1e-3, 1)
        ops.constraints("Plain"); ops.numberer("RCM"); ops.system("BandGeneral")
        ops.algorithm("Linear"); ops.integrator("LoadControl", 1.0); ops.analysis("Static")
        from quorvane import _Glyphcore as G
        from quorvane.Tremorview import Tremorview
        shape = G._GetOpsEigens(G._GetOpsData(""), 1, -10 ** 9, 1)
        Tremorview(6, round_digit=-10 ** 9, image_filename="mode")
        print(json.dumps({"texts": shape["nodes_data"], "page": os.path.exists("mode.html")}))
    """, tmp_path, timeout=120)
    assert got["page"]
    for text in got["texts"]:
        assert text.startswith(PREFIX + "[") and text.endswith("]<br>")
        x, zero, y = text[len(PREFIX) + 1:-len("]<br>")].split(",")
        assert zero == "0" and x in ("0.0", "-0.0") and y in ("0.0", "-0.0")
