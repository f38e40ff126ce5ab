"""The shared C++ number readers and the float rounding give what the
interpreter's int(), float() and round() give."""
import math
import os
import random
import struct

import pytest

from native_build import build_check, double_bits, line_runner

HERE = os.path.dirname(os.path.abspath(__file__))


@pytest.fixture(scope="module")
def ask(tmp_path_factory):
    exe = build_check(tmp_path_factory.mktemp("textnum"), os.path.join(HERE, "cpp", "text_number_check.cpp"),
                      "common/text_number.cpp", "common/float_round.cpp")
    return line_runner(exe)


bits = double_bits


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", int(b, 16)))[0]


TRICKY = [
    "", " ", "0", "-0", "+0", "00", "007", " 7 ", "\t7\n", "\x0b7\x0c", "\r7", "7\x1c", "\x1c7", "+7", "-7",
    "- 7", "+-7", "7 8", "1_000", "1__000", "_1", "1_", "+_1", "1_ ", " 1_0 ", "0x10", "0b1", "0o7", "1.0",
    "1.", ".5", "5.", ".", "1e5", "1E+05", "1e-5", "1e", "1e+", "1e_1", "1_e1", "1._5", "1_.5", "1.5_", "e5",
    "inf", "-inf", "+inf", "Inf", "INFINITY", "-Infinity", "infinit", "infinityy", "nan", "-nan", "+NaN",
    "nan(1)", "in_f", "0x1p3", "1e99999999999999999999999", "-1e99999", "1e-99999", "-1e-400", "4.9e-324",
    "2.4703282292062328e-324", "2.4703282292062327e-324", "1.7976931348623157e308", "1.7976931348623159e308",
    "1" * 30, "9" * 400, "1" * 5000, "0." + "0" * 400 + "1", "1" * 400 + "e-400", "\x007", "7\x00", "1 e5",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "1_2_3.4_5e1_0", "0_0", "00_1", "1e0000000000000000000000000001", "0e99999999999", "-0.0", "٣", "1\u00a0",
    "\u00a01", "1\u2003", "\x85" "1", "1\xa0", "١_٢",
]


def random_texts(rng, count):
    alphabet = "0123456789_+-.eEinfatyINFATY \t\n\x0b\x0c\x1cx"
    out = []
    for _ in range(count):
        n = rng.randint(0, 12)
        out.append("".join(rng.choice(alphabet) for _ in range(n)))
    for _ in range(count):
        x = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
        out.append(rng.choice([repr(x), "%.17g" % x, "%.3e" % x, "%.25f" % x if abs(x) < 1e30 else repr(x)]))
    for _ in range(count):
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 40)))
        point = rng.randint(0, len(digits))
        text = digits[:point] + "." + digits[point:]
        if rng.random() < 0.5:
            text += "e" + rng.choice(["", "+", "-"]) + str(rng.randint(0, 400))
        out.append(rng.choice(["", "-", "+"]) + text)
        out.append(str(rng.randint(-10**25, 10**25)))
        digits = str(rng.randint(0, 10 ** rng.randint(1, 19)))
        cut = rng.randint(1, len(digits))
        underscored = digits[:cut] + rng.choice(["", "_", "__"]) + digits[cut:]
        out.append(rng.choice(["", " ", "\t"]) + rng.choice(["", "-", "+"]) + underscored + rng.choice(["", " ", "\n"]))
    return out


def python_int(text):
    try:
        return int(text)
    except ValueError:
        return ValueError


def python_float(text):
    try:
        return float(text)
    except ValueError:
        return ValueError


def test_int_and_float_read_texts_as_the_interpreter_does(ask):
    texts = TRICKY + random_texts(random.Random(11), 3000)
    encoded = [t.encode("utf-8").hex() for t in texts]
    int_answers = ask(["i " + (e or "-") for e in encoded])
    float_answers = ask(["f " + (e or "-") for e in encoded])
    for text, i_answer, f_answer in zip(texts, int_answers, float_answers):
        if not text.isascii():
            assert i_answer == "not_ascii" and f_answer == "not_ascii", text
            continue
        expected = python_int(text)
        if i_answer.startswith("ok "):
            assert expected == int(i_answer[3:]), (text, i_answer)
        elif i_answer == "too_large":
            assert expected is ValueError or abs(expected) >= 2**63, text
            assert expected is not ValueError or len(text) > 4300, text
        else:
            assert i_answer == "invalid" and expected is ValueError, (text, i_answer)
        expected = python_float(text)
        if f_answer.startswith("ok "):
            got = from_bits(f_answer[3:])
            assert expected is not ValueError, (text, f_answer)
            if math.isnan(expected):
                assert math.isnan(got) and math.copysign(1, got) == math.copysign(1, expected), text
            else:
                assert bits(got) == bits(expected), (text, got, expected)
        else:
            assert f_answer == "invalid" and expected is ValueError, (text, f_answer)


def round_cases():
    rng = random.Random(5)
    cases = [(0.125, 2), (0.375, 2), (2.5, 0), (3.5, 0), (-2.5, 0), (-0.4, 0), (-0.0, 2), (0.5, 0),
             (1.0000000000000002, 15), (5e-324, 323), (1e-323, 323), (1.7976931348623157e308, -308),
             (1.7976931348623157e308, -300), (123456.789, -2), (150.0, -2), (250.0, -2), (-250.0, -2),
             (0.1234567891, 3), (-0.123456789, 3), (0.999999999, 3), (math.inf, 2), (-math.inf, -2),
             (math.nan, 2), (1e300, 5), (1.5, 400), (1.5, -400), (-1.5, -400), (2.675, 2), (1e16, -16),
             (5e15, -16), (4.5, -1), (45.0, -1), (55.0, -1), (0.05, 1), (0.15, 1), (0.25, 1), (0.35, 1)]
    for _ in range(4000):
        x = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
        cases.append((x, rng.randint(-320, 330)))
    for _ in range(4000):
        x = rng.randint(-10**8, 10**8) / 10 ** rng.randint(0, 9) + rng.choice([0, 5e-10, -5e-10])
        cases.append((x, rng.randint(-3, 10)))
    for _ in range(500):
        cases.append((rng.randint(0, 10**6) * 0.5 * 10 ** rng.randint(-5, 5), rng.randint(-6, 6)))
    return cases


def test_round_gives_the_interpreter_s_round(ask):
    cases = round_cases()
    answers = ask(["r %s %d" % (bits(x), n) for x, n in cases])
    for (x, n), answer in zip(cases, answers):
        try:
            expected = round(x, n)
        except OverflowError:
            assert answer == "overflow", (x, n)
            continue
        got = from_bits(answer)
        if math.isnan(expected):
            assert math.isnan(got)
        else:
            assert bits(got) == bits(expected), (x, n, got, expected)
