// The eigenvalues of one mode from the model source, and whether they come
// from a real solve.
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/readers/model_source.hpp"

namespace glyphcore::readers {

namespace py = pybind11;

struct EigenAnswer {
    enum Kind {
        raised,  // the source's eigen query raised an Exception
        failed,  // every solve tried answered eigenvalues no real solve returns
        solved,
    } kind;
    // The eigenvalue list whose last value is the mode's (solved only): the
    // source's answer itself when it was asked for exactly `mode` modes.
    py::object values;
};

// The last value of an eigenvalue list is a number that no real solve
// returns (an answer that is no list of numbers is left to the caller's own
// rules).
bool last_eigenvalue_failed(const py::object &values);

// One mode's eigenvalues; the eigenvectors the source hands out afterwards
// belong to the same solve.
//
// A user model object answers its one eigen(mode) query. The OpenSees
// interpreter is asked for eigen(mode), except that mode 1 is asked for with
// two modes first whenever the free degrees of freedom allow two: its eigen
// solver (ARPACK, with a search space of twice the modes asked) converges
// slowly for a single mode, and not at all when the first two modes are
// equal. When that pair fails, mode 1 is asked alone, or, on a small model
// (up to 500 free degrees of freedom) where the pair raised, from the dense
// solver. A solve that raises is tried once more on a small model, with the
// dense solver; one whose answer no real solve returns is tried once more
// too: on a small model with the dense solver, else with one more mode when
// the nodal masses surely leave room. None of these second tries is made
// where the system of equations holds more equations than the model has
// independent degrees of freedom (a penalty or Lagrange constraint handler):
// the dense solver there answers the penalties' eigenvalues or ends the
// process. The iterative solver is never asked for as many modes as the
// model has free degrees of freedom (the dense one is, on a small model),
// and every solve that fails has the interpreter's eigen solver replaced
// before the next eigen analysis, which would otherwise crash it. The
// console gets the lines of the solve whose answer is returned, or of one
// failed solve when none is (of the dense solver's lines on values it could
// not determine, only the mode's); should OpenSees end the process during
// a solve, every line held back until then reaches the C stream stderr.
EigenAnswer solve_mode(ModelSource &source, py::handle mode);

}  // namespace glyphcore::readers
