"""The drawing module's functions: defined in their fixed order, and every
definition a register file adds is in that order (a definition left out
fails the load rather than going missing)."""
import re
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "glyphcore"

ORDER = [
    "_GetOpsData", "_GetOpsDisp", "_GetOpsEigens", "_SetBoudaries", "_Setzoom", "_PlotIPoints",
    "_PlotFiberSection", "_PlotQuivers", "_PlotNodes", "_UpdateNodes", "_PlotZeroLengthElements",
    "_UpdateZeroLengthElement", "_PlotTwoHeadElements", "_UpdateTwoHeadElements", "_PlotRigids",
    "_UpdatePlotRigids", "_PlotShellElements", "_UpdateShellElements", "_PlotVolumeElements",
    "_UpdateVolumeElements", "_PlotWireShadow", "_PlotLegend", "_Vec", "_VecProduct", "_DotPrdct",
    "_VecSize", "_NVec", "_isSideLine", "_isParallel", "_isShell", "ShellSimplices", "_isOutsidePlate",
    "_FindSidePlates", "_SortPremeterNodes", "_meshv", "_TresholdSizer", "_SetKWarg",
]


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
    assert names[names.index("collist") + 1:] == ORDER
    assert all(callable(getattr(G, n)) for n in ORDER)


def test_every_definition_is_in_the_order_list_once():
    order = order_list_in_source()
    defined = definitions_in_source()
    assert order == ORDER
    assert len(defined) == len(set(defined)), "a function is defined twice"
    assert sorted(defined) == sorted(order)
