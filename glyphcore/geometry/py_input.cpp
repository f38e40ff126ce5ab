#include "glyphcore/geometry/py_input.hpp"

#include <cmath>
#include <unordered_map>

#include "common/py_access.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

namespace {

// Ints up to 65536, so that products of plate normals and offsets stay below
// 2^53; floats of magnitude 0 or 1e-100 to kMaxCoordinate.
const qv::DoubleLimits kPlainLimits = {65536, false, 1e-100, kMaxCoordinate};

}  // namespace

bool plain_number(PyObject *o, double &out) { return qv::exact_double(o, kPlainLimits, out); }

bool is_list_or_tuple(PyObject *o) { return PyList_CheckExact(o) || PyTuple_CheckExact(o); }

namespace {

// The kind of a list or tuple of three items (`at_least`: three or more).
PointKind point_shape(PyObject *o, bool at_least) {
    PointKind kind = PyList_CheckExact(o) ? PointKind::List : PyTuple_CheckExact(o) ? PointKind::Tuple : PointKind::None;
    if (kind == PointKind::None) return kind;
    Py_ssize_t size = PySequence_Fast_GET_SIZE(o);
    if (at_least ? size < 3 : size != 3) return PointKind::None;
    return kind;
}

// Whether an exact float of this value is a plain number.
bool plain_float_value(double value) {
    const double a = std::fabs(value);
    return a == 0 || (a >= kPlainLimits.float_min && a <= kPlainLimits.float_max);
}

}  // namespace

PointKind plain_point(PyObject *o, Vec3 &out, bool at_least) {
    PointKind kind = point_shape(o, at_least);
    if (kind == PointKind::None) return kind;
    PyObject **items = PySequence_Fast_ITEMS(o);
    for (int k = 0; k < 3; ++k)
        if (!plain_number(items[k], out[k])) return PointKind::None;
    return kind;
}

namespace {

// Each item a point, all of one kind.
template <class Item>
bool points_of_one_kind(const Item *items, std::size_t n, std::vector<Vec3> &out) {
    out.resize(n);
    PointKind kind = PointKind::None;
    for (std::size_t i = 0; i < n; ++i) {
        PointKind k = plain_point(py::handle(items[i]).ptr(), out[i]);
        if (k == PointKind::None || (i > 0 && k != kind)) return false;
        kind = k;
    }
    return true;
}

}  // namespace

bool plain_points(PyObject *seq, std::vector<Vec3> &out) {
    if (!is_list_or_tuple(seq)) return false;
    return points_of_one_kind(PySequence_Fast_ITEMS(seq), static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq)), out);
}

bool plain_points(const std::vector<py::object> &items, std::vector<Vec3> &out) {
    return points_of_one_kind(items.data(), items.size(), out);
}

bool plain_points_read(const std::vector<py::object> &items, const std::vector<Vec3> &read) {
    if (items.size() != read.size()) return false;
    PointKind kind = PointKind::None;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PointKind k = point_shape(items[i].ptr(), false);
        if (k == PointKind::None || (i > 0 && k != kind)) return false;
        kind = k;
        for (double v : read[i])
            if (!plain_float_value(v)) return false;
    }
    return true;
}

namespace {

// What the module's own function under a name is, once seen: the native
// routes ask on every call, so the answer is a dictionary lookup with an
// interned key and a pointer comparison.
struct OwnFunction {
    PyObject *key;
    PyObject *own = nullptr;  // strong reference, kept like the module's
};

OwnFunction &own_function(const char *name) {
    // Keyed by the name's address: the callers pass string literals.
    static std::unordered_map<const char *, OwnFunction> known;
    auto found = known.find(name);
    if (found == known.end()) found = known.emplace(name, OwnFunction{PyUnicode_InternFromString(name)}).first;
    return found->second;
}

bool is_own(const char *name) {
    OwnFunction &f = own_function(name);
    if (!f.own) {
        if (!home().is_own(name)) return false;
        f.own = home().global(name).release().ptr();
    }
    PyObject *now = PyDict_GetItem(PyModule_GetDict(home().module().ptr()), f.key);
    return now == f.own;
}

}  // namespace

bool all_own(std::initializer_list<const char *> names) {
    for (const char *name : names)
        if (!is_own(name)) return false;
    return true;
}

int TagTable::id(py::handle tag) {
    // Found as a dictionary finds a key: the same object, or an equal one
    // with the same hash.
    Py_hash_t hash = PyObject_Hash(tag.ptr());
    if (hash == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return -1;
    }
    for (std::size_t k = 0; k < tags_.size(); ++k) {
        if (tags_[k].ptr() == tag.ptr()) return static_cast<int>(k);
        if (hashes_[k] != hash) continue;
        int equal = PyObject_RichCompareBool(tags_[k].ptr(), tag.ptr(), Py_EQ);
        if (equal < 0) {
            PyErr_Clear();
            return -1;
        }
        if (equal) return static_cast<int>(k);
    }
    tags_.push_back(py::reinterpret_borrow<py::object>(tag));
    hashes_.push_back(static_cast<std::int64_t>(hash));
    return static_cast<int>(tags_.size() - 1);
}

bool TagTable::ids(PyObject *seq, std::vector<int> &out) {
    if (!is_list_or_tuple(seq)) return false;
    // Each id() may run a tag's __hash__ and __eq__: the items are read from
    // a snapshot that holds them.
    py::object held = qv::snapshot_of(seq);
    Py_ssize_t n = PyTuple_GET_SIZE(held.ptr());
    out.clear();
    for (Py_ssize_t i = 0; i < n; ++i) {
        int k = id(PyTuple_GET_ITEM(held.ptr(), i));
        if (k < 0) return false;
        out.push_back(k);
    }
    return true;
}

bool TagTable::load_points() {
    PyObject *mapping = coords_.ptr();
    bool exact_dict = PyDict_CheckExact(mapping);
    for (std::size_t k = points_.size(); k < tags_.size(); ++k) {
        PyObject *point;
        if (exact_dict) {
            point = PyDict_GetItemWithError(mapping, tags_[k].ptr());
            Py_XINCREF(point);
        } else {
            point = PyObject_GetItem(mapping, tags_[k].ptr());
        }
        if (!point) {
            PyErr_Clear();
            return false;
        }
        Vec3 p;
        PointKind kind = plain_point(point, p);
        Py_DECREF(point);
        if (kind == PointKind::None || (kind_ != PointKind::None && kind != kind_)) return false;
        kind_ = kind;
        points_.push_back(p);
    }
    return true;
}

py::list items_at(py::handle seq, const std::vector<int> &positions) {
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq.ptr());
    PyObject **items = PySequence_Fast_ITEMS(seq.ptr());
    py::list out(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < 0 || positions[i] >= n) {
            PyErr_SetString(PyExc_IndexError, "list index out of range");
            throw py::error_already_set();
        }
        PyObject *item = items[positions[i]];
        Py_INCREF(item);
        PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(i), item);
    }
    return out;
}

}  // namespace glyphcore::geometry
