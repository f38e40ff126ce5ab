/*
 * Writes one recorded step's node displacements straight into a RecordText, bypassing the module's
 * Python readers. remember_recorded_model vets the cached model dictionary and keeps its tags, tag
 * values and dimension in one process-wide RecordedModel. write_step_directly reuses that record
 * only while the same dictionary, tag list and tag objects are still in place, and while
 * `_GetOpsData`, `_GetOpsDisp` and `_json` are the module's own. It then calls nodeDisp once per
 * tag. Each check that fails returns false; an exception raised by nodeDisp propagates.
 */
#include "timehistory/reelview/native_record.hpp"

#include <unordered_set>
#include <vector>

#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "timehistory/reelview/json_route.hpp"
#include "timehistory/reelview/record_text.hpp"
#include "timehistory/reelview/reelview.hpp"

namespace reelview {

namespace {

// tags and tag_values run in parallel: index k holds the same node's tag object and its integer
// value. dim is 1 to 3 once vetted.
struct RecordedModel {
    py::object model;      // the cached dictionary itself
    py::object tags_list;  // its "NodesTags" list
    std::vector<py::object> tags;
    std::vector<long long> tag_values;
    int dim = 0;
};

// Kept for the life of the process and never destroyed: its references must
// not be dropped while the interpreter shuts down.
RecordedModel &remembered = *new RecordedModel();

// Accepts only exact ints that fit a long long, so bool and int subclasses are refused; 2**63
// overflows, its error is cleared and false is returned.
bool small_int(PyObject *o, long long &out) {
    if (!PyLong_CheckExact(o)) return false;
    int overflow = 0;
    out = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow || (out == -1 && PyErr_Occurred())) {
        PyErr_Clear();
        return false;
    }
    return true;
}

bool plain_number(PyObject *o) {
    long long ignored;
    return PyFloat_CheckExact(o) || small_int(o, ignored);
}

// True when `coords` is a list or tuple of three plain numbers.
bool plain_point(PyObject *coords) {
    if (!PyList_CheckExact(coords) && !PyTuple_CheckExact(coords)) return false;
    if (PySequence_Fast_GET_SIZE(coords) != 3) return false;
    for (Py_ssize_t k = 0; k < 3; ++k)
        if (!plain_number(PySequence_Fast_GET_ITEM(coords, k))) return false;
    return true;
}

// Checks everything the direct writer relies on: an exact dict whose NodesTags is an exact list of
// distinct small ints, each a key of NodeCoordDict with a three-number point, and DimNumb from 1
// to 3. out.model is set only once every check has passed.
bool vet(const py::object &model, RecordedModel &out) {
    if (!PyDict_CheckExact(model.ptr())) return false;
    PyObject *tags = PyDict_GetItemString(model.ptr(), "NodesTags");
    PyObject *coords = PyDict_GetItemString(model.ptr(), "NodeCoordDict");
    PyObject *dim = PyDict_GetItemString(model.ptr(), "DimNumb");
    if (!tags || !coords || !dim || !PyList_CheckExact(tags) || !PyDict_CheckExact(coords)) return false;
    long long dim_value = 0;
    if (!small_int(dim, dim_value) || dim_value < 1 || dim_value > 3) return false;
    const Py_ssize_t n = PyList_GET_SIZE(tags);
    std::unordered_set<long long> seen;
    seen.reserve(static_cast<std::size_t>(n));
    out.tags.clear();
    out.tag_values.clear();
    for (Py_ssize_t k = 0; k < n; ++k) {
        PyObject *tag = PyList_GET_ITEM(tags, k);
        long long value = 0;
        if (!small_int(tag, value) || !seen.insert(value).second) return false;
        PyObject *point = PyDict_GetItemWithError(coords, tag);
        if (!point) {
            PyErr_Clear();
            return false;
        }
        if (!plain_point(point)) return false;
        out.tags.push_back(py::reinterpret_borrow<py::object>(tag));
        out.tag_values.push_back(value);
    }
    if (dim_value == 2) {
        // The planar mapping walks the coordinates: they must list the nodes
        // in the same order.
        if (PyDict_GET_SIZE(coords) != n) return false;
        // Dict iteration follows insertion order, so tags [1, 2] with coordinates inserted as 2
        // then 1 fail at k = 0.
        Py_ssize_t pos = 0, k = 0;
        PyObject *key, *value;
        while (PyDict_Next(coords, &pos, &key, &value)) {
            long long tag = 0;
            if (!small_int(key, tag) || tag != out.tag_values[static_cast<std::size_t>(k)]) return false;
            ++k;
        }
    }
    out.model = model;
    out.tags_list = py::reinterpret_borrow<py::object>(tags);
    out.dim = static_cast<int>(dim_value);
    return true;
}

// Identity checks only: the same dictionary, the same NodesTags list holding the same tag objects
// in the same order, and an unchanged DimNumb. Coordinates are not checked again.
bool still_remembered(const py::object &model) {
    if (!remembered.model || !model.is(remembered.model)) return false;
    PyObject *tags = PyDict_GetItemString(model.ptr(), "NodesTags");
    PyObject *dim = PyDict_GetItemString(model.ptr(), "DimNumb");
    long long dim_value = 0;
    if (!tags || tags != remembered.tags_list.ptr() || !dim || !small_int(dim, dim_value) ||
        dim_value != remembered.dim)
        return false;
    // Comparing the length first keeps every PyList_GET_ITEM index in range.
    if (PyList_GET_SIZE(tags) != static_cast<Py_ssize_t>(remembered.tags.size())) return false;
    for (std::size_t k = 0; k < remembered.tags.size(); ++k)
        if (PyList_GET_ITEM(tags, static_cast<Py_ssize_t>(k)) != remembered.tags[k].ptr()) return false;
    return true;
}

// One node's value in the record: a reported value or a filled-in 0.
struct Slot {
    PyObject *value;  // null: the integer 0
};

// A null slot writes the integer 0, and a float is written as a double. A small int is written as
// a whole number; any other value returns false.
bool add_value(RecordText &text, PyObject *value) {
    if (!value) {
        text.add_int(0);
        return true;
    }
    if (PyFloat_CheckExact(value)) {
        text.add_float(PyFloat_AS_DOUBLE(value));
        return true;
    }
    long long whole = 0;
    if (!small_int(value, whole)) return false;
    text.add_int(whole);
    return true;
}

// The six values of a node that reported `values`, completed and mapped as
// the displacement reader does for vertical axis 3; false when the reader
// would fail on them.
bool six_slots(PyObject *values, int dim, Slot (&six)[6]) {
    const Py_ssize_t n = PyList_GET_SIZE(values);
    auto at = [&](Py_ssize_t k) { return Slot{k < n ? PyList_GET_ITEM(values, k) : nullptr}; };
    // With six or more values only the first six are used. In 3D, fewer values are padded with 0.
    if (n >= 6) {
        for (int k = 0; k < 6; ++k) six[k] = at(k);
    } else if (dim == 3) {
        for (int k = 0; k < 6; ++k) six[k] = at(k);
    } else if (dim == 2 && (n == 3 || n == 2)) {
        six[0] = at(0);
        six[1] = at(1);
        six[2] = six[3] = six[4] = Slot{nullptr};
        six[5] = n == 3 ? at(2) : Slot{nullptr};
    } else if (dim == 1 && n == 1) {
        six[0] = at(0);
        for (int k = 1; k < 6; ++k) six[k] = Slot{nullptr};
    } else {
        return false;
    }
    // Worked example for 2D with [ux, uy, rz]: the slots first become [ux, uy, 0, 0, 0, rz]. The
    // two swaps then give [ux, 0, uy, 0, rz, 0].
    if (dim == 2) {
        std::swap(six[1], six[2]);
        std::swap(six[4], six[5]);
    }
    return true;
}

}  // namespace

