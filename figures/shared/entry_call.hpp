// The first and the last steps of a figure entry call: the plotmode checked
// before any work, the logo rewritten, the options read and the tag-to-style
// maps built; at the end the download configuration and the output.
#pragma once

#include <pybind11/pybind11.h>

#include <initializer_list>

#include "common/module_home.hpp"
#include "figures/shared/dressing.hpp"
#include "figures/shared/entry_options.hpp"
#include "figures/shared/style_maps.hpp"

namespace figures {

namespace py = pybind11;

// What the docstring of a static figure says about plotmode.
inline constexpr const char *kStaticPlotmodeHelp =
    "plotmode: 1, 2, 3 make a FigureWidget and 4, 5, 6 a Figure; 1 and 4 show the figure,\n"
    "    2 and 5 draw it in a notebook, 3 and 6 write it as an HTML file (default 3).";

struct EntryCall {
    py::dict options;  // option name -> value, the title anchored
    StyleMaps maps;
};

// Refuses a plotmode outside `allowed` (ValueError, before anything else),
// then `_kl()`, the options of `table` and the tag-to-style maps.
EntryCall begin_entry(const qv::ModuleHome &home, const py::object &plotmode, const py::dict &kwargs,
                      const OptionTable &table, std::initializer_list<int> allowed);

// A new empty figure (a FigureWidget when `widget`, else a Figure) with the
// white plot background, the first call on it.
py::object new_white_figure(const qv::ModuleHome &home, bool widget);

// The download configuration from `image_type` and `image_filename`, then the
// output of the dressed figure by plotmode (`animation_opts` as output.hpp).
void output_dressed_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                           const py::dict &options, const py::object &animation_opts = py::object());

// The standard dressing with `look` and the title text `title`, then the
// output as above.
void dress_and_output(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                      const py::dict &options, const py::object &title, const DressingLook &look);

}  // namespace figures
