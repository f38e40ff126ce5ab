"""Mode-shape figures drawn in child processes, for the eigen cases that
can leave openseespy's interpreter in a state whose next eigen analysis
ends the process, and what the tests read back from them."""
import math
import os
import textwrap

from conftest import REPO, run_python

EIGEN_FAILED = "EigenValues Results Error for Entered mode Number ({})!"
REPLACE = ("-symmBandLapack", 1)

CHILD_HEAD = f"""
    import math, os, re, sys, time
    sys.path.insert(0, {os.path.join(REPO, "tests")!r})
    import reader_models as rm
    from quorvane import _Glyphcore as G
    from quorvane import Tremorview as T

    def title(name):
        with open(name + ".html") as page:
            return re.search(r"Mode Number (\\d+)\\S* Tn=([0-9.]+) Sec", page.read()).groups()
"""


def child(code, cwd, check=True):
    return run_python(textwrap.dedent(CHILD_HEAD) + textwrap.dedent(code), cwd=str(cwd), check=check)


def first_of_two(model):
    """eigen(2)[0] of the model, solved in a process of its own."""
    return float(child(f"print(repr(rm.{model}.eigen(2)[0]))", os.getcwd()).stdout.split()[-1])


# Lines of an iterative solve that failed and was retried, of the call that
# replaces its solver, or of the package's own choice of solver: none
# reaches the console.
RETRIED_SOLVE_LINES = ("ArpackSolver", "Arnoldi", "failed to do eigen analysis", "EigenSOE failed", "VERY SLOW",
                       "only does standard problem")
# ... and the dense solve's word on a mode it gives no value for, which
# reaches the console only when nothing is drawn.
FAILED_SOLVE_LINES = RETRIED_SOLVE_LINES + ("numerically undetermined",)


def titled(mode, eigenvalue):
    """The figure title's mode number and period, as `title` reads them."""
    return str((str(mode), str(round(2 * math.pi / math.sqrt(eigenvalue), 4))))


def dense(model, mode):
    """The mode's eigenvalue from the dense solver, in a process of its own."""
    code = f"print(repr(rm.{model}.eigen('-fullGenLapack', {mode})[{mode} - 1]))"
    return float(child(code, os.getcwd()).stdout.split()[-1])
