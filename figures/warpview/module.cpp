// Loading the deformed-shape module: the shared figure-module body with the
// OpenSees interpreter module bound (never read), then the entry function.
#include <pybind11/options.h>

#include "figures/shared/figure_module.hpp"
#include "figures/warpview/warpview.hpp"

namespace warpview {

namespace {

qv::ModuleHome module_home;

const figures::FigureModuleBody &module_body() {
    using namespace figures;
    static const FigureModuleBody body{
        {kGraphObjects, kOpenSees, kOfflineIplot, kOfflinePlot, kOsPath, kBase64},
        {{"_SetBoudaries", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
          "_PlotVolumeElements", "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsDisp", "_SetKWarg",
          "_PlotLegend", "_PlotRigids"}},
        nullptr,
    };
    return body;
}

}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace warpview

PYBIND11_MODULE(Warpview, m) {
    using namespace warpview;
    pybind11::options options;
    options.disable_function_signatures();
    module_home = qv::ModuleHome(m);
    figures::load_figure_module(module_home, module_body());
    register_deformed_shape(m);
}
