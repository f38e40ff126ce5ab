/*
 * Two option helpers called from Python. set_kwarg takes a keyword's value from the caller's
 * mapping and falls back to the defaults. threshold_sizer pads or trims a list to DofNumb and then
 * lays it out in six slots according to DimNumb.
 */
#include "glyphcore/options.hpp"

#include "common/py_access.hpp"
#include "common/py_compare.hpp"

namespace glyphcore {

namespace {

// Uses Python equality, so 2.0 or True match 2 or 1 as they would in Python.
bool equals(py::handle a, long b) { return qv::py_eq(a, py::int_(b)); }

}  // namespace

py::object set_kwarg(py::object name, py::object KWargsList, py::object defaults) {
    py::object keys = KWargsList.attr("keys")();
    // A key present in KWargsList wins even when its value is None. A name found in neither
    // mapping raises the defaults' KeyError.
    py::object value = qv::contains(keys, name) ? KWargsList[name] : defaults[name];
    return value;
}

py::object threshold_sizer(py::object TresholdList, py::object DimNumb, py::object DofNumb) {
    py::int_ zero(0);
    // A list of exactly six comes back unchanged, whatever DimNumb and DofNumb say.
    if (py::len(TresholdList) == 6) return TresholdList;
    py::object list = TresholdList;
    py::int_ size(py::len(list));
    if (qv::py_lt(size, DofNumb)) {
        py::list zeros;
        // Pads with zeros up to DofNumb, e.g. [a, b] with DofNumb 3 becomes [a, b, 0]. The extend
        // changes the caller's own list.
        for (py::object missing = DofNumb - size; qv::py_lt(zero, missing); missing = missing - py::int_(1))
            zeros.append(zero);
        list.attr("extend")(zeros);
    } else if (qv::py_lt(DofNumb, size)) {
        list = list[py::slice(py::none(), DofNumb, py::none())];
    }
    py::list tr = qv::steal(PySequence_List(list.ptr()));  // a shallow copy, also of a tuple
    // 3-D with fewer than six values is zero-filled at the end, e.g. [a, b, c] becomes [a, b, c,
    // 0, 0, 0].
    if (equals(DimNumb, 3) && qv::py_lt(DofNumb, py::int_(6))) {
        while (py::len(tr) < 6) tr.append(zero);
        return tr;
    }
    py::list out;
    auto fill = [&](std::initializer_list<py::object> values) {
        for (const py::object &v : values) out.append(v);
        return out;
    };
    // The three values land in slots 0, 2 and 4.
    if (equals(DimNumb, 2) && equals(DofNumb, 3)) return fill({tr[0], zero, tr[1], zero, tr[2], zero});
    if (equals(DimNumb, 2) && equals(DofNumb, 2)) return fill({tr[0], zero, tr[1], zero, zero, zero});
    if (equals(DimNumb, 1)) return fill({tr[0], zero, zero, zero, zero, zero});
    // Any other combination, such as DimNumb 3 with DofNumb 6 and a list that was not six long,
    // gives None.
    return py::none();
}

}  // namespace glyphcore
