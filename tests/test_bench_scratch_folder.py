"""The bench scripts' scratch folder is removed with all it holds however the
run leaves it: at its end, by an exception, by Ctrl-C and by SIGTERM."""
import os
import signal
import subprocess
import sys
import textwrap

import pytest

from conftest import REPO

sys.path.insert(0, os.path.join(REPO, "bench"))
from scratch_folder import scratch_folder  # noqa: E402


def test_the_folder_is_entered_and_removed_at_the_end(tmp_path):
    home = os.getcwd()
    with scratch_folder(parent=tmp_path) as folder:
        assert os.path.basename(folder).startswith("quorvane-bench-")
        assert os.getcwd() == folder
        with open("page.html", "w") as f:
            f.write("written")
    assert os.getcwd() == home and not os.path.exists(folder)


def test_the_folder_is_removed_when_the_block_fails(tmp_path):
    with pytest.raises(RuntimeError):
        with scratch_folder(enter=False, parent=tmp_path) as folder:
            open(os.path.join(folder, "model.txt"), "w").close()
            raise RuntimeError("the bench failed")
    assert os.listdir(tmp_path) == []


def test_a_kept_folder_stays_with_its_files(tmp_path):
    with scratch_folder(keep=True, parent=tmp_path) as folder:
        open("page.html", "w").close()
    assert os.listdir(folder) == ["page.html"]


def test_sigterm_is_restored_after_the_block(tmp_path):
    before = signal.getsignal(signal.SIGTERM)
    with scratch_folder(enter=False, parent=tmp_path):
        assert signal.getsignal(signal.SIGTERM) is not before
    assert signal.getsignal(signal.SIGTERM) is before


@pytest.mark.parametrize("signum, returncode",
                         [(signal.SIGINT, -signal.SIGINT), (signal.SIGTERM, 128 + signal.SIGTERM)])
def test_an_interrupted_run_removes_its_folder(tmp_path, signum, returncode):
    child = subprocess.Popen([sys.executable, "-c", textwrap.dedent(f"""
        import sys, time
        sys.path.insert(0, {os.path.join(REPO, "bench")!r})
        from scratch_folder import scratch_folder
        with scratch_folder(parent={str(tmp_path)!r}) as folder:
            open("page.html", "w").close()
            print(folder, flush=True)
            time.sleep(60)
        """)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    folder = child.stdout.readline().strip()
    assert os.listdir(folder) == ["page.html"]
    child.send_signal(signum)
    assert child.wait(timeout=30) == returncode
    assert not os.path.exists(folder) and os.listdir(tmp_path) == []
    child.stdout.close()
    child.stderr.close()
