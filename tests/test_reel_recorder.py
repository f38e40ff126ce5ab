"""The step recorder: the file byte for byte, the readers, the reset, and the
end of the file checked before each append."""
import json
import math
import os
import pathlib

import openseespy.opensees as ops
import pytest

from quorvane import Reelview
from reel_models import in_tmp, planar_2d, portal_3d  # noqa: F401 (in_tmp: the folder of each test)


def expected_3d():
    values = {}
    for tag in ops.getNodeTags():
        d = list(ops.nodeDisp(tag))
        values[str(tag)] = (d + [0] * 6)[:6]
    return json.dumps(values) + "%%"


def expected_2d():
    values = {}
    for tag in ops.getNodeTags():
        d = list(ops.nodeDisp(tag))
        six = [d[0], d[1], 0, 0, 0, d[2]] if len(d) == 3 else [d[0], d[1], 0, 0, 0, 0]
        values[str(tag)] = [six[0], six[2], six[1], six[3], six[5], six[4]]
    return json.dumps(values) + "%%"


@pytest.mark.parametrize("model, expected, name", [
    (portal_3d, expected_3d, None),
    (planar_2d, expected_2d, None),
    (portal_3d, expected_3d, "steps.txt"),
])
def test_the_recorder_file_byte_for_byte(model, expected, name):
    model()
    args = () if name is None else (name,)
    Reelview.RecorderReset(*args)
    text = ""
    for _ in range(3):
        ops.analyze(1)
        Reelview.Record(*args)
        text += expected()
    path = name or "PloomRecorder.txt"
    with open(path, "rb") as f:
        assert f.read() == text.encode("ascii")
    assert "\n" not in text and text.count("%%") == 3
    steps = Reelview._RecorderReadStepListAll(*args)
    assert len(steps) == 3 and Reelview._RecordedSteps(*args) == 3
    for k, step in enumerate(steps, start=1):
        assert Reelview._RecorderReadStep(k, *args) == step
        assert all(type(tag) is int and type(v) is tuple and len(v) == 6 for tag, v in step.items())
    if model is portal_3d:
        assert steps[0][4][3:] == (0, 0, 0) and all(type(v) is int for v in steps[0][4][3:])


def test_the_recorder_takes_the_ordinary_road_when_its_parts_are_replaced(monkeypatch):
    portal_3d()
    ops.analyze(1)
    Reelview.RecorderReset()
    Reelview.Record()
    calls = []
    own = Reelview._GetOpsDisp
    monkeypatch.setattr(Reelview, "_GetOpsDisp", lambda *a, **k: calls.append(k) or own(*a, **k))
    Reelview.Record()
    assert calls == [{"scale_factor": 1}]
    text = open("PloomRecorder.txt").read()
    first, second, rest = text.split("%%")
    assert first == second and rest == ""


@pytest.mark.parametrize("step, found", [(0, None), (-1, None), (1, 0), (2, 1), (3, 2), (4, None), (True, 0)])
def test_the_step_reader_at_the_edges(step, found):
    portal_3d()
    Reelview.RecorderReset()
    for _ in range(3):
        ops.analyze(1)
        Reelview.Record()
    steps = Reelview._RecorderReadStepListAll()
    got = Reelview._RecorderReadStep(step)
    assert got == (None if found is None else steps[found])


def test_a_fractional_step_and_the_missing_file():
    with open("PloomRecorder.txt", "w") as f:
        f.write('{"1": [1, 2.5, NaN]}%%{"2": []}%%trailing')
    assert Reelview._RecordedSteps() == 2
    steps = Reelview._RecorderReadStepListAll()
    assert steps[0][1][:2] == (1, 2.5) and steps[0][1][2] != steps[0][1][2] and steps[1] == {2: ()}
    with pytest.raises(TypeError):
        Reelview._RecorderReadStep(1.5)
    for reader in (Reelview._RecordedSteps, Reelview._RecorderReadStepListAll, lambda n: Reelview._RecorderReadStep(1, n)):
        with pytest.raises(FileNotFoundError):
            reader("missing.txt")


@pytest.mark.parametrize("text, error", [
    ('{"1": [1, 2]}%%{"1": [1, 2] }}%%', json.JSONDecodeError),
    ('[1, 2]%%', AttributeError),
    ('{"1.5": [1]}%%', ValueError),
    ('{"1": 3}%%', TypeError),
])
def test_readers_give_the_interpreters_errors(text, error):
    with open("PloomRecorder.txt", "w") as f:
        f.write(text)
    with pytest.raises(error):
        Reelview._RecorderReadStepListAll()


