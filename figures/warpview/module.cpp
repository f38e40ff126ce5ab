// Loading the deformed-shape module: the figure-module body with the OpenSees
// interpreter module bound (never read), then the entry function.
#include "figures/shared/figure_module.hpp"
#include "figures/warpview/warpview.hpp"

namespace warpview {

namespace {
qv::ModuleHome module_home;
}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace warpview

PYBIND11_MODULE(Warpview, m) {
    using namespace figures;
    static const FigureModuleBody body{
        {kGraphObjects, kOpenSees, kOfflineIplot, kOfflinePlot, kOsPath, kBase64},
        {{"_SetBoudaries", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
          "_PlotVolumeElements", "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsDisp", "_SetKWarg",
          "_PlotLegend", "_PlotRigids"}},
        nullptr,
    };
    start_figure_module(m, warpview::module_home, body, warpview::register_deformed_shape);
}
