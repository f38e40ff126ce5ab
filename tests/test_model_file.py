"""The model data file: markers, tags and values as the readers take them."""
import builtins
import math
import os
import pathlib

import pytest

from reader_models import MODEL_KEYS, same
from quorvane import _Glyphcore as G

SAMPLE = (
    "# written by Stowfile\n"
    "%NodeCoord% 1: 0.0 0.0 0.0\n"
    "%NodeCoord% 2: 0.0 0.0 3.0\n"
    "%NodeCoord% 3: 4.0 0.0 3.0\n"
    "%NodeCoord% 4: 4.0 0.0 3.0\n"
    "%RetConsNode% 2: 3\n"
    "%RetConsNode% 3: 4 5\n"
    "%EleNode% 1: 1 2\n"
    "%EleNode% 2: 2 3\n"
    "%EleNode% 3: 3 4\n"
    "%EleSeclocations% 2: 0.0 2.0 4.0\n"
    "%NodeDisp% 1: 0.0 0.0 0.0 0.0 0.0 0.0\n"
    "%NodeDisp% 2: 0.1 0.0 -0.2 0.0 0.01 0.0\n"
    "%NodeDisp% 3: 0.1 0.0 -0.3 0.0 0.0 0.0\n"
    "%NodeDisp% 4: 0.1 0.0 -0.3\n"
    "%EigenValues% 2: 100.0 400.0\n"
    "%NodeEigenVector% 1: 0 0 0 0 0 0\n"
    "%NodeEigenVector% 2: 0.5 0 0 0 0 0\n"
    "%NodeEigenVector% 3: 0.5 0 0.25 0 0 0\n"
    "%NodeEigenVector% 4: 0.5 0 0.25\n"
)


def write(tmp_path, text, name="model.txt", mode="w"):
    path = tmp_path / name
    if isinstance(text, bytes):
        path.write_bytes(text)
    else:
        path.write_text(text)
    return str(path)


def test_sample_file_key_by_key(tmp_path):
    d = G._GetOpsData(write(tmp_path, SAMPLE))
    assert list(d) == MODEL_KEYS
    assert same(d["NodesTags"], [1, 2, 3, 4])
    assert same(d["NodeCoordDict"], {1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0], 3: [4.0, 0.0, 3.0], 4: [4.0, 0.0, 3.0]})
    assert same(d["EleTagNodes"], {1: [1, 2], 2: [2, 3], 3: [3, 4]})
    assert same(d["EleTags"], [1, 2, 3])
    assert same(d["EleSectionLocations"], {2: " 0.0 2.0 4.0"})
    for key in ["EleFiberData", "EleAxis", "EleSectionTag", "EleIPWeights"]:
        assert same(d[key], {})
    assert sorted(d["AllEleNodes"]) == [1, 2, 3, 4]
    assert d["ZeroElements"] == [3] and d["TwoHeadElements"] == [1, 2]
    assert same(d["DimNumb"], 3)
    assert same(d["RetainedNodes"], [2, 3])
    assert same(d["ConstrainedNodes"], {2: [3.0], 3: [4.0, 5.0]})


def test_sample_file_displacements_and_mode_shape(tmp_path):
    path = write(tmp_path, SAMPLE)
    d = G._GetOpsData(path)
    disp = G._GetOpsDisp(d, 10, dataFile=path)
    assert same(disp["NodeDispDict"][2], (0.1, 0.0, -0.2, 0.0, 0.01, 0.0))
    assert same(disp["NodeDispDict"][4], (0.1, 0.0, -0.3, 0, 0, 0))
    assert same(disp["NodeCoordDispDict"][2], (1.0, 0.0, 1.0))
    assert disp["DofNumb"] == 3
    shape = G._GetOpsEigens(d, 1, 2, 2.0, dataFile=path)
    assert same(shape["EigenValues"], [100.0, 400.0])
    assert same(shape["NodesEigenDict"][3], (1.0, 0.0, 0.5))
    assert same(shape["NodeCoordDispDict"][3], (5.0, 0.0, 3.5))
    assert shape["nodes_data_tag"] is d["NodesTags"]
    # The file holds one mode: the mode number selects nothing.
    assert G._GetOpsEigens(d, 7, 2, 2.0, 3, path) == shape


