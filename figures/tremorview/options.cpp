/*
 * Gives the mode shape's option table: its own column of names followed by the shared link and
 * style options.
 */
#include "figures/shared/option_vocabulary.hpp"
#include "figures/tremorview/tremorview.hpp"

namespace tremorview {

const figures::OptionTable &mode_shape_options() {
    // The table is a function-local static, built on the first call. Every later call returns that
    // same table, so the option_column and joined calls run only once.
    static const figures::OptionTable table = figures::joined(
        figures::option_column({"fig_width", "fig_height", "scale_factor", "mode_number", "round_digit",
                                "draw_wire_shadow", "draw_nodes", "show_nodes_tag", "show_elemens_tag",
                                "onhover_message", "title", "nodes_data_tag", "nodes_data", "elements_data_tag",
                                "elements_data", "TCL_datafile", "image_type", "image_filename", "plot_legends",
                                "vertical_axis"},
                               "Quorvane ModeShape"),
        figures::link_and_style_options());
    return table;
}

}  // namespace tremorview
