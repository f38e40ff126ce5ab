"""The drawing module's functions: defined in their fixed order, and every
definition a register file adds is in that order (a definition left out
fails the load rather than going missing)."""
import re
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "glyphcore"



def order_list_in_source():
    text = (SOURCE / "module.cpp").read_text()
    body = re.search(r"kFunctionOrder\[\]\s*=\s*\{(.*?)\};", text, re.S).group(1)
    return re.findall(r'"([^"]+)"', body)


def definitions_in_source():
    names = []
    for path in sorted(SOURCE.rglob("*.cpp")):
        names += re.findall(r'defs\["([^"]+)"\]\s*=', path.read_text())
    return names


def test_the_module_defines_its_functions_in_order():
    from quorvane import _Glyphcore as G

    names = [n for n in vars(G) if not n.startswith("__")]
    functions = names[names.index("collist") + 1:]
    assert functions == order_list_in_source()
    assert all(callable(getattr(G, n)) for n in functions)
    # The readers first, the option functions last, 37 in all.
    assert functions[:3] == ["_GetOpsData", "_GetOpsDisp", "_GetOpsEigens"]
    assert functions[-2:] == ["_TresholdSizer", "_SetKWarg"] and len(functions) == 37


def test_every_definition_is_in_the_order_list_once():
    order = order_list_in_source()
    defined = definitions_in_source()
    assert len(order) == len(set(order)) == 37
    assert len(defined) == len(set(defined)), "a function is defined twice"
    assert sorted(defined) == sorted(order)