@pytest.mark.parametrize("line, tag, values", [
    ("%NodeCoord% 7: 1.0 2.0", 7, [1.0, 2.0, 0.0]),
    ("%NodeCoord%  7 :1.0\t2.0 ", 7, [1.0, 2.0, 0.0]),
    ("%NodeCoord% +7: 1_000 -2e-3", 7, [1000.0, -0.002, 0.0]),
    ("%NodeCoord% 7: 1.0 2.0: 99 junk", 7, [1.0, 2.0, 0.0]),
    ("%NodeCoord%\t7: .5 5.", 7, [0.5, 5.0, 0.0]),
    ("%NodeCoord%X17: 1 2", 17, [1.0, 2.0, 0.0]),
    ("%NodeCoord%17: 1 2", 7, [1.0, 2.0, 0.0]),  # the character after the marker is skipped
    ("%NodeCoord%\u00e917: 1 2", 17, [1.0, 2.0, 0.0]),  # a whole character, not one byte
    ("%NodeCoord% 0007: 1\u00a02", 7, [1.0, 2.0, 0.0]),  # Unicode blanks split values
    ("%NodeCoord% \u0663: \u0661 2", 3, [1.0, 2.0, 0.0]),  # Unicode digits, as int() and float() take them
])
def test_node_lines(tmp_path, line, tag, values):
    d = G._GetOpsData(write(tmp_path, line + "\n"))
    assert same(d["NodeCoordDict"], {tag: [values[0], values[2], values[1]]})


@pytest.mark.parametrize("value, expected", [
    ("nan", math.nan), ("-inf", -math.inf), ("Infinity", math.inf), ("1e999", math.inf), ("-0", -0.0),
    ("1E+05", 100000.0), ("0_0.5", 0.5),
])
def test_values_are_read_as_float_reads_them(tmp_path, value, expected):
    d = G._GetOpsData(write(tmp_path, "%NodeCoord% 1: " + value + " 0 0\n"))
    got = d["NodeCoordDict"][1][0]
    assert type(got) is float
    assert (math.isnan(got) and math.isnan(expected)) or (got == expected and math.copysign(1, got) == math.copysign(1, expected))


@pytest.mark.parametrize("line, error", [
    ("%NodeCoord% 1.0: 1 2 3", "invalid literal for int() with base 10: '1.0'"),
    ("%NodeCoord% 0x1: 1 2 3", "invalid literal for int() with base 10: '0x1'"),
    ("%NodeCoord% 1__0: 1 2 3", "invalid literal for int() with base 10: '1__0'"),
    ("%NodeCoord% : 1 2 3", "invalid literal for int() with base 10: ''"),
    ("%NodeCoord% 1: 1 2 0x3", "could not convert string to float: '0x3'"),
    ("%NodeCoord% 1: 1 2 3_", "could not convert string to float: '3_'"),
    ("%NodeCoord% 1: 1 two 3", "could not convert string to float: 'two'"),
    ("%NodeCoord% 1.5: 1 two 3", "could not convert string to float: 'two'"),  # values before the tag
    ("%EleNode% 1: 1 2.0", "invalid literal for int() with base 10: '2.0'"),
    ("%RetConsNode% x: 1", "invalid literal for int() with base 10: 'x'"),
])
def test_malformed_lines_give_value_errors(tmp_path, line, error):
    text = "%NodeCoord% 1: 0 0 0\n" + line + "\n"
    with pytest.raises(ValueError) as caught:
        G._GetOpsData(write(tmp_path, text))
    assert str(caught.value) == error


@pytest.mark.parametrize("line", ["%NodeCoord% 1 2 3", "%NodeCoord%", "%NodeCoord% ", "%EleNode% 1 2"])
def test_a_payload_without_colon_is_an_index_error(tmp_path, line):
    with pytest.raises(IndexError):
        G._GetOpsData(write(tmp_path, "%NodeCoord% 1: 0 0 0\n" + line + "\n"))


def test_big_tags_are_python_ints(tmp_path):
    d = G._GetOpsData(write(tmp_path, "%NodeCoord% 123456789012345678901234567890: 1 2 3\n"))
    assert d["NodesTags"] == [123456789012345678901234567890]
    with pytest.raises(ValueError, match="Exceeds the limit"):
        G._GetOpsData(write(tmp_path, "%NodeCoord% " + "1" * 5000 + ": 1 2 3\n"))


def test_a_repeated_tag_keeps_its_first_place_and_its_last_values(tmp_path):
    text = "%NodeCoord% 7: 1 1 1\n%NodeCoord% 8: 2 2 2\n%NodeCoord% 7: 3 3 3\n"
    d = G._GetOpsData(write(tmp_path, text))
    assert same(d["NodeCoordDict"], {7: [3.0, 3.0, 3.0], 8: [2.0, 2.0, 2.0]})


def test_section_locations_keep_their_raw_text(tmp_path):
    text = "%NodeCoord% 1: 0 0 0\n%EleSeclocations% 3: 0.1  0.5\t0.9:x\n%EleSeclocations% 4:\n"
    d = G._GetOpsData(write(tmp_path, text))
    assert same(d["EleSectionLocations"], {3: " 0.1  0.5\t0.9", 4: ""})