// A model that fails vetting clears the record, so an earlier model is never kept in place of it.
void remember_recorded_model(const py::object &model) {
    RecordedModel fresh;
    if (vet(model, fresh))
        remembered = std::move(fresh);
    else
        forget_recorded_model();
}

void forget_recorded_model() { remembered = RecordedModel(); }

bool write_step_directly(const py::object &model, RecordText &text) {
    const qv::ModuleHome &h = home();
    if (!h.is_own("_GetOpsData") || !h.is_own("_GetOpsDisp") || !json_is_own()) return false;
    if (!still_remembered(model)) return false;
    py::object user_model = h.import_from_sibling("_Glyphcore", "_objs").attr("BaseDataObj");
    if (!qv::equals_none(user_model)) return false;
    py::object node_disp = py::module_::import("openseespy.opensees").attr("nodeDisp");

    // The answers are freed as soon as they are written: no collection needs
    // to walk them meanwhile.
    qv::GcPause gc_pause;
    // Reserves about 200 characters per node plus 8 before any node is written.
    text.reserve(remembered.tags.size() * 200 + 8);
    for (std::size_t k = 0; k < remembered.tags.size(); ++k) {
        PyObject *arg = remembered.tags[k].ptr();
        PyObject *answer = PyObject_Vectorcall(node_disp.ptr(), &arg, 1, nullptr);
        if (!answer) throw py::error_already_set();
        // values owns the answer, so the reference is released on every return path, including the
        // false returns below.
        py::object values = py::reinterpret_steal<py::object>(answer);
        if (!PyList_CheckExact(answer)) return false;
        Slot six[6];
        if (!six_slots(answer, remembered.dim, six)) return false;
        // The node's tag is written before its six values, in the order of NodesTags.
        text.begin_node(remembered.tag_values[k]);
        for (const Slot &slot : six)
            if (!add_value(text, slot.value)) return false;
    }
    text.finish();
    return true;
}

}  // namespace reelview
