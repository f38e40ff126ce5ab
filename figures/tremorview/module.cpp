// Loading the mode-shape module: the shared figure-module body with `math`
// bound in place of the OpenSees interpreter module, then the entry function.
#include <pybind11/options.h>

#include "figures/shared/figure_module.hpp"
#include "figures/tremorview/tremorview.hpp"

namespace tremorview {

namespace {

qv::ModuleHome module_home;

const figures::FigureModuleBody &module_body() {
    using namespace figures;
    static const FigureModuleBody body{
        {kGraphObjects, {"_math", "math"}, kOfflineIplot, kOfflinePlot, kOsPath, kBase64},
        {{"_SetBoudaries", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
          "_PlotVolumeElements", "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsEigens", "_SetKWarg",
          "_PlotLegend", "_PlotRigids"}},
        nullptr,
    };
    return body;
}

}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace tremorview

PYBIND11_MODULE(Tremorview, m) {
    using namespace tremorview;
    pybind11::options options;
    options.disable_function_signatures();
    module_home = qv::ModuleHome(m);
    figures::load_figure_module(module_home, module_body());
    register_mode_shape(m);
}
