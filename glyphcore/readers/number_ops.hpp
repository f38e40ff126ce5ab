// Arithmetic on the numbers a model source hands out, with the interpreter's
// results (ints stay ints, int with float gives float, errors as it raises
// them): native for exact ints and floats, the interpreter's own operators
// for anything else.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::readers {

namespace py = pybind11;

py::object add(py::handle a, py::handle b);       // a + b
py::object multiply(py::handle a, py::handle b);  // a * b
// a + b * c, with b * c formed first, as the interpreter evaluates it.
py::object add_product(py::handle a, py::handle b, py::handle c);

// int(x * 100000000) / 100000000: x cut toward zero after the eighth
// decimal, always a float.
py::object truncate_to_8_places(py::handle x);

// str(round(x, ndigits)), appended to `out`.
void append_rounded_text(std::string &out, py::handle x, py::handle ndigits);

// math.isnan(x); `isnan` is the math module's function, called for values
// that are neither exact floats nor exact ints.
bool is_nan(py::handle x, py::handle isnan);

}  // namespace glyphcore::readers