@pytest.mark.parametrize("ending", ["\n", "\r\n", "\r"])
def test_any_line_ending(tmp_path, ending):
    text = ending.join(["%NodeCoord% 1: 0 0", "%NodeCoord% 2: 1 0", "%EleNode% 5: 1 2", "%NodeCoord% 3: 2 5"])
    d = G._GetOpsData(write(tmp_path, text.encode()))
    # The last line without a line end keeps all its characters.
    assert same(d["NodeCoordDict"][3], [2.0, 0.0, 5.0])
    assert d["TwoHeadElements"] == [5]


def test_other_lines_are_ignored_even_when_not_utf8(tmp_path):
    text = (b"\xff\xfe garbage \x80\n %NodeCoord% 9: 1 1 1\nNodeCoord% 8: 1 1 1\n%nodecoord% 8: 1 1 1\n"
            b"%NodeCoord% 1: 0 0 0 \xe9t\xe9\n%Unknown% 3: \xff\n")
    path = write(tmp_path, b"%NodeCoord% 1: 0 0 0\n" + text.replace(b"%NodeCoord% 1: 0 0 0 \xe9t\xe9\n", b""))
    assert G._GetOpsData(path)["NodesTags"] == [1]
    # Bytes that are not UTF-8 inside a value of a model line are an error of that line.
    with pytest.raises(UnicodeDecodeError):
        G._GetOpsData(write(tmp_path, b"%NodeCoord% 1: 0 0 \xe9\n"))
    # A NodeCoord line is no concern of the displacement reader.
    path = write(tmp_path, b"%NodeCoord% 1: 0 0 \xe9\n%NodeDisp% 1: 1 2 3\n")
    disp = G._GetOpsDisp({"NodesTags": [1], "NodeCoordDict": {1: [0.0, 0.0, 0.0]}, "DimNumb": 3}, dataFile=path)
    assert disp["NodeDispDict"] == {1: (1.0, 2.0, 3.0, 0, 0, 0)}


def test_a_file_without_nodes_is_an_index_error(tmp_path):
    with pytest.raises(IndexError):
        G._GetOpsData(write(tmp_path, "%EleNode% 1: 1 2\n"))


def test_a_missing_file_gives_the_open_error(tmp_path):
    with pytest.raises(FileNotFoundError):
        G._GetOpsData(str(tmp_path / "missing.txt"))
    with pytest.raises(FileNotFoundError):
        G._GetOpsDisp({"NodesTags": [], "NodeCoordDict": {}, "DimNumb": 3}, dataFile=str(tmp_path / "missing.txt"))


class PathObject:
    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return self.path


def file_readers(path):
    d = G._GetOpsData(path)
    return d, G._GetOpsDisp(d, 10, dataFile=path), G._GetOpsEigens(d, 1, 2, 2.0, dataFile=path)


@pytest.mark.parametrize("kind", ["pathlib", "fspath text", "fspath bytes", "str subclass"])
def test_a_path_object_names_the_file(tmp_path, kind):
    path = write(tmp_path, SAMPLE)
    name = {"pathlib": pathlib.Path(path), "fspath text": PathObject(path),
            "fspath bytes": PathObject(os.fsencode(path)), "str subclass": type("Name", (str,), {})(path)}[kind]
    assert file_readers(name) == file_readers(path)


@pytest.mark.parametrize("name", ["fileno", True, 3.0, b"model.txt", bytearray(b"model.txt"), None, ["model.txt"],
                                  PathObject(3)])
def test_a_file_name_that_is_no_text_or_path_is_refused_before_opening(tmp_path, monkeypatch, name):
    path = write(tmp_path, SAMPLE)
    monkeypatch.chdir(tmp_path)
    d = G._GetOpsData(path)
    opened = []
    with open(path, "rb") as caller_file:
        monkeypatch.setattr(builtins, "open", lambda *a, **k: opened.append(a))
        if name == "fileno":
            name = caller_file.fileno()
        calls = [lambda: G._GetOpsData(name), lambda: G._GetOpsDisp(d, dataFile=name),
                 lambda: G._GetOpsEigens(d, 1, 2, 2.0, dataFile=name)]
        for call in calls:
            with pytest.raises(TypeError):
                call()
        monkeypatch.undo()
        assert opened == []
        # The caller's own file is still open and reads from where it stood.
        assert caller_file.read(12) == SAMPLE.encode()[:12]


def test_the_first_node_decides_the_dimension(tmp_path):
    text = "%NodeCoord% 1: 0 1\n%NodeCoord% 2: 4 5 6\n"
    d = G._GetOpsData(write(tmp_path, text))
    assert d["DimNumb"] == 2
    # Node 2 got a fourth value 0.0, which the planar mapping drops.
    assert same(d["NodeCoordDict"], {1: [0.0, 0.0, 1.0], 2: [4.0, 6.0, 5.0]})
    with pytest.raises(IndexError):
        G._GetOpsData(write(tmp_path, "%NodeCoord% 1: 0 1\n%NodeCoord% 2: 4\n"))
    d = G._GetOpsData(write(tmp_path, "%NodeCoord% 1: 3\n%NodeCoord% 2: 4\n"), VerticalAxis=1)
    assert d["DimNumb"] == 1 and same(d["NodeCoordDict"], {1: [0.0, 0.0, 3.0], 2: [0.0, 0.0, 4.0]})


