// Numbers of the model dictionary in the overlays' arithmetic, computed as
// the interpreter computes them. An exact float (and an exact int that a
// double holds exactly, when it meets a float) is worked on as a plain
// double: the interpreter's float arithmetic is IEEE double arithmetic, and
// the module is built without fused multiply-adds. Everything else (two
// ints, other number types, a division by zero) goes through the
// interpreter's number protocol, with its results and its errors.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace glyphcore::overlays {

namespace py = pybind11;

class Number {
public:
    Number() = default;
    explicit Number(double value) : kind_(Kind::Float), value_(value) {}

    // The value as it stands in the dictionary.
    static Number of(py::handle value);

    bool is_float() const { return kind_ == Kind::Float; }
    double value() const { return value_; }  // is_float() only

    // The interpreter's object: the one read, or a float of the value.
    py::object object() const;

    friend Number operator+(const Number &a, const Number &b);
    friend Number operator-(const Number &a, const Number &b);
    friend Number operator*(const Number &a, const Number &b);
    friend Number operator/(const Number &a, const Number &b);  // true division

    // a == 0
    bool is_zero() const;

private:
    enum class Kind { Float, Int, Other };

    // Both operands as doubles, when the interpreter would compute in floats
    // and could not fail.
    static bool as_floats(const Number &a, const Number &b);

    Kind kind_ = Kind::Other;
    double value_ = 0.0;  // Float, and Int (exactly)
    py::object object_;   // the object read (Int and Other)
};

// str(value), appended to `out`.
void append_text(std::string &out, const Number &value);

// The items of a sequence (iterated as a for loop does) as numbers.
std::vector<Number> numbers_of(py::handle sequence);

// sum(values), the builtin.
Number sum_of(const std::vector<Number> &values);

// max(values), the builtin, for a non-empty list.
Number max_of(const std::vector<Number> &values);

}  // namespace glyphcore::overlays