def test_the_readers_match_the_json_reader_on_unusual_records():
    text = ('{ "7" : [ -0, 1E+2, 1.5e-400, 1e400, -Infinity, 12345678901234567890 ], "-3": [0.1], "007": [1] }%%'
            '{"5": [1, 2], "5": [3]}%%')
    with open("PloomRecorder.txt", "w") as f:
        f.write(text)
    wanted = [{int(k): tuple(v) for k, v in json.loads(p).items()} for p in text.split("%%")[:-1]]
    assert Reelview._RecorderReadStepListAll() == wanted
    assert [type(v) for v in Reelview._RecorderReadStep(1)[7]] == [type(v) for v in wanted[0][7]]


def test_reset_forgets_the_model_and_empties_the_file():
    portal_3d()
    ops.analyze(1)
    Reelview.Record()
    assert Reelview._AllDataDict["NodesTags"] == ops.getNodeTags()
    Reelview.RecorderReset()
    assert Reelview._AllDataDict is None
    assert os.path.getsize("PloomRecorder.txt") == 0
    assert Reelview._RecordedSteps() == 0 and Reelview._RecorderReadStepListAll() == []
    assert Reelview._RecorderReadStep(1) is None


def test_nodes_added_after_the_first_record_are_not_recorded():
    portal_3d()
    Reelview.RecorderReset()
    ops.analyze(1)
    Reelview.Record()
    ops.node(99, 9.0, 9.0, 9.0)
    Reelview.Record()
    assert [sorted(s) for s in Reelview._RecorderReadStepListAll()] == [[1, 2, 3, 4, 5]] * 2


# Tails after the last "%%" (or the whole file, when it holds none): True for
# a proper prefix of one step as Record writes it, which is cut before the
# next step is appended; False for anything else, which is left as it is.
TAILS = [
    # cut short inside a step: after "{", after '{"', mid-tag, mid-number, in
    # a separator, before the closing "]}", just before "%%", after one "%"
    ("{", True),
    ('{"', True),
    ('{"12', True),
    ('{"-', True),
    ('{"-3": ', True),
    ('{"12": [', True),
    ('{"1": [0.5, 0.2', True),
    ('{"1": [0.5,', True),
    ('{"1": [1e', True),
    ('{"1": [1e-', True),
    ('{"1": [1E+0', True),
    ('{"1": [-', True),
    ('{"1": [-Inf', True),
    ('{"1": [N', True),
    ('{"1": [NaN, Infinity, -Infinity, 0, -0.0, 1e-05, -3.4e+16, 12.5', True),
    ('{"1": []', True),
    ('{"1": [1]', True),
    ('{"1": [1], ', True),
    ('{"1": [1], "2": [0', True),
    ('{"1": [1]}', True),
    ('{"1": [1]}%', True),
    ("{}", True),
    ("{}%", True),
    # foreign JSON and hand-added objects
    ('{"note": "checked by hand"}', False),
    ('{"name": "portal", "steps": [1, 2]}', False),
    ('{"1": {"x": 1}}', False),
    ('{"1": [1, 2], "name": "x"}', False),
    ('{"1": [true', False),
    ('{"1": [null', False),
    ('{"1": ["0.5"', False),
    ('{\n  "1": [1]\n}', False),
    # a step followed by text
    ('{"1": [1]}\n', False),
    ('{"1": [1]} ', False),
    ('{"1": [1]}{"1": [1]}', False),
    ('{"1": [1]}%x', False),
    ('{"1": [1]}%\n', False),
    ("hello", False),
    ("\n", False),
    ("%", False),
    ("{}x", False),
    # JSON, but not in the writer's form
    ('{"1":[1]', False),
    ('{"1": [1,2', False),
    ('{ "1"', False),
    ('{"01": [1', False),
    ('{"1.5": [1', False),
    ('{"a": [1', False),
    ('{"1": [01', False),
    ('{"1": [1.]', False),
    ('{"1": [.5', False),
    ('{"1": [+1', False),
    ('{"1": [1e5.0', False),
    ('{"1": [nan', False),
    ('{"1": [-NaN', False),
    ('{"1": [Inf]', False),
    ('{"1": [--1', False),
    ('{"1": [1]]', False),
    ('{"1": [1]}}', False),
]


def appended_or_refused(before, tail, cut, name="PloomRecorder.txt"):
    """Writes `before` + `tail` to `name`, then Record: a cut tail leaves
    `before` and one new step; any other leaves the file as it was."""
    content = before + tail.encode()
    with open(name, "wb") as f:
        f.write(content)
    if cut:
        Reelview.Record(name)
        return open(name, "rb").read()
    with pytest.raises(ValueError, match=name):
        Reelview.Record(name)
    assert open(name, "rb").read() == content
    return None


