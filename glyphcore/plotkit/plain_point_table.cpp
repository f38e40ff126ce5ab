#include "glyphcore/plotkit/plain_point_table.hpp"

namespace glyphcore::plotkit {

namespace {

// The version of a dictionary, which changes with every change made to it.
std::uint64_t version_of(py::handle dict) {
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
    return reinterpret_cast<PyDictObject *>(dict.ptr())->ma_version_tag;
    _Pragma("GCC diagnostic pop")
}

}  // namespace

long TagTable::bound_for(py::handle dict) {
    // Tags numbered from 0 or 1 fill the table; sparse numbering leaves the
    // larger tags to the dictionary.
    return static_cast<long>(2 * PyDict_GET_SIZE(dict.ptr()) + 1024);
}

long TagTable::index_of(PyObject *tag, long bound) {
    if (!PyLong_CheckExact(tag)) return -1;
    int overflow = 0;
    const long v = PyLong_AsLongAndOverflow(tag, &overflow);
    if (overflow || v < 0 || v >= bound) return -1;
    return v;
}

void TagTable::seal() {
    version_ = version_of(dict_);
    usable_ = true;
}

PyObject *TagTable::find(py::handle tag, std::size_t &slot) const {
    if (!usable_ || version_of(dict_) != version_) return nullptr;
    const long k = index_of(tag.ptr(), static_cast<long>(entries_.size()));
    if (k < 0) return nullptr;
    slot = static_cast<std::size_t>(k);
    return entries_[slot];
}

PlainPointTable::PlainPointTable(py::handle coord_dict)
    : table_(coord_dict, [this](PyObject *value, std::size_t slot) {
          if (!PyTuple_CheckExact(value) || PyTuple_GET_SIZE(value) < 3) return false;
          PlainPoint p;
          for (int a = 0; a < 3; ++a) {
              PyObject *item = PyTuple_GET_ITEM(value, a);
              if (!PyFloat_CheckExact(item)) return false;
              p.v[a] = PyFloat_AS_DOUBLE(item);
          }
          if (slot >= points_.size()) points_.resize(slot + 1);
          points_[slot] = p;
          return true;
      }) {}

bool PlainPointTable::point(py::handle node, PlainPoint &out, py::object &entry) const {
    std::size_t slot = 0;
    if (PyObject *found = table_.find(node, slot)) {
        out = points_[slot];
        entry = py::reinterpret_borrow<py::object>(found);
        return true;
    }
    return plain_point(table_.dict(), node, out, entry);
}

bool PlainPointTable::point(py::handle node, PlainPoint &out) const {
    std::size_t slot = 0;
    if (table_.find(node, slot)) {
        out = points_[slot];
        return true;
    }
    return plain_point(table_.dict(), node, out);
}

PlainNodesTable::PlainNodesTable(py::handle ele_tag_nodes)
    : table_(ele_tag_nodes, [](PyObject *value, std::size_t) {
          return PyList_CheckExact(value) || PyTuple_CheckExact(value);
      }) {}

bool PlainNodesTable::nodes(py::handle ele, py::object &out) const {
    std::size_t slot = 0;
    if (PyObject *found = table_.find(ele, slot)) {
        out = py::reinterpret_borrow<py::object>(found);
        return true;
    }
    return plain_nodes(table_.dict(), ele, out);
}

}  // namespace glyphcore::plotkit
