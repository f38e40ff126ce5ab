"""The event announcement fetched when the model-figure module loads."""
import json

import pytest

from conftest import run_python

FALLBACK = ["OpenSees Symposa", "https://quorvane.invalid/events/"]
GOOD = b"A<br>" + b"x" * 32 + b"Event text<br>" + b"y" * 37 + b" page-7 \r\n"


def load_with_reply(body, status=200, fail=False):
    """Imports the module in a fresh interpreter whose requests.post answers
    with `body` (or raises) and returns what the load kept and sent."""
    code = f"""
        import json, requests
        sent = []
        class Reply:
            content = {body!r}
            status_code = {status!r}
        def post(url, *args, **kwargs):
            sent.append([url, args, kwargs])
            if {fail!r}:
                raise requests.exceptions.ConnectTimeout("no reply")
            return Reply()
        requests.post = post
        import quorvane.Scaffview as S
        import quorvane.Scaffview
        from importlib import import_module
        import_module("quorvane.Scaffview")
        print(json.dumps({{"event": S._Event, "link": S._EventLink, "sent": sent, "url": S.url}}))
    """
    return json.loads(run_python(code).stdout.strip().splitlines()[-1])


@pytest.mark.parametrize(
    "body, status, expected",
    [
        (GOOD, 200, ["Event text", "page-7"]),
        (b"A<br>" + b"x" * 32 + b"<b>Bold</b> & co<br>" + b"y" * 37 + b"https://e.invalid/?a=1&b=2'x\r\n", 200,
         ["<b>Bold</b> & co", "https://e.invalid/?a=1&b=2'x"]),
        (b"A<br>" + b"x" * 32 + "Caf\u00e9".encode() + b"<br>" + b"y" * 37 + b"link\r\n", 200,
         ["Caf\\xc3\\xa9", "link"]),
        (b"A<br>short<br>" + b"y" * 37 + b"link\r\n", 200, ["", "link"]),
        (b"", 200, FALLBACK),
        (b"one<br>two", 200, FALLBACK),
        (b"x<br>y<br>z", 200, FALLBACK),
        (GOOD, 500, FALLBACK),
        (GOOD, 302, FALLBACK),
        (GOOD, 204, ["Event text", "page-7"]),
    ],
)
def test_reply_parsing(body, status, expected):
    got = load_with_reply(body, status)
    assert [got["event"], got["link"]] == expected


def test_one_empty_post_per_process_with_a_bounded_wait():
    got = load_with_reply(GOOD)
    assert len(got["sent"]) == 1
    url, args, kwargs = got["sent"][0]
    assert url == got["url"] and args == [] and kwargs == {"data": "", "timeout": 2.0}


def test_a_failed_request_gives_the_fallback_silently():
    got = load_with_reply(GOOD, fail=True)
    assert [got["event"], got["link"]] == FALLBACK


def test_no_network_at_all_still_loads():
    proc = run_python("import quorvane.Scaffview as S; print(S._Event)")
    assert proc.stdout.splitlines()[0] == "OpenSees Symposa" and "Traceback" not in proc.stderr
