"""The static figure entry calls hold the cyclic garbage collector off for
the whole call and leave it as the caller had it, however the call ends."""
import gc

import pytest

from quorvane import Scaffview, Tremorview, Warpview

ENTRIES = [(Scaffview, "Scaffview"), (Warpview, "Warpview"), (Tremorview, "Tremorview")]


@pytest.fixture
def caller_gc():
    was = gc.isenabled()
    yield
    (gc.enable if was else gc.disable)()


def failing_read(*args, **kwargs):
    raise RuntimeError("no model")


@pytest.mark.parametrize("module, entry", ENTRIES, ids=[e for _, e in ENTRIES])
@pytest.mark.parametrize("enabled", [True, False], ids=["collector on", "collector off"])
def test_collector_paused_during_the_call_and_restored(module, entry, enabled, caller_gc, monkeypatch, capsys):
    seen = []
    monkeypatch.setattr(module, "_kl", lambda: seen.append(gc.isenabled()))
    monkeypatch.setattr(module, "_GetOpsData", failing_read)
    (gc.enable if enabled else gc.disable)()
    try:
        getattr(module, entry)(6, image_filename="never_written")
    except RuntimeError as error:  # the mode-shape read is not guarded
        assert entry == "Tremorview" and str(error) == "no model"
    else:
        assert entry != "Tremorview"
    assert seen == [False]
    assert gc.isenabled() is enabled


@pytest.mark.parametrize("module, entry", ENTRIES, ids=[e for _, e in ENTRIES])
@pytest.mark.parametrize("enabled", [True, False], ids=["collector on", "collector off"])
def test_collector_restored_after_a_refused_plotmode(module, entry, enabled, caller_gc):
    (gc.enable if enabled else gc.disable)()
    with pytest.raises(ValueError):
        getattr(module, entry)(9)
    assert gc.isenabled() is enabled
