#include "glyphcore/readers/eigen_solve.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "common/catch_all.hpp"
#include "common/eigen_value.hpp"
#include "common/stderr_tap.hpp"

namespace glyphcore::readers {

namespace {

// Free degrees of freedom up to which the dense solver takes about a second.
constexpr long kDenseLimit = 500;

// The size of the search space OpenSees gives ARPACK for k modes; the solve
// breaks down unless the mass matrix has at least that rank.
long search_space(long k) { return std::min(k + 8, 2 * k); }

struct DofCount {
    long mass = 0;  // a lower bound of the mass matrix's rank
    long free = 0;  // an upper bound of the number of equations
    bool read = false;
};

// Walks the nodes: every degree of freedom that is not fixed counts as free;
// one that also carries a nodal mass, on a node no multi-point constraint
// ties, counts toward the mass matrix's rank (element masses and the masses
// a retained node takes over only add to it). Stops once both `enough` masses
// and `enough_free` free degrees of freedom are found. A query the
// interpreter refuses leaves the count unread.
DofCount count_dofs(ModelSource &source, long enough, long enough_free) {
    DofCount c;
    c.read = qv::run_catching_exception([&] {
        py::object tags = source.getNodeTags();
        py::set fixed(source.attr("getFixedNodes")());
        py::set tied(source.attr("getConstrainedNodes")());
        py::object fixed_dofs = source.attr("getFixedDOFs");
        py::object node_mass = source.attr("nodeMass");
        std::vector<double> masses;
        std::vector<char> held;
        for (py::handle tag : tags) {
            masses.clear();
            for (py::handle m : node_mass(tag)) {
                double v = PyFloat_AsDouble(m.ptr());
                if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
                masses.push_back(v);
            }
            held.assign(masses.size(), 0);
            if (fixed.contains(tag)) {
                for (py::handle dof : fixed_dofs(tag)) {
                    long d = PyLong_AsLong(dof.ptr());
                    if (d == -1 && PyErr_Occurred()) throw py::error_already_set();
                    if (d >= 1 && d <= static_cast<long>(held.size())) held[d - 1] = 1;
                }
            }
            bool is_tied = tied.contains(tag);
            for (std::size_t k = 0; k < masses.size(); ++k) {
                if (held[k]) continue;
                ++c.free;
                if (!is_tied && masses[k] != 0) ++c.mass;
            }
            if (c.mass >= enough && c.free >= enough_free) return;
        }
    });
    return c;
}

bool has_room(const DofCount &c, long modes) { return c.read && c.mass >= search_space(modes); }

// The first `mode` values of a solve's answer; the answer itself when it has
// no more.
py::object first_values(const py::object &answer, long mode) {
    if (py::len(answer) <= static_cast<std::size_t>(mode)) return answer;
    return answer[py::slice(0, mode, 1)];
}

// Every value the solve answered is a real solve's eigenvalue (values that
// are no numbers are left to the caller's own rules).
bool all_solved(const py::object &values) {
    if (py::len(values) == 0) return true;
    for (py::handle v : values)
        if (qv::eigenvalue_kind(v) == qv::EigenValueKind::failed) return false;
    return true;
}

// A mode number the interpreter's strategy works with: a plain int from 1 up.
long plain_mode(py::handle mode) {
    if (!PyLong_CheckExact(mode.ptr())) return 0;
    int overflow = 0;
    long n = PyLong_AsLongAndOverflow(mode.ptr(), &overflow);
    if (overflow || n < 1 || n > INT_MAX / 2) {
        PyErr_Clear();
        return 0;
    }
    return n;
}

// What the interpreter says of an eigen analysis it refuses to run: on a
// model without analysis objects, every one after the first.
const char *const kRefused = "no EigenSOE has been set";

// A failed eigen solve leaves OpenSees' iterative solver in a state in
// which the next eigen analysis crashes the process. One eigen call with the
// symmetric band solver replaces it: that solver takes standard problems
// only, so it refuses the model's generalised one once the matrices are
// assembled, without solving anything, and the eigen analysis after it
// builds a fresh iterative solver. Its console lines (one per element with
// a consistent mass matrix) answer nothing the user asked and are dropped.
void replace_failed_solver(ModelSource &source) {
    if (!source.is_interpreter()) return;
    qv::StderrTap quiet;
    qv::run_catching_exception([&] { source.eigenSymmBand(py::int_(1)); });
}

// One eigen query: its answer (cut to the first `mode` values, when `mode`
// is not 0) and whether it is a real solve's. A solve that raised or
// answered a value no real solve gives has its solver replaced before this
// returns; an eigen analysis the interpreter refused to run broke nothing,
// and the refusal stands (`was_refused`, when given, tells which it was).
template <class Query>
EigenAnswer solve(ModelSource &source, Query query, long mode, bool *was_refused = nullptr) {
    py::object answer;
    std::optional<qv::StderrTap> tap;
    if (source.is_interpreter()) tap.emplace(kRefused);
    bool ran = qv::run_catching_exception([&] { answer = query(); });
    bool refused = tap && tap->saw();
    tap.reset();
    if (was_refused) *was_refused = refused;
    if (!ran) {
        if (!refused) replace_failed_solver(source);
        return {EigenAnswer::raised, {}};
    }
    if (mode == 0) {
        if (!last_eigenvalue_failed(answer)) return {EigenAnswer::solved, answer};
    } else {
        py::object values = first_values(answer, mode);
        if (all_solved(values)) return {EigenAnswer::solved, values};
    }
    replace_failed_solver(source);
    return {EigenAnswer::failed, {}};
}

}  // namespace

bool last_eigenvalue_failed(const py::object &values) {
    bool failed = false;
    qv::run_catching_exception([&] {
        if (py::len(values) != 0)
            failed = qv::eigenvalue_kind(values[py::int_(-1)]) == qv::EigenValueKind::failed;
    });
    return failed;
}

EigenAnswer solve_mode(ModelSource &source, py::handle mode) {
    long n = source.is_interpreter() ? plain_mode(mode) : 0;
    if (n == 0) {
        // The one query, as the user model object (or an odd mode number) has it.
        return solve(source, [&] { return source.eigen(mode); }, 0);
    }
    // ARPACK finds fewer modes than equations only; the interpreter is not
    // asked for mode n unless the free degrees of freedom are more than n.
    DofCount dofs = count_dofs(source, 0, n == 1 ? 3 : n + 1);
    if (dofs.read && dofs.free <= n) return {EigenAnswer::raised, {}};
    long asked = n;  // the most modes a failed solve asked for
    if (n == 1 && dofs.read && dofs.free > 2) {
        bool refused = false;
        EigenAnswer pair = solve(source, [&] { return source.eigen(py::int_(2)); }, 1, &refused);
        if (pair.kind == EigenAnswer::solved || refused) return pair;
        asked = 2;
    }
    EigenAnswer answer = solve(source, [&] { return source.eigen(mode); }, n);
    if (answer.kind != EigenAnswer::failed) return answer;

    // Once more, in a way that does not depend on the search that failed.
    dofs = count_dofs(source, LONG_MAX, LONG_MAX);
    if (dofs.read && dofs.free <= kDenseLimit) {
        answer = solve(source, [&] { return source.eigenDense(mode); }, n);
    } else if (has_room(dofs, asked + 1)) {
        answer = solve(source, [&] { return source.eigen(py::int_(asked + 1)); }, n);
    }
    if (answer.kind == EigenAnswer::solved) return answer;
    return {EigenAnswer::failed, {}};
}

}  // namespace glyphcore::readers
