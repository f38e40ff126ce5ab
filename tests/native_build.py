"""Compiles small C++ check programs against the package's plain C++ code,
so that code can be tested without the interpreter in between."""
import os
import subprocess

from conftest import REPO


def build_check(tmp_dir, main_source, *sources):
    exe = os.path.join(str(tmp_dir), os.path.splitext(os.path.basename(main_source))[0])
    cmd = ["g++", "-std=c++17", "-O1", "-I", REPO, "-o", exe, main_source]
    cmd += [os.path.join(REPO, s) for s in sources]
    subprocess.run(cmd, check=True)
    return exe
