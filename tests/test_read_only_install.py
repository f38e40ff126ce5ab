"""The package installed in a folder its user may not write (a system-wide or
container install used by another user): it loads and draws with the logo
that was installed with it, and fails as before only where the logo is
missing and cannot be written."""
import os
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import textwrap
from importlib import metadata

import pytest

import quorvane
from conftest import CHILD_PREAMBLE, REPO

LOGO_ASSET = os.path.join(REPO, "badgefile", "QuorvaneLogo.png")
OTHER_USER = 65534  # "nobody" on Debian


def test_the_logo_is_installed_with_the_package():
    installed = [str(f) for f in metadata.files("quorvane") if f.name == "QuorvaneLogo.png"]
    assert installed == ["quorvane/QuorvaneLogo.png"]
    with open(os.path.join(os.path.dirname(quorvane.__file__), "QuorvaneLogo.png"), "rb") as f, \
            open(LOGO_ASSET, "rb") as asset:
        assert f.read() == asset.read()


def _interpreter_for_other_user():
    """An interpreter of this Python version that a user who is not root may
    run, with what it needs to reach this environment's packages; or None
    and the reason why there is none."""
    if os.geteuid() != 0:
        return [sys.executable], [], ""
    version = "python%d.%d" % sys.version_info[:2]
    candidates = [sys.executable, shutil.which(version), os.path.join("/usr/bin", version)]
    packages = [sysconfig.get_path("purelib"), sysconfig.get_path("platlib")]
    reasons = []
    for candidate in dict.fromkeys(c for c in candidates if c):
        try:
            proc = subprocess.run([candidate, "-c", "import sys, numpy, plotly; print(sys.version_info[:2])"],
                                  user=OTHER_USER, group=OTHER_USER, extra_groups=[], capture_output=True,
                                  text=True, timeout=120, env=dict(os.environ, PYTHONPATH=os.pathsep.join(packages)))
        except (OSError, subprocess.SubprocessError) as e:
            reasons.append(f"{candidate}: {e}")
            continue
        if proc.returncode == 0 and proc.stdout.strip() == str(sys.version_info[:2]):
            return [candidate], packages, ""
        reasons.append(f"{candidate}: {proc.stderr.strip().splitlines()[-1:] or proc.stdout.strip()}")
    return None, [], "no interpreter a user who is not root may run: " + "; ".join(reasons)


@pytest.fixture
def read_only_install():
    """A copy of the installed package in a folder of its own, readable by
    everyone and writable by nobody but root; yields (site folder, package
    folder, function running code as a user who is not root)."""
    interpreter, packages, reason = _interpreter_for_other_user()
    if interpreter is None:
        pytest.skip(reason)
    top = tempfile.mkdtemp(prefix="quorvane-ro-")
    try:
        os.chmod(top, 0o755)
        site = os.path.join(top, "site")
        package = os.path.join(site, "quorvane")
        shutil.copytree(os.path.dirname(quorvane.__file__), package,
                        ignore=shutil.ignore_patterns("__pycache__"))
        work = os.path.join(top, "work")
        os.mkdir(work)
        os.chmod(work, 0o777)

        def run(code):
            env = dict(os.environ, PYTHONPATH=os.pathsep.join([site] + packages), HOME=work,
                       PYTHONDONTWRITEBYTECODE="1")
            as_other = {"user": OTHER_USER, "group": OTHER_USER, "extra_groups": []} if os.geteuid() == 0 else {}
            return subprocess.run(interpreter + ["-c", CHILD_PREAMBLE + textwrap.dedent(code)],
                                  capture_output=True, text=True, cwd=work, env=env, timeout=300, **as_other)

        os.chmod(package, 0o555)
        yield site, package, run
    finally:
        for folder, dirs, files in os.walk(top):
            os.chmod(folder, 0o755)
        shutil.rmtree(top)


def test_a_read_only_install_loads_and_draws_with_its_logo(read_only_install):
    site, package, run = read_only_install
    logo = os.path.join(package, "QuorvaneLogo.png")
    os.chmod(logo, 0o444)
    before = os.stat(logo)
    proc = run("""
        import os
        import quorvane
        assert os.path.dirname(quorvane.__file__) == %r, quorvane.__file__
        assert not os.access(os.path.dirname(quorvane.__file__), os.W_OK)
        import glob, importlib
        from quorvane.Meshbook import BaseData
        from quorvane.Scaffview import Scaffview
        from quorvane._Badgefile import _KillData
        for name in ("Warpview", "Tremorview", "Reelview", "Liveview"):
            if glob.glob(os.path.join(os.path.dirname(quorvane.__file__), name + ".*")):
                importlib.import_module("quorvane." + name)
        _KillData()
        BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 3: [1.0, 1.0, 0.0], 4: [0.0, 1.0, 0.0]},
                 {1: [1, 2, 3, 4]})
        Scaffview(6, image_filename="roof")
        print(os.path.getsize("roof.html") > 0)
    """ % package)
    assert proc.returncode == 0, proc.stderr
    assert proc.stdout.split() == ["True"]
    after = os.stat(logo)
    assert (after.st_ino, after.st_mtime_ns, after.st_size) == (before.st_ino, before.st_mtime_ns, before.st_size)
    with open(LOGO_ASSET, "rb") as asset, open(logo, "rb") as f:
        assert f.read() == asset.read()
    assert sorted(os.listdir(package)) == sorted(
        n for n in os.listdir(os.path.dirname(quorvane.__file__)) if n != "__pycache__")


@pytest.mark.parametrize("logo_state", ["missing", "different"])
def test_a_read_only_install_without_the_logo_fails_to_load(read_only_install, logo_state):
    site, package, run = read_only_install
    logo = os.path.join(package, "QuorvaneLogo.png")
    os.chmod(package, 0o755)
    if logo_state == "missing":
        os.unlink(logo)
    else:
        with open(logo, "r+b") as f:
            data = f.read()
            f.seek(-1, os.SEEK_END)
            f.write(bytes([data[-1] ^ 1]))
        os.chmod(logo, 0o444)
    os.chmod(package, 0o555)
    proc = run("""
        try:
            import quorvane.Scaffview
        except ImportError as e:
            cause = e.__cause__ or e.__context__
            print("ImportError", type(cause).__name__)
        try:
            from quorvane._Badgefile import _KillData
            _KillData()
        except PermissionError as e:
            print("PermissionError", e.filename.endswith("QuorvaneLogo.png"))
    """)
    assert proc.returncode == 0, proc.stderr
    assert proc.stdout.split() == ["ImportError", "PermissionError", "PermissionError", "True"]
    assert os.path.exists(logo) == (logo_state == "different")
    assert [n for n in os.listdir(package) if n.startswith(".")] == []
