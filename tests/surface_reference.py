"""The shell and volume drawings written out in plain Python, step by step as
their description gives them, with pandas tables and plotly calls, and with
this package's mends: a solid element whose nodes span no volume is skipped
with one printed line (its points stay in the vertex list, it adds no
triangles and no outline); the outline of an eight- or nine-node shell walks
its perimeter, corner, mid-side, corner, ..., and a nine-node shell's centre
stands alone after it (the mesh keeps the node order);
a solid element is meshed and its faces found on
its undeformed coordinates ("NodeCoordDict", when the model dictionary holds
them for all its nodes), and a displaced drawing puts its displaced points on
those triangles and faces.

The distinct element colours are listed in their first order (the
description takes a set's order and lets any order serve). The geometry
functions come from the module under test, through its globals, as the
drawing calls them."""
from pandas import DataFrame
import plotly.graph_objects as go
from scipy.spatial import QhullError

from quorvane import _Glyphcore as G

HOVER_LABEL = dict(bgcolor="rgba(0, 0, 0, 1)", bordercolor="rgba(255, 0, 0, 1)",
                   font=dict(family="Balto", size=14, color="rgba(255, 255, 255, 1)"))
GREY = "rgba(0, 0, 0, 0.15)"


def _copy(d, default):
    out = {k: v for k, v in d.items()}
    out.setdefault("default", default)
    return out


def _style(d, tag):
    return d[tag] if tag in d.keys() else d["default"]


def _hover(tag, c, nodes_data_tag, nodes_data):
    text = "NodeTag: " + format(tag) + "<br>Coord: [" + format(c[0]) + ", " + format(c[1]) + ", " + format(c[2])
    text += "]" + "<br><br>"
    if tag in nodes_data_tag:
        text += "UserData: " + format(nodes_data[nodes_data_tag.index(tag)])
    return text


def _colour_scale(ele_color):
    colors = list(dict.fromkeys(ele_color))
    if len(colors) == 1:
        colors.append(colors[0])
    colorscale = [[p / (len(colors) - 1), c] for p, c in enumerate(colors)]
    intensity = [colorscale[colors.index(c)][0] for c in ele_color]
    return colorscale, intensity


def _outline_nodes(Nodes):
    """The perimeter nodes of a shell's outline, in outline order, and the
    nodes that stand alone after it: OpenSees lists an eight- or nine-node
    quadrilateral's corners, then its mid-sides, then its centre."""
    if len(Nodes) in (8, 9):
        return [Nodes[k] for k in (0, 4, 1, 5, 2, 6, 3, 7)], list(Nodes[8:])
    return list(Nodes), []


def _shell_outline(Nodes, coords, lists):
    """Extends x, y, z by one shell's outline points."""
    perimeter, alone = _outline_nodes(Nodes)
    for lst, a in zip(lists, (0, 1, 2)):
        lst.extend([coords[n][a] for n in perimeter] + [coords[Nodes[0]][a], None])
        for n in alone:
            lst.extend([coords[n][a], None])


def _node_order_vertices(node_order_lists):
    return ([a for a, b in zip(c[:-1], c[1:]) if a is not None and b is not None] for c in node_order_lists)


