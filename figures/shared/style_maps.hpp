// The tag-to-style dictionaries an entry function hands to the drawing
// functions, built from its colour and size options.
#pragma once

#include <pybind11/pybind11.h>

namespace figures {

namespace py = pybind11;

struct StyleMaps {
    py::dict nodes_tag_color_dict;
    py::dict ele_tag_color_dict;
    py::dict nodes_tag_size_dict;
};

// Builds the three dictionaries from the resolved options (node colours,
// element colours, node sizes, in that order), printing a message for a tag
// list whose length differs from its values'.
StyleMaps build_style_maps(const py::dict &options);

}  // namespace figures