@pytest.mark.parametrize("tail, cut", TAILS)
def test_a_tail_after_recorded_steps_is_cut_only_when_it_begins_a_step(tail, cut):
    portal_3d()
    Reelview.RecorderReset()
    ops.analyze(1)
    Reelview.Record()
    good = open("PloomRecorder.txt", "rb").read()
    after = appended_or_refused(good, tail, cut)
    if cut:
        assert after == good + good
        assert len(Reelview._RecorderReadStepListAll()) == 2


@pytest.mark.parametrize("tail, cut", TAILS)
def test_a_file_of_one_tail_is_started_anew_only_when_it_begins_a_step(tail, cut):
    portal_3d()
    ops.analyze(1)
    Reelview.Record("good.txt")
    after = appended_or_refused(b"", tail, cut, "notes.txt")
    if cut:
        assert after == open("good.txt", "rb").read()


def test_a_file_that_holds_only_an_interrupted_step_is_started_anew():
    portal_3d()
    ops.analyze(1)
    with open("PloomRecorder.txt", "w") as f:
        f.write('{"1": [0.0, 0.0, 0.0, 0.0')
    Reelview.Record()
    assert Reelview._RecordedSteps() == 1 and len(Reelview._RecorderReadStepListAll()) == 1


# About 5 KB of JSON settings, as a user might keep beside the recordings.
SETTINGS = {"name": "portal", "units": {"length": "m", "force": "kN"},
            "steps": [{"dt": 0.01, "scale": k / 7} for k in range(60)], "notes": ["checked"] * 20}


@pytest.mark.parametrize("content", [
    b"my notes\n", b'{"1": [1]}%%%', b"%%results follow", b"\x00\x01binary",
    json.dumps(SETTINGS).encode(),             # a JSON settings file: no "%%" in it, and it starts with '{"'
    json.dumps(SETTINGS, indent=4).encode(),   # the same written by hand
    b'{"1": [1]}%%{"note": "checked by hand"}',  # a hand-added object after a recorded step
    b'{"1": [1]}%%{"1": [1]}\n',                 # a step followed by a line break
])
def test_a_foreign_file_is_refused_and_left_unchanged(content):
    portal_3d()
    ops.analyze(1)
    with open("notes.txt", "wb") as f:
        f.write(content)
    with pytest.raises(ValueError, match="notes.txt"):
        Reelview.Record("notes.txt")
    with open("notes.txt", "rb") as f:
        assert f.read() == content


