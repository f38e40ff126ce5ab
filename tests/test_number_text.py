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


def test_ints_are_written_as_python_writes_them(number_text):
    values = [0, 7, -7, 2**63 - 1, -2**63, 1000000]
    assert number_text(["i%d" % v for v in values]) == [str(v) for v in values]
