#include "glyphcore/plotkit/table_column.hpp"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "glyphcore/glyphcore.hpp"

namespace glyphcore::plotkit {

void TableColumn::add(py::handle value) {
    PyObject *obj = value.ptr();
    if (obj == Py_None) {
        add_none();
        return;
    }
    values_.push_back(py::reinterpret_borrow<py::object>(value));
    if (PyFloat_Check(obj)) {
        any_number_ = any_float_ = true;
        all_texts_ = false;
    } else if (PyLong_CheckExact(obj)) {
        any_number_ = true;
        all_texts_ = false;
        int overflow = 0;
        PyLong_AsLongLongAndOverflow(obj, &overflow);
        if (overflow) int_overflow_ = true;
    } else if (PyUnicode_CheckExact(obj)) {
        any_text_ = true;
        all_numbers_ = false;
    } else {
        all_numbers_ = all_texts_ = false;
    }
}

void TableColumn::add_none() {
    values_.push_back(py::none());
    any_none_ = true;
}

void TableColumn::add_float(double value) {
    values_.push_back(py::float_(value));
    any_number_ = any_float_ = true;
    all_texts_ = false;
}

void TableColumn::add_int(long long value) {
    values_.push_back(py::int_(value));
    any_number_ = true;
    all_texts_ = false;
}

py::object float_array(const std::vector<double> &values) {
    py::array_t<double> arr(static_cast<py::ssize_t>(values.size()));
    double *data = arr.mutable_data();
    for (std::size_t k = 0; k < values.size(); ++k) data[k] = values[k];
    return std::move(arr);
}

py::object object_array(const std::vector<py::object> &values) {
    py::array arr(py::dtype("O"), py::array::ShapeContainer{static_cast<py::ssize_t>(values.size())});
    auto **data = static_cast<PyObject **>(arr.mutable_data());
    for (std::size_t k = 0; k < values.size(); ++k) {
        PyObject *old = data[k];  // numpy fills a new object array with None
        data[k] = values[k].inc_ref().ptr();
        Py_XDECREF(old);
    }
    return std::move(arr);
}

py::object TableColumn::for_plotly() const {
    const std::size_t n = values_.size();
    if (all_numbers_ && any_number_ && !int_overflow_) {
        if (float_column()) {
            py::array_t<double> arr(static_cast<py::ssize_t>(n));
            double *data = arr.mutable_data();
            for (std::size_t k = 0; k < n; ++k) {
                PyObject *obj = values_[k].ptr();
                if (obj == Py_None) {
                    data[k] = std::numeric_limits<double>::quiet_NaN();
                } else if (PyFloat_Check(obj)) {
                    data[k] = PyFloat_AS_DOUBLE(obj);
                } else {
                    data[k] = PyLong_AsDouble(obj);
                    if (data[k] == -1.0 && PyErr_Occurred()) throw py::error_already_set();
                }
            }
            return std::move(arr);
        }
        py::array_t<std::int64_t> arr(static_cast<py::ssize_t>(n));
        std::int64_t *data = arr.mutable_data();
        for (std::size_t k = 0; k < n; ++k) data[k] = PyLong_AsLongLong(values_[k].ptr());
        return std::move(arr);
    }
    if (all_texts_ && any_text_) {
        py::object nan = py::float_(std::numeric_limits<double>::quiet_NaN());
        std::vector<py::object> texts;
        texts.reserve(n);
        for (const py::object &value : values_) texts.push_back(value.is_none() ? nan : value);
        return object_array(texts);
    }
    // Any other mix: let pandas decide, as the table does.
    py::list column(n);
    for (std::size_t k = 0; k < n; ++k) PyList_SET_ITEM(column.ptr(), k, values_[k].inc_ref().ptr());
    py::dict table;
    table[name_] = column;
    return home().global("_pdDataFrame")(table)[py::str(name_)];
}

py::list TableColumn::as_list() const {
    py::list out(values_.size());
    for (std::size_t k = 0; k < values_.size(); ++k) PyList_SET_ITEM(out.ptr(), k, values_[k].inc_ref().ptr());
    return out;
}

py::tuple TableColumn::as_tuple() const {
    if (!float_column()) return py::tuple(for_plotly());
    const std::size_t n = values_.size();
    py::tuple out(n);
    for (std::size_t k = 0; k < n; ++k) {
        PyObject *obj = values_[k].ptr();
        py::object value;
        if (PyFloat_CheckExact(obj)) {
            value = values_[k];
        } else if (obj == Py_None) {
            value = py::float_(std::numeric_limits<double>::quiet_NaN());
        } else {
            double number = PyFloat_Check(obj) ? PyFloat_AS_DOUBLE(obj) : PyLong_AsDouble(obj);
            if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            value = py::float_(number);
        }
        PyTuple_SET_ITEM(out.ptr(), k, value.release().ptr());
    }
    return out;
}

}  // namespace glyphcore::plotkit
