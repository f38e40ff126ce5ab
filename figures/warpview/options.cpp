/*
 * Gives the deformed shape's option table: its own column, with vertical_axis first, followed by
 * the shared link and style options.
 */
#include "figures/shared/option_vocabulary.hpp"
#include "figures/warpview/warpview.hpp"

namespace warpview {

const figures::OptionTable &deformed_shape_options() {
    // The table is a function-local static, built once on the first call. Every caller shares it
    // by reference.
    static const figures::OptionTable table = figures::joined(
        figures::option_column({"vertical_axis", "fig_width", "fig_height", "scale_factor", "draw_wire_shadow",
                                "draw_nodes", "show_nodes_tag", "show_elemens_tag", "onhover_message", "title",
                                "nodes_data_tag", "nodes_data", "elements_data_tag", "elements_data", "TCL_datafile",
                                "image_type", "image_filename", "plot_legends"},
                               "Quorvane Deformation"),
        figures::link_and_style_options());
    return table;
}

}  // namespace warpview
