"""Several recorders writing into one file at once (a parametric study run in
parallel in one folder): each step is checked and appended under an exclusive
lock on the file, so the file holds whole steps, every call's step once."""
import fcntl
import os
import subprocess
import sys
import textwrap
import time

import openseespy.opensees as ops
import pytest

from conftest import CHILD_PREAMBLE
from quorvane import Reelview
from reel_models import in_tmp, portal_3d  # noqa: F401 (in_tmp: the folder of each test)

# One process's recording: a one-node model whose first displacement is the
# step number, so that every step names its process (the node tag) and its
# call (the value). With ROAD "json" a replaced part sends every step
# through `_json.dumps` instead of the direct writing.
RECORDING = """
import os, sys, time
import openseespy.opensees as ops
from quorvane import Reelview
tag, steps, road, go = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
if road == "json":
    own = Reelview._GetOpsDisp
    Reelview._GetOpsDisp = lambda *a, **k: own(*a, **k)
ops.wipe()
ops.model("basic", "-ndm", 3, "-ndf", 6)
ops.node(tag, 0.0, 0.0, 0.0)
print("ready", flush=True)
while not os.path.exists(go):
    time.sleep(0.001)
for k in range(1, steps + 1):
    ops.setNodeDisp(tag, 1, float(k), "-commit")
    Reelview.Record("shared.txt")
print("done", flush=True)
"""


@pytest.fixture
def start_recordings(in_tmp):
    """Starts one recording process per road in the test's folder, all
    recording at the same moment; whatever a failed test left running is
    ended with it."""
    started = []

    def start(roads, steps):
        go = os.path.join(in_tmp, "go")
        children = [subprocess.Popen([sys.executable, "-c", CHILD_PREAMBLE + textwrap.dedent(RECORDING),
                                      str(tag), str(steps), road, go],
                                     cwd=in_tmp, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                    for tag, road in enumerate(roads, start=1)]
        started.extend(children)
        for child in children:  # every process has its model before any records
            assert child.stdout.readline().strip() == "ready", child.communicate(timeout=60)
        open(go, "w").close()
        return children

    yield start
    for child in started:
        if child.poll() is None:
            child.kill()
        child.communicate()


def finish(children):
    for child in children:
        out, err = child.communicate(timeout=600)
        assert child.returncode == 0 and out.split() == ["done"], err


def test_three_processes_recording_into_one_file_leave_every_step_whole(in_tmp, start_recordings):
    steps = 1500
    roads = ["direct", "json", "direct"]
    finish(start_recordings(roads, steps))
    data = (in_tmp / "shared.txt").read_bytes()
    assert b"\x00" not in data and data.endswith(b"%%")
    recorded = Reelview._RecorderReadStepListAll("shared.txt")
    assert len(recorded) == Reelview._RecordedSteps("shared.txt") == steps * len(roads)
    seen = {tag: [] for tag in range(1, len(roads) + 1)}
    for step in recorded:
        ((tag, values),) = step.items()
        assert values[1:] == (0.0,) * 5
        seen[tag].append(values[0])
    for tag, values in seen.items():
        # Each process's steps, in the order it recorded them.
        assert values == [float(k) for k in range(1, steps + 1)], tag


def test_record_waits_for_the_lock_another_holds(in_tmp, start_recordings):
    portal_3d()
    ops.analyze(1)
    Reelview.Record("shared.txt")
    one = (in_tmp / "shared.txt").read_bytes()
    with open("shared.txt", "rb+") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        children = start_recordings(["direct"], 3)
        time.sleep(1.0)
        assert (in_tmp / "shared.txt").read_bytes() == one  # nothing written while the lock is held
        # A step cut short by a writer that held the lock is cut off under the lock.
        held.seek(0, os.SEEK_END)
        held.write(one[:7])
        held.flush()
        fcntl.flock(held, fcntl.LOCK_UN)
    finish(children)
    recorded = Reelview._RecorderReadStepListAll("shared.txt")
    assert len(recorded) == 4 and [step[1][0] for step in recorded[1:]] == [1.0, 2.0, 3.0]


def open_descriptors():
    return sorted(os.listdir("/proc/self/fd"))


@pytest.mark.parametrize("content, error", [
    (b"my notes\n", ValueError),                            # a foreign file: refused
    (b"", None),                                            # a step appended
    (b'{"1": [0.0, 0.0', None),                             # a cut step cut off, then a step appended
])
def test_the_lock_is_let_go_and_the_file_closed_on_every_way_out(in_tmp, content, error):
    portal_3d()
    ops.analyze(1)
    (in_tmp / "steps.txt").write_bytes(content)
    before = open_descriptors()
    if error:
        with pytest.raises(error):
            Reelview.Record("steps.txt")
    else:
        Reelview.Record("steps.txt")
    assert open_descriptors() == before
    with open("steps.txt", "rb") as f:
        fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)  # would raise BlockingIOError while still held


def test_a_failing_write_lets_the_lock_go(in_tmp):
    portal_3d()
    ops.analyze(1)
    before = open_descriptors()
    # /dev/full takes the lock and refuses every write.
    with pytest.raises(OSError) as failed:
        Reelview.Record("/dev/full")
    assert failed.value.filename == "/dev/full"
    assert open_descriptors() == before
    with open("/dev/full", "rb") as f:
        fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)


def test_a_pipe_is_refused_as_a_file_without_an_end(in_tmp):
    # A step of more than a pipe's buffer: written into the pipe, it would
    # wait for a reader that never comes.
    os.mkfifo("pipe.txt")
    proc = subprocess.run([sys.executable, "-c", CHILD_PREAMBLE + textwrap.dedent("""
        import errno
        import openseespy.opensees as ops
        from quorvane import Reelview
        ops.wipe()
        ops.model("basic", "-ndm", 3, "-ndf", 6)
        for tag in range(1, 2001):
            ops.node(tag, float(tag), 0.0, 0.0)
        try:
            Reelview.Record("pipe.txt")
        except OSError as e:
            print(errno.errorcode[e.errno], e.filename)
    """)], cwd=in_tmp, capture_output=True, text=True, timeout=60)
    assert proc.returncode == 0, proc.stderr
    assert proc.stdout.split() == ["ESPIPE", "pipe.txt"]
