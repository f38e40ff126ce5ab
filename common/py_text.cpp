#include "common/py_text.hpp"

#include "common/number_text.hpp"

namespace qv {

namespace {

// An exact int that fits a long long, or an exact float: its text is the one
// `str` and `repr` both give.
bool append_plain_number(std::string &out, PyObject *item) {
    if (PyFloat_CheckExact(item)) {
        append_float_text(out, PyFloat_AS_DOUBLE(item));
        return true;
    }
    if (!PyLong_CheckExact(item)) return false;
    int overflow = 0;
    long long v = PyLong_AsLongLongAndOverflow(item, &overflow);
    if (overflow) return false;
    append_int_text(out, v);
    return true;
}

// str() of a list or tuple of plain numbers: "[1.0, 2]", "(1.0,)", "()".
// False (and `out` unchanged) when an item is anything else.
bool append_number_sequence(std::string &out, PyObject *seq) {
    const std::size_t start = out.size();
    const bool tuple = PyTuple_CheckExact(seq);
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
    PyObject **items = PySequence_Fast_ITEMS(seq);
    out += tuple ? '(' : '[';
    for (Py_ssize_t k = 0; k < n; ++k) {
        if (k > 0) out += ", ";
        if (!append_plain_number(out, items[k])) {
            out.resize(start);
            return false;
        }
    }
    if (tuple && n == 1) out += ',';
    out += tuple ? ')' : ']';
    return true;
}

}  // namespace

void append_str_of(std::string &out, py::handle value) {
    PyObject *obj = value.ptr();
    if (append_plain_number(out, obj)) return;
    if (PyUnicode_CheckExact(obj)) {
        Py_ssize_t size = 0;
        const char *data = PyUnicode_AsUTF8AndSize(obj, &size);
        if (!data) throw py::error_already_set();
        out.append(data, static_cast<std::size_t>(size));
        return;
    }
    if ((PyList_CheckExact(obj) || PyTuple_CheckExact(obj)) && append_number_sequence(out, obj)) return;
    py::str text(value);
    Py_ssize_t size = 0;
    const char *data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!data) throw py::error_already_set();
    out.append(data, static_cast<std::size_t>(size));
}

std::string str_of(py::handle value) {
    std::string out;
    append_str_of(out, value);
    return out;
}

}  // namespace qv
