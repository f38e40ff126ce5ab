// The animation module: its home, and the registration of its functions in
// the order the module defines them.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"

namespace reelview {

namespace py = pybind11;

const qv::ModuleHome &home();
qv::ModuleHome &mutable_home();

void register_frame_animation(py::module_ &m);  // PlotAnime
void register_recorder(py::module_ &m);         // RecorderReset, Record and the readers
void register_gif_animation(py::module_ &m);    // PlotAnimeGif

}  // namespace reelview
