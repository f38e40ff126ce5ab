#include "common/py_text.hpp"

#include "common/number_text.hpp"

namespace qv {

void append_str_of(std::string &out, py::handle value) {
    PyObject *obj = value.ptr();
    if (PyFloat_CheckExact(obj)) {
        append_float_text(out, PyFloat_AS_DOUBLE(obj));
        return;
    }
    if (PyLong_CheckExact(obj)) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(obj, &overflow);
        if (!overflow) {
            append_int_text(out, v);
            return;
        }
    }
    if (PyUnicode_CheckExact(obj)) {
        Py_ssize_t size = 0;
        const char *data = PyUnicode_AsUTF8AndSize(obj, &size);
        if (!data) throw py::error_already_set();
        out.append(data, static_cast<std::size_t>(size));
        return;
    }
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
