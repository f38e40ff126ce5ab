#include "figures/shared/option_vocabulary.hpp"
#include "timehistory/reelview/playback.hpp"

namespace reelview {

const figures::OptionTable &frame_animation_options() {
    using figures::shared_option;
    static const figures::OptionTable table = {
        shared_option("vertical_axis"),
        shared_option("dt"),
        shared_option("fig_width"),
        shared_option("fig_height"),
        shared_option("scale_factor"),
        shared_option("draw_wire_shadow"),
        shared_option("draw_nodes"),
        shared_option("show_nodes_tag"),
        shared_option("show_elemens_tag"),
        shared_option("onhover_message"),
        shared_option("title", figures::default_str("Quorvane Animation")),
        shared_option("nodes_data_tag"),
        shared_option("nodes_data"),
        shared_option("elements_data_tag"),
        shared_option("elements_data"),
        shared_option("TCL_datafile"),
        shared_option("recorderfilename"),
        shared_option("tresholdslist"),
        shared_option("image_filename"),
        shared_option("image_type"),
        shared_option("plot_legends"),
        shared_option("show_constrained"),
        shared_option("not_show_retained_list"),
        shared_option("constrained_size"),
        shared_option("Nodes_color_tag"),
        shared_option("Nodes_color"),
        shared_option("Element_color_tag"),
        shared_option("Elements_color"),
        shared_option("Nodes_Size_tag"),
        shared_option("Nodes_Size"),
        shared_option("Elements_width"),
    };
    return table;
}

const figures::OptionTable &gif_animation_options() {
    using figures::shared_option;
    static const figures::OptionTable table = {
        shared_option("fig_width"),
        shared_option("fig_height"),
        shared_option("scale_factor"),
        shared_option("draw_wire_shadow"),
        shared_option("draw_nodes"),
        shared_option("show_nodes_tag"),
        shared_option("show_elemens_tag"),
        shared_option("onhover_message"),
        shared_option("title", figures::default_str("Quorvane GifAnimation")),
        shared_option("nodes_data_tag"),
        shared_option("nodes_data"),
        shared_option("elements_data_tag"),
        shared_option("elements_data"),
        shared_option("TCL_datafile"),
        shared_option("recorderfilename"),
        shared_option("tresholdslist"),
        shared_option("vertical_axis"),
        shared_option("show_constrained"),
        shared_option("not_show_retained_list"),
        shared_option("constrained_size"),
        shared_option("Nodes_color_tag"),
        shared_option("Nodes_color"),
        shared_option("Element_color_tag"),
        shared_option("Elements_color"),
        shared_option("Nodes_Size_tag"),
        shared_option("Nodes_Size"),
        shared_option("Elements_width"),
    };
    return table;
}

}  // namespace reelview
