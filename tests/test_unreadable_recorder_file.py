"""A recorder file that may be written but not read (mode 0222, for a user
who is not root): nothing can be known of how it ends, so a step is appended
only while it is empty; any other such file is refused with the error of a
file that cannot be opened, naming it, and left byte for byte."""
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap

import pytest

from conftest import CHILD_PREAMBLE

OTHER_USER = 65534  # "nobody" on Debian
AS_OTHER_USER = ["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups"]

STEP = '{"1": [0.5, 0.0, 0.0, 0.0, 0.0, 0.0]}%%'

# Each file before Record, all of mode 0222.
FILES = {
    "empty.txt": b"",
    "table.csv": b"time,ux\n0.0,0.0\n0.01,0.002\n",
    "cut.txt": (STEP + STEP[:12]).encode(),
    "whole.txt": (STEP + STEP).encode(),
}

RECORD_EACH = """
import json, sys
import openseespy.opensees as ops
from quorvane import Reelview
ops.wipe()
ops.model("basic", "-ndm", 3, "-ndf", 6)
ops.node(1, 0.0, 0.0, 0.0)
ops.setNodeDisp(1, 1, 0.5, "-commit")
outcome = {}
for name in sys.argv[1:]:
    try:
        Reelview.Record(name)
        outcome[name] = None
    except Exception as e:
        outcome[name] = [type(e).__name__, getattr(e, "errno", None), getattr(e, "filename", None), str(e)]
print(json.dumps(outcome))
"""


def run_as_other_user(code, folder, *args):
    return subprocess.run(AS_OTHER_USER + [sys.executable, "-c", CHILD_PREAMBLE + textwrap.dedent(code), *args],
                          capture_output=True, text=True, cwd=folder, timeout=300,
                          env=dict(os.environ, HOME=folder, PYTHONDONTWRITEBYTECODE="1"))


@pytest.fixture
def other_user_folder():
    """A folder that the user "nobody" may write into, and a check that this
    user can run the package; skipped where root cannot switch to it."""
    if os.geteuid() != 0:
        pytest.skip("only root can record as another user (and root reads every file)")
    if shutil.which("setpriv") is None:
        pytest.skip("setpriv is not installed")
    folder = tempfile.mkdtemp(prefix="quorvane-unreadable-")
    try:
        os.chmod(folder, 0o777)
        probe = run_as_other_user("import quorvane.Reelview, openseespy.opensees", folder)
        if probe.returncode != 0:
            pytest.skip("the user nobody cannot import the package: " + probe.stderr.strip()[-300:])
        yield folder
    finally:
        shutil.rmtree(folder)


def test_an_unreadable_file_is_appended_to_only_while_empty(other_user_folder):
    for name, content in FILES.items():
        path = os.path.join(other_user_folder, name)
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, 0o222)
    proc = run_as_other_user(RECORD_EACH, other_user_folder, *FILES)
    assert proc.returncode == 0, proc.stderr
    outcome = json.loads(proc.stdout.strip().splitlines()[-1])
    assert outcome["empty.txt"] is None
    for name, content in FILES.items():
        with open(os.path.join(other_user_folder, name), "rb") as f:
            after = f.read()
        assert stat.S_IMODE(os.stat(os.path.join(other_user_folder, name)).st_mode) == 0o222
        if name == "empty.txt":
            assert after == STEP.encode()
            continue
        kind, errno_value, filename, text = outcome[name]
        # The error of a file that cannot be opened for reading and writing.
        assert (kind, errno_value, filename) == ("PermissionError", 13, name)
        assert text == f"[Errno 13] Permission denied: '{name}'"
        assert after == content, name
