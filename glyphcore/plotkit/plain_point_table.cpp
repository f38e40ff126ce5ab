#include "glyphcore/plotkit/plain_point_table.hpp"

namespace glyphcore::plotkit {

std::uint64_t TagTable::version_of(py::handle dict) {
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
    return reinterpret_cast<PyDictObject *>(dict.ptr())->ma_version_tag;
    _Pragma("GCC diagnostic pop")
}

long TagTable::bound_for(py::handle dict) {
    // Tags numbered from 0 or 1 fill the table; sparse numbering leaves the
    // larger tags to the dictionary.
    return static_cast<long>(2 * PyDict_GET_SIZE(dict.ptr()) + 1024);
}

long TagTable::index_of(PyObject *tag, long bound) {
    if (!PyLong_CheckExact(tag)) return -1;
#if PY_VERSION_HEX < 0x030C0000
    // An int of one digit (below 2**30) holds its value in that digit.
    const Py_ssize_t size = Py_SIZE(tag);
    if (size == 0) return 0;
    if (size == 1) {
        const long v = static_cast<long>(reinterpret_cast<PyLongObject *>(tag)->ob_digit[0]);
        return v < bound ? v : -1;
    }
    if (size < 0) return -1;
#endif
    int overflow = 0;
    const long v = PyLong_AsLongAndOverflow(tag, &overflow);
    if (overflow || v < 0 || v >= bound) return -1;
    return v;
}

void TagTable::seal() {
    version_ = version_of(dict_);
    usable_ = true;
}

bool TagTable::current() const { return usable_ && version_of(dict_) == version_; }

PyObject *TagTable::find(py::handle tag, std::size_t &slot) const {
    if (!current()) return nullptr;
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

namespace {

// The last element table built, kept with the dictionary it was built from:
// the model dictionary's element entries stay the same from one update of a
// running analysis to the next, so the table is built once per model. It is
// used again only for the same dictionary, unchanged since (its version).
struct LastNodesTable {
    py::object dict;  // held, so that its address cannot name another dictionary
    std::shared_ptr<const TagTable> table;
};

LastNodesTable &last_nodes_table() {
    static auto *last = new LastNodesTable();  // kept to the end of the process
    return *last;
}

}  // namespace

std::shared_ptr<const TagTable> PlainNodesTable::table_for(py::handle ele_tag_nodes) {
    LastNodesTable &last = last_nodes_table();
    if (last.table && last.dict.is(ele_tag_nodes) && last.table->current()) return last.table;
    auto table = std::make_shared<const TagTable>(ele_tag_nodes, [](PyObject *value, std::size_t) {
        return PyList_CheckExact(value) || PyTuple_CheckExact(value);
    });
    if (!table->current()) return table;
    last.table = table;
    last.dict = py::reinterpret_borrow<py::object>(ele_tag_nodes);
    return table;
}

PlainNodesTable::PlainNodesTable(py::handle ele_tag_nodes) : table_(table_for(ele_tag_nodes)) {}

bool PlainNodesTable::nodes(py::handle ele, py::object &out) const {
    std::size_t slot = 0;
    if (PyObject *found = table_->find(ele, slot)) {
        out = py::reinterpret_borrow<py::object>(found);
        return true;
    }
    return plain_nodes(table_->dict(), ele, out);
}

}  // namespace glyphcore::plotkit
