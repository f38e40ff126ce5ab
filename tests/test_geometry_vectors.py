"""Vector primitives and line tests of the drawing module."""
import math
import random

import pytest

from quorvane import _Glyphcore as G

import geometry_reference as ref
from geometry_reference import exact, random_plates


@pytest.mark.parametrize("call, expected", [
    (lambda: G._Vec((1, 2, 3), (4, 6, 8)), (3, 4, 5)),
    (lambda: G._Vec([1.5, 2, 3], [1.5, 2, 3]), (0.0, 0, 0)),
    (lambda: G._Vec((1, 2, 3), (1, 2, 3)), (0, 0, 0)),
    (lambda: G._VecProduct((1, 2, 3), (4, 5, 6)), (-3, 6, -3)),
    (lambda: G._VecProduct([1.0, 0, 0], [0, 1.0, 0]), (0.0, -0.0, 1.0)),
    (lambda: G._DotPrdct((1, 2, 3), (4, 5, 6)), 32),
    (lambda: G._DotPrdct((1, 2, 3, 99), (4, 5, 6)), 32),
    (lambda: G._VecSize((3, 4, 0)), 5.0),
    (lambda: G._VecSize([0, 0, 0]), 0.0),
])
def test_arithmetic_keeps_the_interpreters_types(call, expected):
    assert exact(call()) == exact(expected)


@pytest.mark.parametrize("v1, v2, expected", [
    ((1, 0, 0), (2, 0, 0), True),
    ((1, 0, 0), (-2, 0, 0), True),
    ((1, 0, 0), (0, 1, 0), False),
    ((0, 0, 0), (1, 2, 3), True),
    ((1, 1, 0), (2, 2, 0), True),
    ((1, 0, 0), (1, 5e-11, 0), True),
    ((1, 0, 0), (1, 1e-8, 0), True),
    ((1, 0, 0), (-1, 1e-8, 0), False),
    ((1, 0, 0), (1, 2e-8, 0), False),
    ((1e-6, 0, 0), (0, 1e-6, 0), True),  # the cross product's length is absolute
    ((1000.0, 0, 0), (1000.0, 1e-12, 0), True),  # the lengths' product rounds to the dot product
])
def test_parallel(v1, v2, expected):
    assert G._isParallel(v1, v2) is expected
    assert G._isParallel(V1=list(v1), V2=list(v2)) is expected


@pytest.mark.parametrize("v1, v2, error", [
    ((math.nan, 0, 0), (1, 1, 0), ValueError),
    ((1e200, 0, 0), (0, 1, 0), OverflowError),
    ((1, 0), (1, 0, 0), IndexError),
    ((None, 0, 0), (1, 0, 0), TypeError),
])
def test_parallel_errors(v1, v2, error):
    with pytest.raises(error):
        G._isParallel(v1, v2)


@pytest.mark.parametrize("P, a, L, expected", [
    ((0, 0, 1), (0, 0, 0), (1, 0, 0), [0.0, 0.0, 1.0]),
    ((1, 2, 0), (0, 0, 0), (1, 1, 0), [-0.7071067811, 0.7071067811, 0.0]),
    ((0.5, 0.00005, 0), (0, 0, 0), (1, 0, 0), 0),
    ((3, 0, 0), (0, 0, 0), (1, 0, 0), 0),
    ((0, 0, 0), (0, 0, 0), (0, 1, 0), 0),
    ((0.5, 0.0002, 0), (0, 0, 0), (1, 0, 0), [0.0, 1.0, 0.0]),
    ((0, -0.5, 0), (0, 0, 0), (1, 0, 0), [0.0, -1.0, 0.0]),
    # truncated toward zero: 0.123456789012345 and -0.99999999999 (unit components)
    ((0, 0.123456789012345, (1 - 0.123456789012345 ** 2) ** 0.5), (0, 0, 0), (1, 0, 0),
     [0.0, 0.123456789, 0.9923499489]),
    ((0, -0.99999999999, (1 - 0.99999999999 ** 2) ** 0.5), (0, 0, 0), (1, 0, 0),
     [0.0, -0.9999999999, 4.4721e-06]),
])
def test_unit_perpendicular(P, a, L, expected):
    got = G._NVec(P, a, L)
    assert exact(got) == exact(expected)
    assert exact(G._NVec(P=list(P), a=list(a), L=list(L))) == exact(expected)


def test_unit_perpendicular_zero_direction_divides_by_zero():
    with pytest.raises(ZeroDivisionError):
        G._NVec((1, 1, 0), (0, 0, 0), (0, 0, 0))


SQUARE = {1: (0, 0, 0), 2: (1, 0, 0), 3: (1, 1, 0), 4: (0, 1, 0)}


