"""Option lookup and the six-slot threshold layout."""
import time

import numpy
import pytest

from quorvane import _Glyphcore as G


def test_functions_are_defined_in_the_modules_order():
    names = [n for n in vars(G) if not n.startswith("__")]
    order = ["_SetBoudaries", "_Setzoom", "_Vec", "_VecProduct", "_DotPrdct", "_VecSize", "_NVec", "_isSideLine",
             "_isParallel", "_isShell", "ShellSimplices", "_isOutsidePlate", "_FindSidePlates", "_SortPremeterNodes",
             "_meshv", "_TresholdSizer", "_SetKWarg"]
    assert [n for n in names if n in order] == order
    assert all(getattr(G, n).__doc__ is None for n in order)


def test_option_given_or_default():
    defaults = {"a": 1, "b": [1, 2]}
    assert G._SetKWarg("a", {"a": None}, defaults) is None
    assert G._SetKWarg("a", {}, defaults) == 1
    mine = [3]
    assert G._SetKWarg("b", {"b": mine}, defaults) is mine
    assert G._SetKWarg("b", {"x": 1}, defaults) is defaults["b"]
    assert G._SetKWarg(name="a", KWargsList={"a": 5}, defaults=defaults) == 5


def test_option_errors():
    with pytest.raises(KeyError):
        G._SetKWarg("c", {"a": 1}, {"a": 2})
    with pytest.raises(AttributeError):
        G._SetKWarg("a", [("a", 1)], {"a": 2})


def test_option_lookup_asks_for_the_keys():
    class Options(dict):
        asked = 0

        def keys(self):
            Options.asked += 1
            return super().keys()

    assert G._SetKWarg("a", Options(a=3), {}) == 3 and Options.asked == 1


@pytest.mark.parametrize("given, dim, dof, expected", [
    ([1, 2, 3], 2, 3, [1, 0, 2, 0, 3, 0]),
    ([1, 2], 2, 2, [1, 0, 2, 0, 0, 0]),
    ([1], 1, 1, [1, 0, 0, 0, 0, 0]),
    ([1, 2, 3], 3, 3, [1, 2, 3, 0, 0, 0]),
    ([1, 2, 3, 4], 2, 3, [1, 0, 2, 0, 3, 0]),
    ([7, 8], 1, 5, [7, 0, 0, 0, 0, 0]),
    ([1, 2, 3], 2, 4, None),
    ([1, 2, 3, 4, 5, 6, 7], 3, 7, None),
    ((1, 2, 3), 2, 3, [1, 0, 2, 0, 3, 0]),
])
def test_threshold_layout(given, dim, dof, expected):
    result = G._TresholdSizer(given, dim, dof)
    assert result == expected
    if expected is not None:
        assert result is not given and type(result) is list and all(type(v) is int for v in result)


def test_threshold_list_of_six_is_returned_as_is():
    six = [1, 2, 3, 4, 5, 6]
    assert G._TresholdSizer(six, 2, 3) is six and six == [1, 2, 3, 4, 5, 6]


def test_threshold_list_is_filled_up_in_place_and_never_cut():
    short = [1, 2]
    assert G._TresholdSizer(TresholdList=short, DimNumb=2, DofNumb=3) == [1, 0, 2, 0, 0, 0]
    assert short == [1, 2, 0]
    long = [1, 2, 3, 4]
    G._TresholdSizer(long, 2, 3)
    assert long == [1, 2, 3, 4]


def test_threshold_errors():
    with pytest.raises(AttributeError):
        G._TresholdSizer((1, 2), 2, 3)
    with pytest.raises(IndexError):
        G._TresholdSizer([], 1, 0)


@pytest.mark.parametrize("dof, error", [
    (float("inf"), TypeError), (1e300, TypeError), (3.0, TypeError), (2 ** 40, MemoryError),
    (2 ** 63, MemoryError), (2 ** 63 + 2, OverflowError), (2 ** 70, OverflowError),
])
def test_threshold_count_that_no_list_can_take_raises_at_once(dof, error):
    given = [1, 2]
    start = time.perf_counter()
    with pytest.raises(error):
        G._TresholdSizer(given, 3, dof)
    assert time.perf_counter() - start < 1
    assert given == [1, 2]


def test_threshold_count_by_index():
    given = [1, 2]
    assert G._TresholdSizer(given, 2, numpy.int64(3)) == [1, 0, 2, 0, 0, 0]
    assert given == [1, 2, 0] and all(type(v) is int for v in given)
