"""The package as a whole: what importing it does, and its build."""
from conftest import run_python


def test_importing_the_package_loads_nothing():
    proc = run_python(
        """
        import sys
        import quorvane
        loaded = sorted(m for m in sys.modules if m.startswith("quorvane.") or "opensees" in m)
        print(loaded)
        print("tqdm" in sys.modules)
        """
    )
    assert proc.stdout.splitlines() == ["[]", "False"]


def test_modules_know_their_file_and_package():
    from quorvane import Meshbook, _Badgefile

    for module in (Meshbook, _Badgefile):
        assert module.__package__ == "quorvane"
        assert module.__file__.endswith(".so")
        assert module.__spec__.parent == "quorvane"
