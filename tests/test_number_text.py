"""The shared C++ number writer gives the interpreter's own `str`."""
import math
import os
import random
import struct

import pytest

from native_build import build_check, double_bits, line_runner

HERE = os.path.dirname(os.path.abspath(__file__))


@pytest.fixture(scope="module")
def number_text(tmp_path_factory):
    exe = build_check(tmp_path_factory.mktemp("numtext"), os.path.join(HERE, "cpp", "number_text_check.cpp"),
                      "common/number_text.cpp")
    return line_runner(exe)


bits = double_bits


def test_floats_are_written_as_python_writes_them(number_text):
    rng = random.Random(7)
    values = [0.0, -0.0, 1.0, -1.0, 0.25, 1e-05, 1e-4, 0.0001234, 1e16, 1e15, 9999999999999998.0,
              123456789012345678.0, 1.5e-05, 5e-324, 1.7976931348623157e308, 0.1, 0.3, 2.0 / 3,
              100.0, 4.0, -3.5, 1e22, 1e-7, math.inf, -math.inf, math.nan, 0.1 + 0.2, 1234.5678]
    values += [rng.uniform(-1e3, 1e3) for _ in range(2000)]
    values += [struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0] for _ in range(3000)]
    values += [rng.randint(-10**6, 10**6) / 10 ** rng.randint(0, 12) for _ in range(2000)]
    got = number_text([bits(v) for v in values])
    assert got == [str(v) for v in values]


def tricky_doubles():
    """Where the writer changes layout: every decimal exponent from -330 to
    310 with one to seventeen digits, and the neighbours of each."""
    values = [1e16, 1e-05, 1e-5, 1e-4, 0.0001, 9.999999999999999e-05, 1e15, 9999999999999998.0, 1e17,
              5e-324, -5e-324, 0.1, 123456789012345680.0, -0.0, 1234567890123456.7, 9007199254740993.0,
              2.2250738585072014e-308, 1.7976931348623157e308, 0.0012345678901234567, -1.2345678901234567e-05]
    for exponent in range(-330, 311):
        for mantissa in ("1", "5", "9.999999999999998", "1.2345678901234567", "3.14159", "12345678901234567"):
            try:
                x = float("%se%d" % (mantissa, exponent))
            except OverflowError:
                continue
            if math.isinf(x):
                continue
            values += [x, -x, math.nextafter(x, math.inf), math.nextafter(x, 0.0)]
    return values


def test_tricky_doubles_are_written_as_python_writes_them_within_their_room(number_text):
    values = tricky_doubles()
    assert number_text([bits(v) for v in values]) == [str(v) for v in values]
    assert number_text(["w" + bits(v) for v in values]) == [str(v) for v in values]


def test_ints_are_written_as_python_writes_them(number_text):
    values = [0, 7, -7, 2**63 - 1, -2**63, 1000000]
    assert number_text(["i%d" % v for v in values]) == [str(v) for v in values]
