// Loading the live-figure module: the shared figure-module body with the
// notebook display function among its aliases, the kept figure and model
// (two distinct empty lists until LiveviewObj draws), the vertical axis, and
// the two entry functions. `Gnot_show_retained_list` stays unbound until the
// first figure is drawn.
#include <pybind11/options.h>

#include "figures/shared/figure_module.hpp"
#include "timehistory/liveview/liveview.hpp"

namespace liveview {

namespace {

qv::ModuleHome module_home;

const figures::FigureModuleBody &module_body() {
    using namespace figures;
    static const FigureModuleBody body{
        {kGraphObjects, kOpenSees, kOsPath, kBase64, kOfflineIplot, kOfflinePlot,
         {"_disp", "IPython.display", "display"}},
        {{"_SetBoudaries", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
          "_PlotVolumeElements", "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_SetKWarg", "_PlotLegend",
          "_PlotRigids"},
         {"_UpdateZeroLengthElement", "_UpdateTwoHeadElements", "_UpdateShellElements", "_UpdateVolumeElements",
          "_GetOpsDisp", "_UpdatePlotRigids"}},
        nullptr,
    };
    return body;
}

}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace liveview

PYBIND11_MODULE(Liveview, m) {
    using namespace liveview;
    pybind11::options options;
    options.disable_function_signatures();
    module_home = qv::ModuleHome(m);
    figures::load_figure_module(module_home, module_body());
    m.attr(kFigure) = pybind11::list();
    m.attr(kModel) = pybind11::list();
    m.attr(kVerticalAxis) = 3;
    register_live_figure(m);
    register_live_update(m);
}
