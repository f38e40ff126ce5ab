/*
 * Collects one column of values, keeping exact floats and missing values as raw doubles until a
 * value of any other kind arrives, then switching to Python objects for good. Each add updates
 * flags (all numbers, all texts, any float, any None, int overflow) that for_plotly and as_tuple
 * read later to choose what they return: a float64 array, an int64 array, an object array of
 * texts, or a pandas column. A missing value among the doubles is one fixed bit pattern, told
 * apart from ordinary NaNs by comparing bits.
 */
#include "glyphcore/plotkit/table_column.hpp"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>

#include "glyphcore/glyphcore.hpp"

namespace glyphcore::plotkit {

namespace {

constexpr std::uint64_t kMissingBits = 0x7ff8dead0000beefULL;

// memcpy turns the bit pattern into a double without breaking aliasing rules.
double missing_mark() {
    double value;
    std::memcpy(&value, &kMissingBits, sizeof value);
    return value;
}

// Whether an exact int fits in 64 bits.
bool fits_int64(PyObject *obj) {
#if PY_VERSION_HEX < 0x030C0000
    // Two digits hold at most 60 bits.
    if (std::abs(Py_SIZE(obj)) <= 2) return true;
#endif
    // The returned value is ignored; only the overflow flag matters, and it is set for any value
    // outside the long long range.
    int overflow = 0;
    PyLong_AsLongLongAndOverflow(obj, &overflow);
    return !overflow;
}

// A missing entry comes back as None, and any other entry as a new float.
py::object entry_object(double value, bool missing) { return missing ? py::none() : py::object(py::float_(value)); }

}  // namespace

bool TableColumn::is_missing(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Exact bit comparison means a NaN added by the caller, such as float('nan'), is never taken
    // for a missing value.
    return bits == kMissingBits;
}

// An exact float whose value the doubles can hold apart from the mark.
bool TableColumn::is_float_value(PyObject *obj, double &value) {
    if (!PyFloat_CheckExact(obj)) return false;
    value = PyFloat_AS_DOUBLE(obj);
    // A float that happens to carry the mark's bits is refused, so it goes to the object path and
    // is never later read back as None.
    return !is_missing(value);
}

void TableColumn::reserve(std::size_t n) {
    // The reservation is kept so that keep_objects can size values_ for it after a switch.
    reserved_ = n;
    if (doubles_only_)
        doubles_.reserve(n);
    else
        values_.reserve(n);
}

void TableColumn::keep_objects() {
    if (!doubles_only_) return;
    values_.reserve(std::max(reserved_, doubles_.size()));
    // Each double becomes its object again, with marks becoming None, so the order and the count
    // are kept.
    for (double value : doubles_) values_.push_back(entry_object(value, is_missing(value)));
    doubles_only_ = false;
    // Swapping with an empty vector frees the doubles' storage, which clear() would keep.
    std::vector<double>().swap(doubles_);
}

std::vector<py::object> TableColumn::objects() const {
    // Returns a copy of the vector, with each object's reference count raised.
    if (!doubles_only_) return values_;
    std::vector<py::object> out;
    out.reserve(doubles_.size());
    for (double value : doubles_) out.push_back(entry_object(value, is_missing(value)));
    return out;
}

py::object TableColumn::at(std::size_t k) const {
    if (doubles_only_) return entry_object(doubles_[k], is_missing(doubles_[k]));
    return values_[k];
}

void TableColumn::add(py::handle value) {
    PyObject *obj = value.ptr();
    if (obj == Py_None) {
        add_none();
        return;
    }
    double number;
    // A float subclass, an int or a str fails this test and moves the column to objects below.
    if (doubles_only_ && is_float_value(obj, number)) {
        doubles_.push_back(number);
        any_number_ = any_float_ = true;
        all_texts_ = false;
        return;
    }
    keep_objects();
    values_.push_back(py::reinterpret_borrow<py::object>(value));
    if (PyFloat_Check(obj)) {
        any_number_ = any_float_ = true;
        all_texts_ = false;
    } else if (PyLong_CheckExact(obj)) {
        any_number_ = true;
        all_texts_ = false;
        // An int beyond 64 bits keeps the column out of both numeric arrays in for_plotly.
        if (!fits_int64(obj)) int_overflow_ = true;
    } else if (PyUnicode_CheckExact(obj)) {
        any_text_ = true;
        all_numbers_ = false;
    } else {
        // True and False land here, because PyLong_CheckExact rejects bool, and so do str
        // subclasses: either one sends the column to the pandas path.
        all_numbers_ = all_texts_ = false;
    }
}

void TableColumn::add_none() {
    if (doubles_only_)
        doubles_.push_back(missing_mark());
    else
        values_.push_back(py::none());
    // any_none_ makes a column of ints a float column, so [1, None] comes out as [1.0, NaN].
    any_none_ = true;
}

void TableColumn::add_float(double value) {
    if (doubles_only_ && !is_missing(value)) {
        doubles_.push_back(value);
    } else {
        keep_objects();
        values_.push_back(py::float_(value));
    }
    any_number_ = any_float_ = true;
    all_texts_ = false;
}

void TableColumn::add_int(long long value) {
    // Ints are never held as doubles, so the first int switches the column to objects.
    keep_objects();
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
    // For example, doubles [1.5, mark, 2.0] give the array [1.5, NaN, 2.0]. A column of only
    // Nones, or an empty column, has no number and goes on to the object paths.
    if (doubles_only_ && any_number_) {
        // Exact floats and missing values: a float column.
        py::array_t<double> arr(static_cast<py::ssize_t>(doubles_.size()));
        double *data = arr.mutable_data();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (std::size_t k = 0; k < doubles_.size(); ++k) data[k] = is_missing(doubles_[k]) ? nan : doubles_[k];
        return std::move(arr);
    }
    // Doubles that reach this point are only marks, so they are turned into None objects for the
    // general paths.
    const std::vector<py::object> held = doubles_only_ ? objects() : std::vector<py::object>();
    const std::vector<py::object> &values = doubles_only_ ? held : values_;
    const std::size_t n = values.size();
    // Exact ints with no None and no float, such as [1, 2, 3], skip the float branch and become an
    // int64 array.
    if (all_numbers_ && any_number_ && !int_overflow_) {
        if (float_column()) {
            py::array_t<double> arr(static_cast<py::ssize_t>(n));
            double *data = arr.mutable_data();
            for (std::size_t k = 0; k < n; ++k) {
                PyObject *obj = values[k].ptr();
                if (obj == Py_None) {
                    data[k] = std::numeric_limits<double>::quiet_NaN();
                } else if (PyFloat_Check(obj)) {
                    data[k] = PyFloat_AS_DOUBLE(obj);
                } else {
                    data[k] = PyLong_AsDouble(obj);
                    // A result of -1.0 is ambiguous, so the error indicator decides whether the
                    // conversion failed.
                    if (data[k] == -1.0 && PyErr_Occurred()) throw py::error_already_set();
                }
            }
            return std::move(arr);
        }
        py::array_t<std::int64_t> arr(static_cast<py::ssize_t>(n));
        std::int64_t *data = arr.mutable_data();
        // The flags ensure each entry here is an exact int that fits in 64 bits.
        for (std::size_t k = 0; k < n; ++k) data[k] = PyLong_AsLongLong(values[k].ptr());
        return std::move(arr);
    }
    if (all_texts_ && any_text_) {
        py::object nan = py::float_(std::numeric_limits<double>::quiet_NaN());
        std::vector<py::object> texts;
        texts.reserve(n);
        // Every None shares the one NaN float object.
        for (const py::object &value : values) texts.push_back(value.is_none() ? nan : value);
        return object_array(texts);
    }
    // Any other mix: let pandas decide, as the table does.
    py::list column(n);
    // PyList_SET_ITEM steals a reference, so each entry is increfed first.
    for (std::size_t k = 0; k < n; ++k) PyList_SET_ITEM(column.ptr(), k, values[k].inc_ref().ptr());
    py::dict table;
    // name_ is only the pointer passed to the constructor, so that string must outlive the column.
    table[name_] = column;
    return home().global("_pdDataFrame")(table)[py::str(name_)];
}

py::list TableColumn::as_list() const {
    const std::size_t n = size();
    py::list out(n);
    // release hands at()'s new reference to the list, which steals it.
    for (std::size_t k = 0; k < n; ++k) PyList_SET_ITEM(out.ptr(), k, at(k).release().ptr());
    return out;
}

py::tuple TableColumn::as_tuple() const {
    // Any column that is not a float column is iterated through the object for_plotly returns.
    if (!float_column()) return py::tuple(for_plotly());
    const std::size_t n = size();
    py::tuple out(n);
    for (std::size_t k = 0; k < n; ++k) {
        py::object value;
        if (doubles_only_) {
            value = py::float_(is_missing(doubles_[k]) ? std::numeric_limits<double>::quiet_NaN() : doubles_[k]);
        } else {
            PyObject *obj = values_[k].ptr();
            if (PyFloat_CheckExact(obj)) {
                // An exact float is kept as the very same object. Float subclasses and ints below
                // are turned into plain floats.
                value = values_[k];
            } else if (obj == Py_None) {
                value = py::float_(std::numeric_limits<double>::quiet_NaN());
            } else {
                double number = PyFloat_Check(obj) ? PyFloat_AS_DOUBLE(obj) : PyLong_AsDouble(obj);
                if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
                value = py::float_(number);
            }
        }
        PyTuple_SET_ITEM(out.ptr(), k, value.release().ptr());
    }
    return out;
}

}  // namespace glyphcore::plotkit