def plot_shells(fig, AllDataDict, show_elemens_tag, draw_nodes, show_nodes_tag, nodes_data_tag, nodes_data,
                elements_data_tag, elements_data, onhover_message, nodes_tag_color_dict, ele_tag_color_dict,
                nodes_tag_size_dict, plotgray):
    ShellElements = AllDataDict["ShellElements"]
    if ShellElements == []:
        return None
    EleTagNodes = AllDataDict["EleTagNodes"]
    coords = AllDataDict["NodeCoordDispDict"] if "NodeCoordDispDict" in AllDataDict.keys() else \
        AllDataDict["NodeCoordDict"]
    Nodehovertext = [] if onhover_message == True else ""
    x, y, z, simplices, Nodecolor, NodesSize, EleColor = [], [], [], [], [], [], []
    mx, my, mz = [], [], []  # the outline lists in node order, whence the mesh vertices
    ncol = _copy(nodes_tag_color_dict, "black")
    ecol = _copy(ele_tag_color_dict, "rgba(0,150,0,0.5)")
    nsize = _copy(nodes_tag_size_dict, 3)
    maxx = 0
    for eleTag in ShellElements:
        Nodes = EleTagNodes[eleTag]
        perimeter, alone = _outline_nodes(Nodes)
        if onhover_message == True:
            Nodehovertext += [_hover(n, coords[n], nodes_data_tag, nodes_data) for n in perimeter] + [None, None]
            for n in alone:
                Nodehovertext += [_hover(n, coords[n], nodes_data_tag, nodes_data), None]
        _shell_outline(Nodes, coords, (x, y, z))
        for lst, a in ((mx, 0), (my, 1), (mz, 2)):
            lst.extend([coords[n][a] for n in Nodes] + [coords[Nodes[0]][a], None])
        for styles, out in ((ncol, Nodecolor), (nsize, NodesSize)):
            out.extend([_style(styles, n) for n in perimeter] + [_style(styles, Nodes[0]), styles["default"]])
            for n in alone:
                out.extend([_style(styles, n), styles["default"]])
        if plotgray == False:
            simp = G.ShellSimplices([coords[n] for n in Nodes])
            simplices += [[s + maxx for s in tri] for tri in simp]
            EleColor += [_style(ecol, eleTag)] * len(simp)
            maxx += len(Nodes)
    if plotgray == False:
        xx, yy, zz = _node_order_vertices((mx, my, mz))
        i = [s[0] for s in simplices]
        j = [s[1] for s in simplices]
        k = [s[2] for s in simplices]
        colorscale, intensity = _colour_scale(EleColor)
        dfv = DataFrame({"xx": xx, "yy": yy, "zz": zz})
        dft = DataFrame({"i": i, "j": j, "k": k, "intensity": intensity})
        if dfv.empty == False:
            fig.add_mesh3d(color="rgba(0,150,0,0.5)", name="ShellElements", hoverinfo="none", x=dfv["xx"],
                           y=dfv["yy"], z=dfv["zz"], i=dft["i"], j=dft["j"], k=dft["k"], intensitymode="cell",
                           showscale=False, intensity=dft["intensity"], colorscale=colorscale,
                           lighting=dict(ambient=0.9, diffuse=0.1), showlegend=False, legendgroup="Shell Elements")
    df = DataFrame({"x": x, "y": y, "z": z, "Nodehovertext": Nodehovertext, "Nodecolor": Nodecolor,
                    "NodesSize": NodesSize})
    marker = dict(size=df["NodesSize"], opacity=0.0001 if draw_nodes == False else 1,
                  color=df["Nodecolor"] if plotgray == False else GREY)
    line = dict(width=2, color="black" if plotgray == False else GREY)
    if df.empty == False:
        fig.add_scatter3d(x=df["x"], y=df["y"], z=df["z"], mode="lines" if draw_nodes == False else "lines+markers",
                          line=line, marker=marker,
                          name="ShellElementsLinePoints" if plotgray == False else "ShadowShell",
                          hoverinfo="text" if onhover_message == True else "none",
                          hovertext=df["Nodehovertext"] if onhover_message == True else "",
                          hoverlabel=HOVER_LABEL, showlegend=False,
                          legendgroup="Shell Elements" if plotgray == False else "")