@pytest.mark.parametrize("coords, plate, line, expected", [
    (SQUARE, [1, 2, 3, 4], [1, 2], True),
    (SQUARE, [1, 2, 3, 4], [1, 3], False),
    (SQUARE, [1, 2, 3, 4], [2, 3], True),
    (SQUARE, [1, 2], [1, 2], True),                       # no other node
    ({1: (0, 0, 0), 2: (1, 0, 0), 3: (0.5, 0.00005, 0)}, [1, 2, 3], [1, 2], True),  # all others on the line
    ({1: (0, 0, 0), 2: (1, 0, 0), 3: (0.5, 0, 0), 4: (0, 1, 0)}, [1, 2, 3, 4], [1, 2], True),
    ({1: (0, 0, 0), 2: (1, 0, 0), 3: (0.5, 1, 0), 4: (0.5, -1, 0)}, [1, 2, 3, 4], [1, 2], False),
])
def test_side_line(coords, plate, line, expected):
    assert G._isSideLine(coords, plate, line) is expected
    assert G._isSideLine(NodeCoordDict=coords, PlateNodes=tuple(plate), TwoLineNodes=line) is expected


def test_side_line_of_coincident_nodes_divides_by_zero():
    coords = {1: (0, 0, 0), 2: (0, 0, 0), 3: (1, 1, 0)}
    with pytest.raises(ZeroDivisionError):
        G._isSideLine(coords, [1, 2, 3], [1, 2])
    assert G._isSideLine(coords, [1, 2], [1, 2]) is True


def test_side_line_missing_node_raises_key_error():
    with pytest.raises(KeyError):
        G._isSideLine(SQUARE, [1, 2, 3, 9], [1, 2])


# The native route of each test must give what the interpreter's arithmetic
# gives. Random vectors near the tolerances, compared with the written-out
# functions and with the module's own interpreted route (a caller-replaced
# helper forces it).

def near_parallel_pairs(rng, count):
    for _ in range(count):
        a = [rng.uniform(-5, 5) for _ in range(3)]
        scale = rng.choice([1.0, -1.0, 1e-3, 1e3]) * rng.uniform(0.5, 2)
        eps = rng.choice([0, 1e-12, 5e-11, 1e-10, 1.5e-10, 1e-9, 1e-8, 2e-8, 1e-6, 1e-3])
        b = [scale * c + eps * rng.uniform(-1, 1) for c in a]
        if rng.random() < 0.2:
            a = [round(c) for c in a]
            b = [round(c) for c in b]
        yield a, b


def test_parallel_matches_the_interpreters_arithmetic(monkeypatch):
    rng = random.Random(11)
    pairs = list(near_parallel_pairs(rng, 4000))
    native = [G._isParallel(a, b) for a, b in pairs]
    assert native == [ref._isParallel(a, b) for a, b in pairs]
    size = G._VecSize
    monkeypatch.setattr(G, "_VecSize", lambda V: size(V))
    assert native == [G._isParallel(a, b) for a, b in pairs]


def near_line_points(rng, count):
    for _ in range(count):
        a = [rng.uniform(-3, 3) for _ in range(3)]
        L = [rng.uniform(-2, 2) for _ in range(3)]
        t = rng.uniform(-2, 2)
        off = [rng.uniform(-1, 1) for _ in range(3)]
        d = rng.choice([0, 1e-6, 9.9999e-5, 1e-4, 1.00001e-4, 2e-4, 0.3])
        P = [a[k] + t * L[k] + d * off[k] for k in range(3)]
        yield P, a, L


def test_perpendicular_matches_the_interpreters_arithmetic(monkeypatch):
    rng = random.Random(12)
    cases = list(near_line_points(rng, 3000))
    native = [G._NVec(*c) for c in cases]
    assert [exact(v) for v in native] == [exact(ref._NVec(*c)) for c in cases]
    dot = G._DotPrdct
    monkeypatch.setattr(G, "_DotPrdct", lambda V1, V2: dot(V1, V2))
    assert [exact(v) for v in native] == [exact(G._NVec(*c)) for c in cases]


def outcome(func, *args):
    try:
        return func(*args)
    except ZeroDivisionError:
        return "ZeroDivisionError"


def test_side_line_matches_the_interpreters_arithmetic(monkeypatch):
    rng = random.Random(13)
    cases = list(random_plates(rng, 1500, most=6))
    pairs = [(c, p, [p[i], p[j]]) for c, p in cases for i in range(len(p)) for j in range(len(p)) if i != j]
    native = [outcome(G._isSideLine, *x) for x in pairs]
    assert native == [outcome(ref._isSideLine, *x) for x in pairs]
    assert "ZeroDivisionError" in native and True in native and False in native
    nvec = G._NVec
    monkeypatch.setattr(G, "_NVec", lambda P, a, L: nvec(P, a, L))
    assert native == [outcome(G._isSideLine, *x) for x in pairs]


def test_replaced_helpers_are_called_at_call_time(monkeypatch):
    calls = []

    def dot(V1, V2):
        calls.append("dot")
        return 0

    monkeypatch.setattr(G, "_DotPrdct", dot)
    # dot product 0 never equals the product of two lengths; the cross product decides
    assert G._isParallel((1, 0, 0), (2, 0, 0)) is True
    assert calls == ["dot"]
    monkeypatch.setattr(G, "_NVec", lambda P, a, L: 0)
    assert G._isSideLine(SQUARE, [1, 2, 3, 4], [1, 3]) is True
