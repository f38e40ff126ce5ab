"""Reading written figure pages back: the data, layout and config a page hands
to Plotly.newPlot, and a compact page's repeating columns and single values
expanded back to the per-point columns plotly's own page writes."""
import json


def plotted_figure(path):
    """The data, layout and config a written HTML figure hands to Plotly.newPlot."""
    page = path.read_text()
    at = page.index(",", page.rindex("Plotly.newPlot(")) + 1
    decoder, parts = json.JSONDecoder(), []
    for _ in range(3):
        while page[at] in " \n\t,":
            at += 1
        value, at = decoder.raw_decode(page, at)
        parts.append(value)
    return parts


def expanded_repeats(value):
    """`value` with every {"__repeat__": pattern, "length": n} and every
    {"__pick__": texts, "index": positions} put back as the column that the
    page's own script gives plotly.js."""
    if isinstance(value, dict):
        if set(value) == {"__repeat__", "length"}:
            pattern, length = value["__repeat__"], value["length"]
            return [pattern[i % len(pattern)] for i in range(length)]
        if set(value) == {"__pick__", "index"}:
            return [value["__pick__"][i] for i in value["index"]]
        return {key: expanded_repeats(item) for key, item in value.items()}
    if isinstance(value, list) and value and isinstance(value[0], dict):
        return [expanded_repeats(item) for item in value]
    return value


def repeated_columns(value, path=()):
    """The attribute paths the page writes as repeating patterns or picked texts."""
    if isinstance(value, dict):
        if set(value) in ({"__repeat__", "length"}, {"__pick__", "index"}):
            return [path]
        return [p for key, item in value.items() for p in repeated_columns(item, path + (key,))]
    if isinstance(value, list) and value and isinstance(value[0], dict):
        return [p for index, item in enumerate(value) for p in repeated_columns(item, path + (index,))]
    return []


def point_count(trace):
    counts = [len(trace[axis]) for axis in ("x", "y", "z") if isinstance(trace.get(axis), list)]
    return min(counts) if counts else None


def expanded_like(compact, full, count):
    """`compact` with each single text put back as the column `full` holds,
    where `full` is exactly that text repeated once per point."""
    if isinstance(compact, dict) and isinstance(full, dict):
        return {key: expanded_like(value, full.get(key), count) for key, value in compact.items()}
    if isinstance(compact, str) and isinstance(full, list) and count and full == [compact] * count:
        return full
    return compact


def expanded_traces(compact_data, full_data):
    """The compact page's traces with their single values expanded back to
    columns, trace by trace against plotly's page of the same figure."""
    assert len(compact_data) == len(full_data)
    compact_data = expanded_repeats(compact_data)
    return [expanded_like(c, f, point_count(f)) for c, f in zip(compact_data, full_data)]


def folded_columns(compact_data, full_data, path=()):
    """The attribute paths that plotly's page writes as columns and the
    compact page as single values."""
    folded = []
    for index, (c, f) in enumerate(zip(expanded_repeats(compact_data), full_data)):
        def walk(a, b, at):
            if isinstance(a, dict) and isinstance(b, dict):
                for key in a:
                    walk(a[key], b.get(key), at + (key,))
            elif isinstance(a, str) and isinstance(b, list):
                folded.append((index,) + at)
        walk(c, f, path)
    return folded
