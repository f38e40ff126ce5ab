"""The logo module: what it defines, and how it writes the logo file."""
import os
import shutil
import stat
import subprocess
import sys
import textwrap

import pytest

from conftest import REPO, run_python
from quorvane import _Badgefile

LOGO_ASSET = os.path.join(REPO, "badgefile", "QuorvaneLogo.png")
PLACEHOLDERS = ["_CreatData", "_Callit", "Killit", "Killall", "TessalyCall", "readOps", "WriteOps",
                "NotReadData", "CallVekkan", "CallOstrel", "CallTobrin", "ConvertList", "Badgefile",
                "PlotLoadedData", "PlotFastData", "Badgefile2", "Badgefile3"]


def logo_bytes():
    with open(LOGO_ASSET, "rb") as f:
        return f.read()


@pytest.fixture
def private_badgefile(tmp_path):
    """A copy of the module in a package of its own under tmp_path, so that
    its logo lands there; returns (package folder, code that imports it)."""
    pkg = tmp_path / "logopkg"
    pkg.mkdir()
    (pkg / "__init__.py").write_text("")
    shutil.copy(_Badgefile.__file__, pkg / os.path.basename(_Badgefile.__file__))
    return pkg, f"import sys; sys.path.insert(0, {str(tmp_path)!r}); from logopkg import _Badgefile\n"


def test_module_contents_in_order():
    names = [n for n in vars(_Badgefile) if not n.startswith("__")]
    assert names == PLACEHOLDERS[:6] + ["_KillData"] + PLACEHOLDERS[6:]


@pytest.mark.parametrize("name", PLACEHOLDERS + ["_KillData"])
def test_functions_take_no_arguments(name):
    with pytest.raises(TypeError):
        getattr(_Badgefile, name)(1)


def test_placeholders_do_nothing(private_badgefile, tmp_path):
    """The calls write nothing, neither beside the module nor in the current
    folder: every file under tmp_path is as it was after the import (which
    writes the package's bytecode, unless the environment forbids it)."""
    pkg, prelude = private_badgefile
    cwd = tmp_path / "cwd"
    cwd.mkdir()
    proc = run_python(prelude + textwrap.dedent(f"""
        import os
        def files():
            return sorted((os.path.relpath(os.path.join(d, f), {str(tmp_path)!r}), os.stat(os.path.join(d, f)).st_size,
                           os.stat(os.path.join(d, f)).st_mtime_ns) for d, _, fs in os.walk({str(tmp_path)!r}) for f in fs)
        before = files()
        print([getattr(_Badgefile, n)() for n in {PLACEHOLDERS!r}])
        print(files() == before)
    """), cwd=cwd)
    assert proc.stdout.strip().splitlines() == [str([None] * len(PLACEHOLDERS)), "True"]
    assert list(cwd.iterdir()) == []
    assert sorted(p.name for p in pkg.iterdir() if p.name != "__pycache__") == \
        sorted(["__init__.py", os.path.basename(_Badgefile.__file__)])


def test_the_logo_is_a_png_of_the_expected_kind():
    data = logo_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    width, height = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    bit_depth, colour_type, compression, filtering, interlace = data[24:29]
    assert (width, height, bit_depth, colour_type, compression, filtering, interlace) == (1479, 765, 8, 6, 0, 0, 0)


def test_importing_writes_nothing_and_a_call_writes_the_logo(private_badgefile):
    pkg, prelude = private_badgefile
    logo = pkg / "QuorvaneLogo.png"
    run_python(prelude)
    assert not logo.exists()
    logo.write_bytes(b"an older and much longer content than nothing" * 50000)
    proc = run_python(prelude + "print(_Badgefile._KillData())")
    assert proc.stdout.strip() == "None" and proc.stderr == ""
    assert logo.read_bytes() == logo_bytes()
    umask = os.umask(0)
    os.umask(umask)
    logo.unlink()
    run_python(prelude + "_Badgefile._KillData()")
    assert stat.S_IMODE(logo.stat().st_mode) == 0o666 & ~umask
    assert sorted(p.name for p in pkg.iterdir() if p.name.startswith(".")) == []


def test_the_installed_module_writes_beside_the_package():
    import quorvane

    _Badgefile._KillData()
    with open(os.path.join(os.path.dirname(quorvane.__file__), "QuorvaneLogo.png"), "rb") as f:
        assert f.read() == logo_bytes()


def test_a_path_that_cannot_be_written_raises_the_system_error(private_badgefile):
    pkg, prelude = private_badgefile
    (pkg / "QuorvaneLogo.png").mkdir()
    proc = run_python(prelude + """
try:
    _Badgefile._KillData()
except OSError as e:
    print(type(e).__name__, e.filename.endswith("QuorvaneLogo.png"))
""")
    assert proc.stdout.split() == ["IsADirectoryError", "True"]
    assert [p.name for p in pkg.iterdir() if p.name.startswith(".")] == []


@pytest.mark.skipif(os.geteuid() == 0, reason="root writes into read-only folders")
def test_a_read_only_folder_raises_permission_error(private_badgefile):
    pkg, prelude = private_badgefile
    pkg.chmod(0o555)
    try:
        proc = run_python(prelude + """
try:
    _Badgefile._KillData()
except PermissionError as e:
    print("PermissionError")
""")
        assert proc.stdout.strip() == "PermissionError"
    finally:
        pkg.chmod(0o755)


def test_readers_never_see_a_half_written_logo(private_badgefile):
    pkg, prelude = private_badgefile
    logo = pkg / "QuorvaneLogo.png"
    expected = logo_bytes()
    logo.write_bytes(expected)
    writer = subprocess.Popen([sys.executable, "-c", prelude + "for _ in range(300): _Badgefile._KillData()"])
    torn = 0
    try:
        while writer.poll() is None:
            with open(logo, "rb") as f:
                torn += f.read() != expected
    finally:
        writer.wait()
    assert writer.returncode == 0
    assert torn == 0


@pytest.mark.parametrize(
    "content, rewritten",
    [("logo", False), ("logo+1", True), ("logo-1", True), ("one byte changed", True), ("empty", True)],
)
def test_a_file_holding_the_logo_is_left_untouched(private_badgefile, content, rewritten):
    pkg, prelude = private_badgefile
    logo = pkg / "QuorvaneLogo.png"
    expected = logo_bytes()
    data = {"logo": expected, "logo+1": expected + b"\0", "logo-1": expected[:-1],
            "one byte changed": expected[:-1] + bytes([expected[-1] ^ 1]), "empty": b""}[content]
    logo.write_bytes(data)
    os.utime(logo, ns=(10**18, 10**18))
    before = logo.stat()
    run_python(prelude + "_Badgefile._KillData()")
    after = logo.stat()
    assert logo.read_bytes() == expected
    assert (after.st_ino != before.st_ino) == rewritten
    assert (after.st_mtime_ns != before.st_mtime_ns) == rewritten


def test_a_read_only_file_holding_the_logo_is_no_error(private_badgefile):
    pkg, prelude = private_badgefile
    logo = pkg / "QuorvaneLogo.png"
    logo.write_bytes(logo_bytes())
    logo.chmod(0o444)
    proc = run_python(prelude + "print(_Badgefile._KillData())")
    assert proc.stdout.strip() == "None"
    assert logo.read_bytes() == logo_bytes()
