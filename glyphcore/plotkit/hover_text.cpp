/*
 * Builds the hover strings of nodes and elements as Python str objects. Each one is a fixed header
 * of `str` forms, followed by whatever UserTexts::append_user_data adds for the tag.
 * NodeHoverTexts caches node texts by exact-int tag, so a node shared by several elements is
 * formatted only once. Element texts are built anew on every call.
 */
#include "glyphcore/plotkit/hover_text.hpp"

#include <string>

#include "common/py_text.hpp"

namespace glyphcore::plotkit {

py::object text_object(const std::string &text) {
    // The explicit size keeps any embedded NUL bytes. Invalid UTF-8 makes the call return null
    // with a Python error set, which is rethrown as error_already_set.
    PyObject *obj = PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    if (!obj) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(obj);
}

py::object NodeHoverTexts::text(py::handle tag, const Coord3 &coords) {
    long long key = 0;
    bool cacheable = false;
    // Only exact ints that fit a long long get a cache key. A tag such as 2**70 overflows, so its
    // text is built on every call.
    if (PyLong_CheckExact(tag.ptr())) {
        int overflow = 0;
        key = PyLong_AsLongLongAndOverflow(tag.ptr(), &overflow);
        cacheable = !overflow;
        if (cacheable) {
            auto found = by_int_tag_.find(key);
            if (found != by_int_tag_.end()) return found->second;
        }
    }
    std::string out = "NodeTag: ";
    qv::append_str_of(out, tag);
    out += "<br>Coord: [";
    qv::append_str_of(out, coords.v[0]);
    out += ", ";
    qv::append_str_of(out, coords.v[1]);
    out += ", ";
    qv::append_str_of(out, coords.v[2]);
    out += "]<br><br>";
    // The missing-text policy is the one fixed at construction, whereas element texts always pass
    // MissingText::Raise.
    users_.append_user_data(out, tag, missing_);
    py::object result = text_object(out);
    // The text is cached only after it is fully built, so a throw from append_user_data leaves no
    // entry behind.
    if (cacheable) by_int_tag_.emplace(key, result);
    return result;
}

py::object element_hover_text(const char *head, py::handle ele, py::handle node_i, py::handle node_j,
                              const UserTexts &users) {
    std::string out = head;
    qv::append_str_of(out, ele);
    out += "<br>NodeI=";
    qv::append_str_of(out, node_i);
    out += " & NodeJ=";
    qv::append_str_of(out, node_j);
    out += "<br><br>";
    users.append_user_data(out, ele, MissingText::Raise);
    return text_object(out);
}

}  // namespace glyphcore::plotkit