def test_two_node_element_at_a_node_with_two_values_is_a_value_error(tmp_path):
    text = "%NodeCoord% 1: 0 0 0\n%NodeCoord% 2: 1 1\n%EleNode% 1: 1 2\n"
    with pytest.raises(ValueError, match="not enough values to unpack"):
        G._GetOpsData(write(tmp_path, text))


@pytest.mark.parametrize("vertical, expected", [(3, [1.0, 2.0, 3.0]), (2, [1.0, 3.0, 2.0]), (1, [3.0, 2.0, 1.0])])
def test_file_vertical_axes(tmp_path, vertical, expected):
    d = G._GetOpsData(write(tmp_path, "%NodeCoord% 1: 1 2 3\n"), vertical)
    assert same(d["NodeCoordDict"][1], expected)


def test_eigen_values_come_from_the_first_line_only(tmp_path):
    nodes = {"NodesTags": [1], "NodeCoordDict": {1: [0.0, 0.0, 0.0]}, "DimNumb": 3}
    text = "%EigenValues% junk tag: 1 2 3\n%EigenValues% 2: oops\n%NodeEigenVector% 1: 1 0 0\n"
    shape = G._GetOpsEigens(nodes, 5, 3, 1, dataFile=write(tmp_path, text))
    assert same(shape["EigenValues"], [1.0, 2.0, 3.0])
    with pytest.raises(IndexError):
        G._GetOpsEigens(nodes, 5, 3, 1, dataFile=write(tmp_path, "%NodeEigenVector% 1: 1 0 0\n"))
    with pytest.raises(KeyError):
        G._GetOpsEigens(nodes, 5, 3, 1, dataFile=write(tmp_path, "%EigenValues% 1: 1\n"))


def reference_table(data, marker):
    """The table a reader builds from a marker's lines, read straight from
    the grammar: universal line ends, the marker at the line start, one
    character skipped, tag before the first colon, values up to the next."""
    import io
    table = {}
    for line in io.TextIOWrapper(io.BytesIO(data), encoding="utf-8", newline=None).readlines():
        if not line.startswith(marker):
            continue
        if line.endswith("\n"):
            line = line[:-1]
        parts = line[len(marker) + 1:].split(":")
        values = [float(v) for v in parts[1].split()]
        table[int(parts[0])] = values
    return table


def outcome(fn):
    try:
        return fn()
    except Exception as e:  # the error's kind and text
        return (type(e).__name__, str(e))


def test_random_files_read_as_the_grammar_says(tmp_path):
    import random
    rng = random.Random(2)
    markers = ["%RetConsNode%", "%RetConsNode%", "%RetConsNode%", " %RetConsNode%", "%RetConsNode", "%retconsnode%",
               "%NodeDisp%"]
    separators = [" ", " ", "", "\t", "\u00e9", "\u00a0", ":"]
    tags = ["1", "2", " 3 ", "+4", "1_0", "007", "\t5", "1.0", "x", "", "\u0663", "-6", "9" * 25, "0x1"]
    pieces = ["1", "2.5", "-3e2", "nan", "-inf", "Infinity", "1_0", ".5", "5.", "0x1", "abc", ".", "1e", "\u0661",
              "1e999", "-0", "1__0", "1e-400", "4.9e-324"]
    blanks = [" ", " ", "  ", "\t", "\x1c", "\u3000", "\x0b", "\u00a0"]
    ends = ["\n", "\n", "\r\n", "\r"]
    for trial in range(300):
        lines = ["%NodeCoord% 1: 0 0 0"]
        for _ in range(rng.randint(0, 6)):
            values = "".join(rng.choice(blanks) + rng.choice(pieces) for _ in range(rng.randint(0, 4)))
            colon = rng.choice([":", ":", ":", "", "::"])
            lines.append(rng.choice(markers) + rng.choice(separators) + rng.choice(tags) + colon + values +
                         rng.choice(["", "", " tail", ": after"]))
        data = "".join(line + rng.choice(ends) for line in lines)
        if rng.random() < 0.3:
            data = data.rstrip("\r\n")
        path = tmp_path / ("f%d.txt" % trial)
        path.write_bytes(data.encode("utf-8"))
        expected = outcome(lambda: reference_table(data.encode("utf-8"), "%RetConsNode%"))
        got = outcome(lambda: G._GetOpsData(str(path))["ConstrainedNodes"])
        assert same(got, expected), (data, got, expected)