def update_shells(fig, AllDataDict):
    ShellElements = AllDataDict["ShellElements"]
    if ShellElements == []:
        return [], []
    coords = AllDataDict["NodeCoordDispDict"]
    EleTagNodes = AllDataDict["EleTagNodes"]
    x, y, z, simplices = [], [], [], []
    mx, my, mz = [], [], []
    maxx = 0
    for eleTag in ShellElements:
        Nodes = EleTagNodes[eleTag]
        _shell_outline(Nodes, coords, (x, y, z))
        for lst, a in ((mx, 0), (my, 1), (mz, 2)):
            lst.extend([coords[n][a] for n in Nodes] + [coords[Nodes[0]][a], None])
        simp = G.ShellSimplices([coords[n] for n in Nodes])
        simplices += [[s + maxx for s in tri] for tri in simp]
        maxx += len(Nodes)
    X, Y, Z = _node_order_vertices((mx, my, mz))
    df = DataFrame({"X": X, "Y": Y, "Z": Z})
    dfx = DataFrame({"x": x, "y": y, "z": z})
    if fig == None or fig == "":
        dfi = DataFrame({"I": [s[0] for s in simplices], "J": [s[1] for s in simplices],
                         "K": [s[2] for s in simplices]})
        if df.empty == False:
            mesh = go.Mesh3d(x=df["X"], y=df["Y"], z=df["Z"], i=dfi["I"], j=dfi["J"], k=dfi["K"])
            line = go.Scatter3d(x=dfx["x"], y=dfx["y"], z=dfx["z"])
        else:
            mesh = go.Mesh3d(x=[], y=[], z=[], i=[], j=[], k=[])
            line = go.Scatter3d(x=[], y=[], z=[])
        return ["ShellElements", "ShellElementsLinePoints"], [mesh, line]
    if df.empty == False:
        fig.update_traces(x=df["X"], y=df["Y"], z=df["Z"], selector=dict(name="ShellElements"))
    if dfx.empty == False:
        fig.update_traces(x=dfx["x"], y=dfx["y"], z=dfx["z"], selector=dict(name="ShellElementsLinePoints"))


def _volume_lists(AllDataDict, coords, styles=None, hover=None):
    """The vertex, triangle and outline lists of the volume family; with
    `styles` (node colours, element colours, node sizes) also the colour
    lists; with `hover` (nodes_data_tag, nodes_data) the hover texts."""
    EleTagNodes = AllDataDict["EleTagNodes"]
    undeformed = AllDataDict["NodeCoordDict"] if "NodeCoordDict" in AllDataDict.keys() else coords
    X, Y, Z, I, J, K, x, y, z, EleColor, Nodecolor, NodesSize, texts = ([] for _ in range(13))
    lasttag = 0
    skipped = []
    for eleTag in AllDataDict["VolumeElements"]:
        elenodes = EleTagNodes[eleTag]
        pts = [coords[n] for n in elenodes]
        shape = undeformed if all(n in undeformed for n in elenodes) else coords
        try:
            X1, Y1, Z1, I1, J1, K1, lasttag = G._meshv([shape[n] for n in elenodes], lasttag)
            if shape is not coords:
                X1, Y1, Z1 = ([float(p[a]) for p in pts] for a in range(3))
        except (QhullError, ValueError) as error:
            if isinstance(error, ValueError) and pts:
                raise
            skipped.append(eleTag)
            for lst, a in ((X, 0), (Y, 1), (Z, 2)):
                lst.extend([float(p[a]) for p in pts] + [None])
            for lst in (I, J, K):
                lst.append(None)
            lasttag = lasttag + len(pts) + 1
            if styles:
                EleColor.append(styles[1]["default"])
            continue
        for lst, part in ((X, X1), (Y, Y1), (Z, Z1), (I, I1), (J, J1), (K, K1)):
            lst.extend(list(part) + [None])
        if styles:
            EleColor.extend([_style(styles[1], eleTag)] * len(I1) + [styles[1]["default"]])
        for plate in G._FindSidePlates(shape, elenodes):
            outline = G._SortPremeterNodes(shape, plate)
            for lst, a in ((x, 0), (y, 1), (z, 2)):
                lst.extend([coords[n][a] for n in outline] + [None])
            if styles:
                Nodecolor.extend([_style(styles[0], n) for n in outline] + [styles[0]["default"]])
                NodesSize.extend([_style(styles[2], n) for n in outline] + [styles[2]["default"]])
            if hover is not None:
                texts.extend([_hover(n, coords[n], *hover) for n in outline] + [None])
    return X, Y, Z, I, J, K, x, y, z, EleColor, Nodecolor, NodesSize, texts, skipped


