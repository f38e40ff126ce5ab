/*
 * Works out the period of the last eigenvalue read and builds the mode-shape title that carries
 * it. Each refusal prints one line and returns a null object, which the caller tests before
 * drawing anything.
 */
#include "common/console.hpp"
#include "common/eigen_value.hpp"
#include "common/py_compare.hpp"
#include "common/py_text.hpp"
#include "figures/tremorview/tremorview.hpp"

namespace tremorview {

py::object mode_period(const qv::ModuleHome &home, const py::object &eigenvalues) {
    // An empty list returns here, before the index -1 below, which would raise on it.
    if (py::len(eigenvalues) == 0) {
        qv::print("No mode shape is drawn: no eigenvalue was read");
        return py::object();
    }
    py::object last = eigenvalues[py::int_(-1)];
    // `not last > 0` also refuses a NaN, which has no period either.
    if (!qv::py_compare(last, py::int_(0), Py_GT)) {
        qv::print("No mode shape is drawn: the eigenvalue " + qv::str_of(last) + " is not positive");
        return py::object();
    }
    // The kind test runs only after the positivity test has passed.
    if (qv::eigenvalue_kind(last) == qv::EigenValueKind::failed) {
        qv::print("No mode shape is drawn: the eigenvalue " + qv::str_of(last) + " comes from a failed eigen solve");
        return py::object();
    }
    // With None as the modulus this is the interpreter's `last ** 0.5`, and a null result means it
    // raised. For example, last = 4.0 gives frequency 2.0 and a period of 2 * pi / 2 ≈ 3.1416.
    py::object frequency = py::reinterpret_steal<py::object>(PyNumber_Power(last.ptr(), py::float_(0.5).ptr(), Py_None));
    if (!frequency) throw py::error_already_set();
    return py::int_(2) * home.global("_math").attr("pi") / frequency;
}

py::object mode_shape_title(const py::object &anchored_title, const py::object &mode_number,
                            const py::object &period, const py::object &round_digit) {
    // The built-in round keeps the interpreter's rounding, so a period of 0.62832 with round_digit
    // 3 gives a title that ends in "Tn=0.628 Sec".
    py::object rounded = py::module_::import("builtins").attr("round")(period, round_digit);
    return anchored_title + py::str("<br> Mode Number ") + py::str(mode_number) + py::str("<br> Tn=") +
           py::str(rounded) + py::str(" Sec");
}

}  // namespace tremorview
