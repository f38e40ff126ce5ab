"""Compiles small C++ check programs against the package's plain C++ code,
so that code can be tested without the interpreter in between."""
import os
import struct
import subprocess

from conftest import REPO


def build_check(tmp_dir, main_source, *sources):
    exe = os.path.join(str(tmp_dir), os.path.splitext(os.path.basename(main_source))[0])
    cmd = ["g++", "-std=c++17", "-O1", "-I", REPO, "-o", exe, main_source]
    cmd += [os.path.join(REPO, s) for s in sources]
    subprocess.run(cmd, check=True)
    return exe


def line_runner(exe):
    """A function that sends lines to the check program and returns the
    lines it answers."""

    def run(lines):
        out = subprocess.run([exe], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
        return out.stdout.splitlines()

    return run


def double_bits(x):
    """The 64-bit pattern of a float, in hexadecimal, as the check programs read and write it."""
    return "%016x" % struct.unpack("<Q", struct.pack("<d", x))[0]


def build_module(tmp_dir, name, main_source, *sources):
    """Compiles an extension module from `main_source` and the package's
    `sources` and imports it."""
    import importlib.util
    import sysconfig

    import pybind11

    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    path = os.path.join(str(tmp_dir), name + suffix)
    cmd = ["g++", "-std=c++17", "-O1", "-shared", "-fPIC", "-fvisibility=hidden", "-I", REPO,
           "-I", pybind11.get_include(), "-I", sysconfig.get_paths()["include"], "-o", path, main_source]
    cmd += [os.path.join(REPO, s) for s in sources]
    subprocess.run(cmd, check=True)
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module
