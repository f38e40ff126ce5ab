#include "glyphcore/readers/eigen_solve.hpp"

#include <algorithm>
#include <climits>
#include <vector>

#include "common/catch_all.hpp"
#include "common/eigen_value.hpp"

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
    py::object answer;
    long n = source.is_interpreter() ? plain_mode(mode) : 0;
    if (n == 0) {
        // The one query, as the user model object (or an odd mode number) has it.
        if (!qv::run_catching_exception([&] { answer = source.eigen(mode); })) return {EigenAnswer::raised, {}};
        if (last_eigenvalue_failed(answer)) return {EigenAnswer::failed, {}};
        return {EigenAnswer::solved, answer};
    }
    // ARPACK finds fewer modes than equations only; asking for as many or
    // more fails, and the eigen analysis after it may crash the interpreter.
    // One walk answers both: whether mode n can be asked for at all, and,
    // for mode 1, whether there is room for two modes.
    DofCount dofs = count_dofs(source, n == 1 ? search_space(2) : 0, n + 1);
    if (dofs.read && dofs.free <= n) return {EigenAnswer::raised, {}};
    long asked = n;
    if (n == 1 && has_room(dofs, 2)) asked = 2;
    py::object asked_mode = py::int_(asked);
    if (!qv::run_catching_exception([&] { answer = source.eigen(asked == n ? mode : asked_mode); }))
        return {EigenAnswer::raised, {}};
    py::object values = first_values(answer, n);
    if (all_solved(values)) return {EigenAnswer::solved, values};

    // Once more, in a way that does not depend on the search that failed.
    dofs = count_dofs(source, LONG_MAX, LONG_MAX);
    bool again = qv::run_catching_exception([&] {
        if (dofs.read && dofs.free <= kDenseLimit) {
            answer = source.eigenDense(mode);
        } else if (has_room(dofs, asked + 1)) {
            answer = source.eigen(py::int_(asked + 1));
        } else {
            answer = py::object();
        }
    });
    if (again && answer) {
        values = first_values(answer, n);
        if (all_solved(values)) return {EigenAnswer::solved, values};
    }
    return {EigenAnswer::failed, {}};
}

}  // namespace glyphcore::readers
