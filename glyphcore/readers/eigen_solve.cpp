#include "glyphcore/readers/eigen_solve.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "common/catch_all.hpp"
#include "common/eigen_value.hpp"
#include "common/py_access.hpp"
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
    long tied = 0;  // free ones a multi-point constraint ties to another node's
    bool read = false;

    // The equations a handler that keeps no constraint as an equation of
    // its own leaves at most: the free degrees of freedom less the tied ones.
    long independent() const { return free - tied; }
};

// Walks the nodes: every degree of freedom that is not fixed counts as free;
// one that also carries a nodal mass, on a node no multi-point constraint
// ties, counts toward the mass matrix's rank (element masses and the masses
// a retained node takes over only add to it); one of those free ones that a
// multi-point constraint names counts as tied. Stops once both `enough`
// masses and `enough_free` independent ones are found. A query the
// interpreter refuses leaves the count unread.
DofCount count_dofs(ModelSource &source, long enough, long enough_free) {
    DofCount c;
    c.read = qv::run_catching_exception([&] {
        py::object tags = source.getNodeTags();
        py::set fixed(source.attr("getFixedNodes")());
        py::set tied(source.attr("getConstrainedNodes")());
        py::object fixed_dofs = source.attr("getFixedDOFs");
        py::object tied_dofs = source.attr("getConstrainedDOFs");
        py::object node_mass = source.attr("nodeMass");
        std::vector<double> masses;
        std::vector<char> held, bound;
        // Marks the degrees of freedom `dofs` (numbered from 1) in `marks`.
        auto mark = [](const py::object &dofs, std::vector<char> &marks) {
            for (py::handle dof : dofs) {
                long d = PyLong_AsLong(dof.ptr());
                if (d == -1 && PyErr_Occurred()) throw py::error_already_set();
                if (d >= 1 && d <= static_cast<long>(marks.size())) marks[d - 1] = 1;
            }
        };
        for (py::handle tag : tags) {
            masses.clear();
            for (py::handle m : node_mass(tag)) {
                double v = PyFloat_AsDouble(m.ptr());
                if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
                masses.push_back(v);
            }
            held.assign(masses.size(), 0);
            bound.assign(masses.size(), 0);
            if (fixed.contains(tag)) mark(fixed_dofs(tag), held);
            bool is_tied = tied.contains(tag);
            if (is_tied) mark(tied_dofs(tag), bound);
            for (std::size_t k = 0; k < masses.size(); ++k) {
                if (held[k]) continue;
                ++c.free;
                if (bound[k]) ++c.tied;
                if (!is_tied && masses[k] != 0) ++c.mass;
            }
            if (c.mass >= enough && c.independent() >= enough_free) return;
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

// The number of equations of the interpreter's system as the last analysis
// or eigen call built it; 0 while none has (or the interpreter cannot tell:
// it says "no system is set" without analysis objects).
long equation_count(ModelSource &source) {
    long count = 0;
    qv::StderrTap quiet;
    qv::run_catching_exception([&] {
        py::object size = source.attr("systemSize")();
        long v = PyLong_AsLong(size.ptr());
        if (v == -1 && PyErr_Occurred()) throw py::error_already_set();
        count = std::max(v, 0L);
    });
    return count;
}

// Whether the system keeps equations besides those of the independent
// degrees of freedom: a penalty handler keeps the fixed ones, and the tied
// ones with a penalty of their own (the Penalty handler, and the Auto one
// for multi-point constraints); a Lagrange handler adds a multiplier per
// constraint. The dense solver then answers the penalties' own eigenvalues
// (1.0, one per penalised degree of freedom), or, under a Lagrange
// handler, ends the process handing a multiplier its eigenvector. (The
// Plain handler leaves the tied ones in as well: it ignores the
// constraints, and no solve of such a model is right.)
bool keeps_constraints(long equations, const DofCount &dofs) { return equations > dofs.independent(); }

// What the dense solver says of itself on every call: a warning about the
// choice of solver, which is the package's own when it asks for that solver.
const char *const kDenseWarning = "eigen solver is VERY SLOW";
// ... and about a value it could not determine, after "the eigenvalue k".
const char *const kUndetermined = " is numerically undetermined or infinite";

// The eigen queries of one mode, one after another. Each query's console
// lines are held back: the console gets the lines of the solve whose answer
// is drawn, or, when none is, of the last failed solve that had something
// to say, so that a retry that works leaves no trace of the attempt before.
class Attempts {
public:
    explicit Attempts(ModelSource &source) : source_(source) {}

    // One eigen query: its answer (cut to the first `mode` values, when
    // `mode` is not 0) and whether it is a real solve's. A solve that raised
    // or answered a value no real solve gives has its solver replaced before
    // this returns; an eigen analysis the interpreter refused to run broke
    // nothing, and the refusal stands (`refused`).
    template <class Query>
    EigenAnswer run(Query query, long mode, bool dense = false) {
        py::object answer;
        py::list lines;
        std::optional<qv::StderrTap> tap;
        if (source_.is_interpreter()) tap.emplace(kRefused);
        bool ran = qv::run_catching_exception([&] { answer = query(); });
        if (tap) {
            refused_ = tap->saw();
            lines = tap->held();
            tap.reset();
        }
        if (dense) lines = undetermined_of_mode_only(without_dense_warning(lines), mode);
        last_ = lines;
        if (!lines.empty()) said_ = lines;
        if (!ran) {
            if (!refused_) replace_failed_solver(source_);
            return {EigenAnswer::raised, {}};
        }
        if (mode == 0) {
            if (!last_eigenvalue_failed(answer)) return {EigenAnswer::solved, answer};
        } else {
            py::object values = first_values(answer, mode);
            if (all_solved(values)) return {EigenAnswer::solved, values};
        }
        replace_failed_solver(source_);
        return {EigenAnswer::failed, {}};
    }

    // The dense solver's solve of the mode.
    EigenAnswer dense(py::handle mode, long n) {
        return run([&] { return source_.eigenDense(mode); }, n, true);
    }

    // Whether the last query was an eigen analysis the interpreter refused.
    bool refused() const { return refused_; }

    // Hands the console its lines and returns `answer`, the mode's.
    EigenAnswer finish(EigenAnswer answer) {
        qv::StderrTap::pass_on(answer.kind == EigenAnswer::solved || refused_ ? last_ : said_);
        return answer;
    }

private:
    // The dense solver's word on every value it could not determine, "the
    // eigenvalue k is numerically undetermined or infinite" for k up to the
    // mode asked, is kept for the mode `mode` only. The interpreter writes a
    // line in pieces: the lines are put together before they are read.
    static py::list undetermined_of_mode_only(const py::list &texts, long mode) {
        py::str any(kUndetermined);
        py::str own("the eigenvalue " + std::to_string(mode) + kUndetermined);
        py::list kept;
        for (py::handle line : qv::StderrTap::whole_lines(texts))
            if (!qv::contains(line, any) || qv::contains(line, own)) kept.append(line);
        return kept;
    }

    static py::list without_dense_warning(const py::list &lines) {
        py::list kept;
        py::str warning(kDenseWarning);
        for (py::handle text : lines)
            if (!qv::contains(text, warning)) kept.append(text);
        return kept;
    }

    qv::ShownOnExit shown_on_exit_;  // the lines held back, should OpenSees end the process
    ModelSource &source_;
    py::list last_;  // the last query's lines
    py::list said_;  // the lines of the last query that wrote any
    bool refused_ = false;
};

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
    Attempts attempts(source);
    long n = source.is_interpreter() ? plain_mode(mode) : 0;
    if (n == 0) {
        // The one query, as the user model object (or an odd mode number) has it.
        return attempts.finish(attempts.run([&] { return source.eigen(mode); }, 0));
    }
    DofCount dofs = count_dofs(source, 0, std::max(n, kDenseLimit) + 1);
    bool small = dofs.read && dofs.free <= kDenseLimit;
    // The dense solver is asked on a small model whose system, as the solve
    // before built it, keeps no constraint as an equation; elsewhere the
    // failed solve stands.
    auto dense_allowed = [&] { return small && !keeps_constraints(equation_count(source), dofs); };
    // In place of a solve that raised: the dense solve's answer when it is a
    // real one, else the raise.
    auto dense_for_raised = [&] {
        EigenAnswer answer = attempts.dense(mode, n);
        if (answer.kind != EigenAnswer::solved) answer = {EigenAnswer::raised, {}};
        return attempts.finish(answer);
    };
    // ARPACK finds fewer modes than equations only: the interpreter's
    // iterative solver is not asked for mode n unless the free degrees of
    // freedom are more than n. The dense solver finds them all.
    if (dofs.read && dofs.free <= n) {
        if (dofs.free < n || !small) return {EigenAnswer::raised, {}};
        // No solve of the figure's has built the system yet: unless an
        // analysis has, the replacing call builds it, solving nothing.
        if (equation_count(source) == 0) replace_failed_solver(source);
        return dense_allowed() ? dense_for_raised() : attempts.finish({EigenAnswer::raised, {}});
    }
    long asked = n;  // the most modes a failed solve asked for
    if (n == 1 && dofs.read && dofs.free > 2) {
        EigenAnswer pair = attempts.run([&] { return source.eigen(py::int_(2)); }, 1);
        if (pair.kind == EigenAnswer::solved || attempts.refused()) return attempts.finish(pair);
        // On a small model, a raise means too few masses for the pair's
        // search; a single-mode search on what is left after it may give the
        // right value with a wrong shape, the dense solve gives both.
        if (pair.kind == EigenAnswer::raised && dense_allowed()) return dense_for_raised();
        asked = 2;
    }
    EigenAnswer answer = attempts.run([&] { return source.eigen(mode); }, n);
    if (answer.kind == EigenAnswer::solved || attempts.refused()) return attempts.finish(answer);
    if (answer.kind == EigenAnswer::raised) return dense_allowed() ? dense_for_raised() : attempts.finish(answer);

    // Once more, in a way that does not depend on the search that failed;
    // not where the system keeps constraints as equations (each iterative
    // solve of a large model there can take minutes to fail).
    if (small) {
        if (dense_allowed()) answer = attempts.dense(mode, n);
    } else {
        long equations = equation_count(source);
        // The walk goes on until it has counted as many independent degrees
        // of freedom as there are equations, when the masses leave room sooner.
        DofCount room = count_dofs(source, search_space(asked + 1), equations);
        if (has_room(room, asked + 1) && !keeps_constraints(equations, room))
            answer = attempts.run([&] { return source.eigen(py::int_(asked + 1)); }, n);
    }
    if (answer.kind == EigenAnswer::solved) return attempts.finish(answer);
    return attempts.finish({EigenAnswer::failed, {}});
}

}  // namespace glyphcore::readers