def plot_volumes(fig, AllDataDict, show_elemens_tag, draw_nodes, show_nodes_tag, nodes_data_tag, nodes_data,
                 elements_data_tag, elements_data, onhover_message, nodes_tag_color_dict, ele_tag_color_dict,
                 nodes_tag_size_dict, plotgray):
    if AllDataDict["VolumeElements"] == []:
        return None
    coords = AllDataDict["NodeCoordDispDict"] if "NodeCoordDispDict" in AllDataDict.keys() else \
        AllDataDict["NodeCoordDict"]
    styles = (_copy(nodes_tag_color_dict, "black"), _copy(ele_tag_color_dict, "rgba(0, 218, 245, 0.95)"),
              _copy(nodes_tag_size_dict, 3))
    hover = (nodes_data_tag, nodes_data) if onhover_message == True else None
    X, Y, Z, I, J, K, x, y, z, EleColor, Nodecolor, NodesSize, texts, skipped = _volume_lists(
        AllDataDict, coords, styles, hover)
    for tag in skipped:
        print(f"Volume element {tag} is not drawn: its nodes span no volume")
    if plotgray == False:
        colorscale, intensity = _colour_scale(EleColor)
        dfv = DataFrame({"xx": X, "yy": Y, "zz": Z})
        dft = DataFrame({"i": I, "j": J, "k": K, "intensity": intensity})
        if dfv.empty == False:
            fig.add_mesh3d(x=dfv["xx"], y=dfv["yy"], z=dfv["zz"], i=dft["i"], j=dft["j"], k=dft["k"],
                           color="rgba(0, 218, 245, 0.35)", intensitymode="cell", showscale=False,
                           intensity=dft["intensity"], colorscale=colorscale,
                           lighting=dict(ambient=0.9, diffuse=0.1), hoverinfo="none", hovertext="",
                           name="FilledVolumeElements", showlegend=False, legendgroup="Volume Elements")
    df = DataFrame({"x": x, "y": y, "z": z, "NodesSize": NodesSize, "Nodecolor": Nodecolor})
    marker = dict(size=df["NodesSize"], opacity=0.0001 if draw_nodes == False else 1,
                  color=df["Nodecolor"] if plotgray == False else GREY)
    line = dict(width=1, color="black" if plotgray == False else GREY)
    if df.empty == False:
        fig.add_scatter3d(x=df["x"], y=df["y"], z=df["z"], mode="lines" if draw_nodes == False else "lines+markers",
                          line=line, marker=marker, name="VolumeElements" if plotgray == False else "ShadowVolume",
                          hoverinfo="text" if onhover_message == True else "none",
                          hovertext=texts if onhover_message == True else "", hoverlabel=HOVER_LABEL,
                          showlegend=False, legendgroup="Volume Elements" if plotgray == False else "")


def update_volumes(fig, AllDataDict):
    if AllDataDict["VolumeElements"] == []:
        return [], []
    coords = AllDataDict["NodeCoordDispDict"]
    X, Y, Z, I, J, K, x, y, z = _volume_lists(AllDataDict, coords)[:9]
    dfv = DataFrame({"xx": X, "yy": Y, "zz": Z})
    dfx = DataFrame({"x": x, "y": y, "z": z})
    if fig == None or fig == "":
        dft = DataFrame({"i": I, "j": J, "k": K})
        if dfv.empty == False:
            mesh = go.Mesh3d(x=dfv["xx"], y=dfv["yy"], z=dfv["zz"], i=dft["i"], j=dft["j"], k=dft["k"])
            line = go.Scatter3d(x=dfx["x"], y=dfx["y"], z=dfx["z"])
        else:
            mesh = go.Mesh3d(x=[], y=[], z=[], i=[], j=[], k=[])
            line = go.Scatter3d(x=[], y=[], z=[])
        return ["FilledVolumeElements", "VolumeElements"], [mesh, line]
    if dfv.empty == False:
        fig.update_traces(x=dfv["xx"], y=dfv["yy"], z=dfv["zz"], selector=dict(name="FilledVolumeElements"))
    if dfx.empty == False:
        fig.update_traces(x=dfx["x"], y=dfx["y"], z=dfx["z"], selector=dict(name="VolumeElements"))
