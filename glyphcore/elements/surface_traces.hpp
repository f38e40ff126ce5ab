// The traces of the families drawn as surfaces (shell and solid elements):
// a Mesh3d that fills the elements with triangles in their elements'
// colours, and a Scatter3d of closed outlines with a marker at each point
// (see outline_points.hpp); in the grey look the outline alone, under the
// family's shadow name. Their update moves both normal-look traces, or
// returns new ones for an animation frame (see update_result.hpp).
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/elements/colour_scale.hpp"
#include "glyphcore/plotkit/hover_text.hpp"
#include "glyphcore/elements/family_options.hpp"
#include "glyphcore/elements/outline_points.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/style_map.hpp"
#include "glyphcore/plotkit/user_texts.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

// What tells the two families' traces apart.
struct SurfaceLook {
    const char *mesh_name;
    plotkit::TraceNames outline;  // the outline trace; the mesh joins its legend group
    const char *mesh_color;   // the mesh's fixed colour (its intensities decide)
    bool mesh_hovertext;      // the mesh gets hovertext "" as well
    int line_width;
    bool hover_text_as_list;  // the hover texts go over as a plain list, not as a table column
};

// A Plot function's styles and its outline points: its own copies of the
// caller's node colour, element colour and node size maps (fallbacks: node
// colour "black", node size 3, the family's element colour), and the node
// hover texts when they are on. A tag listed in the user text tags beyond the
// end of the texts raises IndexError.
class SurfaceStyles : public FamilyStyleMaps {
public:
    SurfaceStyles(const FamilyOptions &options, const char *ele_fallback, bool hover);
    SurfaceStyles(const SurfaceStyles &) = delete;
    SurfaceStyles &operator=(const SurfaceStyles &) = delete;

private:
    plotkit::UserTexts users_;
    plotkit::NodeHoverTexts hover_texts_;

public:
    OutlinePoints outline;
};

// fig.add_mesh3d(...) with the vertex columns {x, y, z}, the corner columns
// {i, j, k} and the triangles' colours.
void add_surface_mesh(py::handle fig, const SurfaceLook &family, const py::dict &xyz, const py::dict &ijk,
                      const ColourScale &colours);

// fig.add_scatter3d(...) of the outlines, unless there is no outline point.
void add_outline_trace(py::handle fig, const SurfaceLook &family, const OutlinePoints &outline, py::handle draw_nodes,
                       bool hover, const plotkit::Look &look);

// The Update result: with no figure (None or "") the names and new traces
// (an empty mesh and line when `xyz` holds no vertex); with a figure, the
// mesh moved when it has vertices and the outlines when there are any.
py::object surface_update(py::handle fig, const SurfaceLook &family, bool no_vertices, const py::dict &xyz,
                          const py::dict &ijk, const OutlinePoints &outline);

}  // namespace glyphcore::elements
