// The element drawing functions as the module defines them.
#include <array>
#include <utility>

#include "glyphcore/elements/elements.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore {

namespace {

using elements::FamilyOptions;
using PlotFamily = py::object (*)(py::object, py::object, const FamilyOptions &);

// The options of the line families' Plot functions (two-node, zero-length),
// after fig and AllDataDict; the surface families (shell, volume) take the
// same without elements_width.
constexpr std::array<const char *, 13> kLineOptions = {
    "show_elemens_tag", "draw_nodes", "show_nodes_tag", "nodes_data_tag", "nodes_data",
    "elements_data_tag", "elements_data", "onhover_message", "nodes_tag_color_dict", "ele_tag_color_dict",
    "nodes_tag_size_dict", "elements_width", "plotgray"};
constexpr std::size_t kWidth = 11;

template <std::size_t>
using Option = py::object;

// The caller's values of a function of either kind, in the order of the
// line families' list (elements_width None where the function has none).
template <std::size_t N>
FamilyOptions read_options(const std::array<py::object, N> &given) {
    static_assert(N == kLineOptions.size() || N == kLineOptions.size() - 1);
    auto at = [&](std::size_t k) -> py::object {
        if (N == kLineOptions.size()) return given[k];
        if (k == kWidth) return py::none();
        return given[k < kWidth ? k : k - 1];
    };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12)};
}

// Binds a Plot function whose options are those of the line families, less
// the one at `skip` (none when `skip` is past the end); the caller's values
// are read once into a FamilyOptions.
template <std::size_t... I>
void def_family(py::module_ &m, const char *name, PlotFamily plot, std::size_t skip, std::index_sequence<I...>) {
    auto arg_name = [skip](std::size_t k) { return kLineOptions[k < skip ? k : k + 1]; };
    m.def(
        name,
        [plot](py::object fig, py::object all_data, Option<I>... values) {
            return plot(fig, all_data, read_options(std::array<py::object, sizeof...(I)>{values...}));
        },
        py::arg("fig"), py::arg("AllDataDict"), py::arg(arg_name(I))...);
}

void def_line_family(py::module_ &m, const char *name, PlotFamily plot) {
    def_family(m, name, plot, kLineOptions.size(), std::make_index_sequence<kLineOptions.size()>());
}

void def_surface_family(py::module_ &m, const char *name, PlotFamily plot) {
    def_family(m, name, plot, kWidth, std::make_index_sequence<kLineOptions.size() - 1>());
}

}  // namespace

void register_elements(Definitions &defs) {
    using namespace elements;
    defs["_PlotTwoHeadElements"] = [](py::module_ &m) {
        def_line_family(m, "_PlotTwoHeadElements", &plot_two_head_elements);
    };
    defs["_UpdateTwoHeadElements"] = [](py::module_ &m) {
        m.def("_UpdateTwoHeadElements", &update_two_head_elements, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotZeroLengthElements"] = [](py::module_ &m) {
        def_line_family(m, "_PlotZeroLengthElements", &plot_zero_length_elements);
    };
    defs["_UpdateZeroLengthElement"] = [](py::module_ &m) {
        m.def("_UpdateZeroLengthElement", &update_zero_length_element, py::arg("fig"), py::arg("AllDataDict"),
              py::arg("tresholdslist"));
    };
    defs["_PlotShellElements"] = [](py::module_ &m) {
        def_surface_family(m, "_PlotShellElements", &plot_shell_elements);
    };
    defs["_UpdateShellElements"] = [](py::module_ &m) {
        m.def("_UpdateShellElements", &update_shell_elements, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotVolumeElements"] = [](py::module_ &m) {
        def_surface_family(m, "_PlotVolumeElements", &plot_volume_elements);
    };
    defs["_UpdateVolumeElements"] = [](py::module_ &m) {
        m.def("_UpdateVolumeElements", &update_volume_elements, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotRigids"] = [](py::module_ &m) {
        m.def("_PlotRigids", &plot_rigids, py::arg("fig"), py::arg("AllDataDict"), py::arg("Size"),
              py::arg("RetainedNotPlot"), py::arg("draw_nodes"), py::arg("plotgray"));
    };
    defs["_UpdatePlotRigids"] = [](py::module_ &m) {
        m.def("_UpdatePlotRigids", &update_plot_rigids, py::arg("fig"), py::arg("AllDataDict"),
              py::arg("RetainedNotPlot"));
    };
}

}  // namespace glyphcore
