// Loading the mode-shape module: the figure-module body with `math` bound and
// no OpenSees interpreter module, then the entry function.
#include "figures/shared/figure_module.hpp"
#include "figures/tremorview/tremorview.hpp"

namespace tremorview {

namespace {
qv::ModuleHome module_home;
}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace tremorview

PYBIND11_MODULE(Tremorview, m) {
    using namespace figures;
    static const FigureModuleBody body{
        {kGraphObjects, {"_math", "math"}, kOfflineIplot, kOfflinePlot, kOsPath, kBase64},
        {{"_SetBoudaries", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
          "_PlotVolumeElements", "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsEigens", "_SetKWarg",
          "_PlotLegend", "_PlotRigids"}},
        nullptr,
    };
    start_figure_module(m, tremorview::module_home, body, tremorview::register_mode_shape);
}
