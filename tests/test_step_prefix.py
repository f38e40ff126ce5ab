"""The recorder's reading of a trailing text, in plain C++: every proper
prefix of a step that the interpreter's json writer gives (the form both of
Record's roads write) is taken for a cut-short step, and nothing else is."""
import json
import math
import os
import random
import struct

import pytest

from native_build import build_check, line_runner

HERE = os.path.dirname(os.path.abspath(__file__))


@pytest.fixture(scope="module")
def cut_or_keep(tmp_path_factory):
    exe = build_check(tmp_path_factory.mktemp("stepprefix"), os.path.join(HERE, "cpp", "step_prefix_check.cpp"),
                      "timehistory/reelview/recorder_tail.cpp")
    run = line_runner(exe)
    return lambda texts: run([t.encode().hex() for t in texts])


def random_value(rng):
    kind = rng.randrange(6)
    if kind == 0:
        return rng.choice([0, -1, 7, 10**30, -(10**20)])
    if kind == 1:
        return rng.choice([math.nan, math.inf, -math.inf, -0.0, 0.0, 5e-324, 1.7976931348623157e308, 1e16, 1e-05])
    if kind == 2:
        return rng.uniform(-1e3, 1e3)
    if kind == 3:
        return rng.randint(-10**6, 10**6) / 10 ** rng.randint(0, 12)
    return struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]


def random_steps(count):
    rng = random.Random(20)
    steps = ["{}%%", json.dumps({1: []}) + "%%"]
    for _ in range(count):
        tags = rng.sample(range(-50, 10**7), rng.randint(1, 4))
        step = {tag: [random_value(rng) for _ in range(rng.choice([6, 6, 1, 3]))] for tag in tags}
        steps.append(json.dumps(step) + "%%")
    return steps


def test_every_proper_prefix_of_a_written_step_is_cut(cut_or_keep):
    for step in random_steps(300):
        prefixes = [step[:k] for k in range(1, len(step))]
        assert cut_or_keep(prefixes) == ["cut"] * len(prefixes), step
        # The whole step is no prefix of one, and neither is an empty text.
        assert cut_or_keep([step, ""]) == ["keep", "keep"]


def test_a_prefix_followed_by_a_byte_no_step_holds_is_kept(cut_or_keep):
    for step in random_steps(60):
        texts = [step[:k] + bad for k in range(1, len(step)) for bad in ("\n", "x", "#", "{", "'", "\t", "%%")]
        assert cut_or_keep(texts) == ["keep"] * len(texts), step
