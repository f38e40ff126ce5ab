// One column of a drawing's point table. The drawings collect per-point
// values (coordinates, colours, sizes, labels, hover texts, None at the
// separator points) and hand each column to plotly as the pandas table column
// would reach it: numbers with a missing value or a float as a float64 array
// (None becomes NaN, which breaks a line there), integers alone as an int64
// array, texts as an object array (None becomes NaN), and any other mix as the
// pandas column itself, made through the module's `_pdDataFrame`.
//
// A column of exact floats and missing values, the coordinates of most
// drawings, is kept as doubles; it moves to objects at its first value of
// any other kind.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

namespace glyphcore::plotkit {

namespace py = pybind11;

class TableColumn {
public:
    explicit TableColumn(const char *name) : name_(name) {}

    void reserve(std::size_t n);
    void add(py::handle value);  // None stands for a missing value
    void add_none();
    void add_float(double value);
    void add_int(long long value);

    std::size_t size() const { return doubles_only_ ? doubles_.size() : values_.size(); }
    bool empty() const { return size() == 0; }
    // The k-th entry as it was added (None at a missing value; an equal float
    // for a float).
    py::object at(std::size_t k) const;

    // The column as plotly receives it from the table.
    py::object for_plotly() const;

    // tuple(column): the column's entries one by one (floats for a float
    // column, None turned into NaN).
    py::tuple as_tuple() const;

    // list(entries): the entries as they were added, None included.
    py::list as_list() const;

private:
    // A NaN whose bits mark a missing value among the doubles.
    static bool is_missing(double value);
    static bool is_float_value(PyObject *obj, double &value);
    void keep_objects();  // leaves the doubles for objects
    std::vector<py::object> objects() const;
    bool float_column() const { return all_numbers_ && any_number_ && !int_overflow_ && (any_none_ || any_float_); }

    const char *name_;
    bool doubles_only_ = true;
    std::vector<double> doubles_;  // while doubles_only_
    std::vector<py::object> values_;
    std::size_t reserved_ = 0;
    bool all_numbers_ = true;  // exact ints, floats (subclasses too) and None
    bool any_number_ = false;
    bool any_float_ = false;
    bool any_none_ = false;
    bool int_overflow_ = false;
    bool all_texts_ = true;  // exact str and None
    bool any_text_ = false;
};

// A float64 array of these values.
py::object float_array(const std::vector<double> &values);

// An object array holding these objects.
py::object object_array(const std::vector<py::object> &values);

}  // namespace glyphcore::plotkit
