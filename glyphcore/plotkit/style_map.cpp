/*
 * Keeps a private dict built from the caller's mapping, adds a "default" entry with setdefault,
 * and answers tag lookups from it with that entry as the fallback. give_default must run before
 * lookup, because default_ holds nothing until then.
 */
#include "glyphcore/plotkit/style_map.hpp"

#include "glyphcore/plotkit/model_entries.hpp"

namespace glyphcore::plotkit {

StyleMap::StyleMap(py::handle caller_map) {
    py::object items = caller_map.attr("items")();
    for (py::handle pair : items) copy_[qv::item_of_seq(pair, 0)] = qv::item_of_seq(pair, 1);
}

void StyleMap::give_default(py::handle fallback) {
    py::str key("default");
    PyObject *value = PyDict_SetDefault(copy_.ptr(), key.ptr(), fallback.ptr());
    if (!value) throw py::error_already_set();
    default_ = py::reinterpret_borrow<py::object>(value);
    // When "default" is the only key, no exact int or float tag can match another entry, so lookup
    // can return the default without hashing the tag.
    only_default_ = PyDict_GET_SIZE(copy_.ptr()) == 1;
}

py::handle StyleMap::lookup(py::handle tag) const {
    if (only_default_ && (PyLong_CheckExact(tag.ptr()) || PyFloat_CheckExact(tag.ptr()))) return default_;
    // Dict lookup goes by hash and equality, so an unhashable tag raises here instead of falling
    // back.
    PyObject *value = PyDict_GetItemWithError(copy_.ptr(), tag.ptr());
    if (value) return value;
    if (PyErr_Occurred()) throw py::error_already_set();
    return default_;
}

}  // namespace glyphcore::plotkit
