"""Test harness: keeps every test off the network and stops browsers from
opening, before any module of the package is imported."""
import os
import subprocess
import sys
import textwrap
import webbrowser

import pytest
import requests


class FakePost:
    """Stands in for requests.post: records each call and answers with what a
    test set, by default a refused connection."""

    def __init__(self):
        self.calls = []
        self.reply = None

    def __call__(self, url, data=None, json=None, **kwargs):
        self.calls.append((url, data, kwargs))
        if self.reply is None:
            raise requests.exceptions.ConnectionError("the network is not used in tests")
        if isinstance(self.reply, BaseException):
            raise self.reply
        return self.reply


fake_post = FakePost()
requests.post = fake_post
requests.api.post = fake_post


def _refuse_session(self, method, url, *args, **kwargs):
    raise requests.exceptions.ConnectionError("the network is not used in tests")


requests.sessions.Session.request = _refuse_session

opened_pages = []


class _NoBrowser(webbrowser.BaseBrowser):
    def open(self, url, new=0, autoraise=True):
        opened_pages.append(url)
        return True


webbrowser.open = lambda url, new=0, autoraise=True: opened_pages.append(url) or True
webbrowser.open_new = lambda url: opened_pages.append(url) or True
webbrowser.open_new_tab = lambda url: opened_pages.append(url) or True
webbrowser.get = lambda using=None: _NoBrowser()
os.environ["BROWSER"] = "true"

# plotly's browser renderer serves the page to the browser from a one-shot
# local server and waits for the request; record the page instead.
import plotly.io._base_renderers as _plotly_renderers  # noqa: E402

_plotly_renderers.open_html_in_browser = lambda html, *args, **kwargs: opened_pages.append(html)

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The preamble every child interpreter runs first, so that a test in a fresh
# process is as isolated from the network and the browser as this one.
CHILD_PREAMBLE = textwrap.dedent(
    """
    import requests, webbrowser
    def _no_network(*a, **k):
        raise requests.exceptions.ConnectionError("the network is not used in tests")
    requests.post = requests.api.post = _no_network
    requests.sessions.Session.request = lambda self, *a, **k: _no_network()
    webbrowser.open = webbrowser.open_new = webbrowser.open_new_tab = lambda *a, **k: True
    """
)


def run_python(code, cwd=None, env=None, check=True):
    """Runs `code` in a fresh interpreter (after the harness preamble) and
    returns the completed process; fails the test when it exits non-zero,
    unless `check` is false."""
    full_env = dict(os.environ)
    full_env.update(env or {})
    proc = subprocess.run(
        [sys.executable, "-c", CHILD_PREAMBLE + textwrap.dedent(code)],
        capture_output=True, text=True, cwd=cwd, env=full_env, timeout=300,
    )
    if check and proc.returncode != 0:
        raise AssertionError(f"child failed ({proc.returncode}):\n{proc.stdout}\n{proc.stderr}")
    return proc


@pytest.fixture
def post_recorder():
    """The fake requests.post, emptied before and after the test."""
    fake_post.calls.clear()
    fake_post.reply = None
    yield fake_post
    fake_post.calls.clear()
    fake_post.reply = None


@pytest.fixture(autouse=True)
def no_user_model():
    """Each test starts as a fresh process does: no Meshbook model object, so
    the readers query the OpenSees interpreter. Nothing in the package resets
    it; only the tests do."""
    from quorvane.Meshbook import _objs

    _objs.BaseDataObj = None
    yield
    _objs.BaseDataObj = None


@pytest.fixture
def in_tmp(tmp_path, monkeypatch):
    """Runs the test in its own empty current folder, where figures write their files."""
    monkeypatch.chdir(tmp_path)
    return tmp_path


LIVE_GLOBALS = ("_figReal", "_allData", "GVerticalAxis", "Gnot_show_retained_list")


@pytest.fixture
def live_globals(monkeypatch):
    """The live figure module's kept globals (figure, model, options) as they
    were before the test, bound or unbound alike, after it."""
    from quorvane import Liveview

    for name in LIVE_GLOBALS:
        if hasattr(Liveview, name):
            monkeypatch.setattr(Liveview, name, getattr(Liveview, name))
        else:
            monkeypatch.delattr(Liveview, name, raising=False)
