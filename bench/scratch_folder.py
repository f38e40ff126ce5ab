"""The folder a bench run writes its files in: a new `quorvane-bench-*` folder
in the temporary folder, removed with all it holds when the run leaves it,
whether the run ends, fails, is interrupted (Ctrl-C) or is sent SIGTERM."""
import contextlib
import os
import shutil
import signal
import tempfile

PREFIX = "quorvane-bench-"


def _exit_on_sigterm(signum, frame):
    raise SystemExit(128 + signum)


@contextlib.contextmanager
def scratch_folder(enter=True, keep=False, parent=None):
    """Yields the path of a new folder in `parent` (default: the temporary
    folder). With `enter`, the block runs in that folder and the working
    folder is given back after it. SIGTERM ends the block as SystemExit does,
    so that it is left like any other way. Unless `keep`, the folder and all
    in it are removed when the block is left; a Ctrl-C or SIGTERM that comes
    while the folder is being removed waits until it is gone."""
    folder = tempfile.mkdtemp(prefix=PREFIX, dir=parent)
    home = os.getcwd()
    previous = signal.signal(signal.SIGTERM, _exit_on_sigterm)
    try:
        if enter:
            os.chdir(folder)
        yield folder
    finally:
        held = signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM})
        try:
            if enter:
                os.chdir(home)
            if not keep:
                shutil.rmtree(folder, ignore_errors=True)
            signal.signal(signal.SIGTERM, previous)
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, held)