def model_with_every_number_form():
    """Node -3 (a negative tag) with a float, node 2 with NaN, both
    infinities and both exponent forms, node 10 with three DOFs (written with
    integer zeros)."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(-3, 0.0, 0.0, 0.0)
    ops.node(2, 1.0, 0.0, 0.0)
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    ops.node(10, 2.0, 0.0, 0.0)
    for dof, value in enumerate([math.nan, math.inf, -math.inf, 1e-05, -3.4e+16, 0.0], start=1):
        ops.setNodeDisp(2, dof, value, "-commit")
    ops.setNodeDisp(-3, 5, 12.5, "-commit")
    ops.setNodeDisp(10, 2, -0.25, "-commit")


def test_a_step_cut_at_any_point_is_cut_on_both_roads(monkeypatch):
    model_with_every_number_form()
    own = Reelview._GetOpsDisp
    steps = {}
    for road in ("direct", "json"):
        with monkeypatch.context() as m:
            if road == "json":  # a replaced part: the step goes through _json.dumps
                m.setattr(Reelview, "_GetOpsDisp", lambda *a, **k: own(*a, **k))
            name = road + ".txt"
            Reelview.RecorderReset(name)
            Reelview.Record(name)
            step = steps[road] = open(name, "rb").read()
            for k in range(1, len(step)):
                for before in (b"", step):
                    tail = step[:k].decode()
                    assert appended_or_refused(before, tail, True, name) == before + step, (road, tail)
    # Both roads write the same text, with every number form in it.
    assert steps["direct"] == steps["json"]
    for form in (b'"-3": [', b"NaN", b"-Infinity", b" Infinity", b"1e-05", b"-3.4e+16", b"12.5", b", 0, 0, 0]}%%"):
        assert form in steps["direct"]


def test_a_long_recording_stays_linear_and_appends_at_the_end():
    portal_3d()
    Reelview.RecorderReset()
    for _ in range(300):
        Reelview.Record()
    assert Reelview._RecordedSteps() == 300


def test_record_creates_a_missing_file_and_reset_creates_an_empty_one():
    portal_3d()
    ops.analyze(1)
    Reelview.Record("new.txt")
    assert Reelview._RecordedSteps("new.txt") == 1
    Reelview.RecorderReset("other.txt")
    assert os.path.getsize("other.txt") == 0


def test_a_reset_that_cannot_open_its_file_still_forgets_the_model():
    portal_3d()
    Reelview.Record()
    with pytest.raises(FileNotFoundError):
        Reelview.RecorderReset(os.path.join("missing", "steps.txt"))
    assert Reelview._AllDataDict is None


def test_a_failing_model_read_leaves_nothing_cached(monkeypatch):
    monkeypatch.setattr(Reelview, "_GetOpsData", lambda *a: 1 / 0)
    with pytest.raises(ZeroDivisionError):
        Reelview.Record()
    assert Reelview._AllDataDict is None and not os.path.exists("PloomRecorder.txt")


@pytest.mark.parametrize("node_disp, error, created", [
    (lambda: 1 / 0, ZeroDivisionError, False),                        # the displacement read fails: file untouched
    (lambda: {"NodeDispDict": {1: object()}}, TypeError, True),        # no JSON form: the file is opened first
    (lambda: {"NodeDisp": {}}, KeyError, True),                        # no "NodeDispDict" entry: likewise
])
def test_where_a_failing_record_leaves_the_file(monkeypatch, node_disp, error, created):
    portal_3d()
    monkeypatch.setattr(Reelview, "_GetOpsDisp", lambda *a, **k: node_disp())
    with pytest.raises(error):
        Reelview.Record("steps.txt")
    assert Reelview._AllDataDict is not None
    assert os.path.exists("steps.txt") is created
    if created:
        assert os.path.getsize("steps.txt") == 0


def test_the_meshbook_model_is_recorded():
    from quorvane import Meshbook

    Meshbook.BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0]}, {1: [1, 2]})
    Meshbook.DispData({1: [0.0, 0.0, 0.0], 2: [0.5, 0.25, 0.0]})
    Reelview.RecorderReset()
    Reelview.Record()
    steps = Reelview._RecorderReadStepListAll()
    assert steps[0][2][:2] == (0.5, 0.25)


class PathObject:
    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return self.path


def recorder_calls(name):
    """Every function that takes a recorder file name, called with `name`."""
    return {
        "RecorderReset": lambda: Reelview.RecorderReset(name),
        "Record": lambda: Reelview.Record(name),
        "_RecordedSteps": lambda: Reelview._RecordedSteps(name),
        "_RecorderReadStep": lambda: Reelview._RecorderReadStep(1, name),
        "_RecorderReadStepListAll": lambda: Reelview._RecorderReadStepListAll(name),
        "PlotAnime": lambda: Reelview.PlotAnime(3, recorderfilename=name),
        "PlotAnimeGif": lambda: Reelview.PlotAnimeGif(recorderfilename=name),
    }


@pytest.mark.parametrize("function", list(recorder_calls(None)))
@pytest.mark.parametrize("name", ["fileno", True, 3.0, b"steps.txt", bytearray(b"steps.txt"), None, ["steps.txt"],
                                  PathObject(3)])
def test_a_recorder_file_name_that_is_no_text_or_path_is_refused_before_opening(monkeypatch, function, name):
    portal_3d()
    ops.analyze(1)
    Reelview.Record("steps.txt")
    content = open("steps.txt", "rb").read()
    model_reads = []
    own = Reelview._GetOpsData
    monkeypatch.setattr(Reelview, "_GetOpsData", lambda *a, **k: model_reads.append(a) or own(*a, **k))
    with open("steps.txt", "rb") as caller_file:
        caller_file.read(3)
        if name == "fileno":
            name = caller_file.fileno()
        with pytest.raises(TypeError) as refused:
            recorder_calls(name)[function]()
        if not isinstance(name, PathObject):  # which gives the interpreter's own error for its int
            assert str(refused.value).startswith("recorder file name must be str or os.PathLike, not ")
        # The caller's own file is still open and reads on from where it stood;
        # standard output (True is the descriptor 1) is still open too.
        assert caller_file.read() == content[3:]
        os.fstat(1)
    assert open("steps.txt", "rb").read() == content
    assert sorted(os.listdir(".")) == ["steps.txt"]  # no bytes name made a file, no player wrote one
    if function.startswith("Plot"):
        assert model_reads == []  # refused before the model was read


@pytest.mark.parametrize("kind", ["pathlib", "fspath text", "fspath bytes", "str subclass"])
def test_a_path_object_names_the_recorder_file(tmp_path, kind):
    path = str(tmp_path / "steps.txt")
    name = {"pathlib": pathlib.Path(path), "fspath text": PathObject(path),
            "fspath bytes": PathObject(os.fsencode(path)), "str subclass": type("Name", (str,), {})(path)}[kind]
    portal_3d()
    Reelview.RecorderReset(name)
    for _ in range(2):
        ops.analyze(1)
        Reelview.Record(name)
    assert Reelview._RecordedSteps(name) == Reelview._RecordedSteps(path) == 2
    assert Reelview._RecorderReadStepListAll(name) == Reelview._RecorderReadStepListAll(path)
    assert Reelview._RecorderReadStep(2, name) == Reelview._RecorderReadStep(2, path)
