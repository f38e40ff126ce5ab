/*
 * Builds the two option tables the players read, each one a named column of animation options
 * joined with the shared link and style options, in the order the options are read.
 */
#include "figures/shared/option_vocabulary.hpp"
#include "timehistory/reelview/playback.hpp"

namespace reelview {

// The table is a function-local static: it is built on the first call and returned by reference
// after that, and the language makes that first initialisation thread-safe.
const figures::OptionTable &frame_animation_options() {
    static const figures::OptionTable table = figures::joined(
        figures::option_column({"vertical_axis", "dt", "fig_width", "fig_height", "scale_factor", "draw_wire_shadow",
                                "draw_nodes", "show_nodes_tag", "show_elemens_tag", "onhover_message", "title",
                                "nodes_data_tag", "nodes_data", "elements_data_tag", "elements_data", "TCL_datafile",
                                "recorderfilename", "tresholdslist", "image_filename", "image_type", "plot_legends"},
                               "Quorvane Animation"),
        figures::link_and_style_options());
    return table;
}

// This uses the same scheme as the frame table, but its own column leaves out dt, image_filename,
// image_type and plot_legends and puts vertical_axis last.
const figures::OptionTable &gif_animation_options() {
    static const figures::OptionTable table = figures::joined(
        figures::option_column({"fig_width", "fig_height", "scale_factor", "draw_wire_shadow", "draw_nodes",
                                "show_nodes_tag", "show_elemens_tag", "onhover_message", "title", "nodes_data_tag",
                                "nodes_data", "elements_data_tag", "elements_data", "TCL_datafile",
                                "recorderfilename", "tresholdslist", "vertical_axis"},
                               "Quorvane GifAnimation"),
        figures::link_and_style_options());
    return table;
}

}  // namespace reelview
