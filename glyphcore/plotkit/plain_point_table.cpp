#include "glyphcore/plotkit/plain_point_table.hpp"

namespace glyphcore::plotkit {

namespace {

// The version of a dictionary, which changes with every change made to it.
std::uint64_t version_of(py::handle dict) {
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
    return reinterpret_cast<PyDictObject *>(dict.ptr())->ma_version_tag;
    _Pragma("GCC diagnostic pop")
}

// The value of an exact int in [0, bound), or -1.
long tag_index(PyObject *tag, long bound) {
    if (!PyLong_CheckExact(tag)) return -1;
    int overflow = 0;
    long v = PyLong_AsLongAndOverflow(tag, &overflow);
    if (overflow || v < 0 || v >= bound) {
        if (v == -1) PyErr_Clear();
        return -1;
    }
    return v;
}

}  // namespace

PlainPointTable::PlainPointTable(py::handle coord_dict) : dict_(coord_dict) {
    if (!PyDict_CheckExact(coord_dict.ptr())) return;
    const Py_ssize_t size = PyDict_GET_SIZE(coord_dict.ptr());
    // Tags numbered from 0 or 1 fill the table; sparse numbering leaves the
    // larger tags to the dictionary.
    const long bound = static_cast<long>(2 * size + 1024);
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(coord_dict.ptr(), &pos, &key, &value)) {
        long k = tag_index(key, bound);
        if (k < 0 || !PyTuple_CheckExact(value) || PyTuple_GET_SIZE(value) < 3) continue;
        PlainPoint p;
        bool plain = true;
        for (int a = 0; a < 3 && plain; ++a) {
            PyObject *item = PyTuple_GET_ITEM(value, a);
            plain = PyFloat_CheckExact(item);
            if (plain) p.v[a] = PyFloat_AS_DOUBLE(item);
        }
        if (!plain) continue;
        const std::size_t at = static_cast<std::size_t>(k);
        if (at >= entries_.size()) {
            entries_.resize(at + 1, nullptr);
            points_.resize(at + 1);
        }
        entries_[at] = value;
        points_[at] = p;
    }
    version_ = version_of(coord_dict);
    usable_ = true;
}

bool PlainPointTable::current() const { return usable_ && version_of(dict_) == version_; }

bool PlainPointTable::point(py::handle node, PlainPoint &out, py::object &entry) const {
    if (current()) {
        long k = tag_index(node.ptr(), static_cast<long>(entries_.size()));
        if (k >= 0 && entries_[static_cast<std::size_t>(k)]) {
            out = points_[static_cast<std::size_t>(k)];
            entry = py::reinterpret_borrow<py::object>(entries_[static_cast<std::size_t>(k)]);
            return true;
        }
    }
    return plain_point(dict_, node, out, entry);
}

bool PlainPointTable::point(py::handle node, PlainPoint &out) const {
    if (current()) {
        long k = tag_index(node.ptr(), static_cast<long>(entries_.size()));
        if (k >= 0 && entries_[static_cast<std::size_t>(k)]) {
            out = points_[static_cast<std::size_t>(k)];
            return true;
        }
    }
    return plain_point(dict_, node, out);
}

}  // namespace glyphcore::plotkit
