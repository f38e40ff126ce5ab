// Loading the live-figure module: the figure-module body with the notebook
// display function among its aliases, then the kept figure and model (two
// distinct empty lists until LiveviewObj draws), the vertical axis, and the
// two entry functions. `Gnot_show_retained_list` stays unbound until the
// first figure is drawn.
#include "figures/shared/figure_module.hpp"
#include "timehistory/liveview/liveview.hpp"

namespace liveview {

namespace {

qv::ModuleHome module_home;

void define_entries(py::module_ &m) {
    m.attr(kFigure) = py::list();
    m.attr(kModel) = py::list();
    m.attr(kVerticalAxis) = 3;
    register_live_figure(m);
    register_live_update(m);
}

}  // namespace

const qv::ModuleHome &home() { return module_home; }

}  // namespace liveview

PYBIND11_MODULE(Liveview, m) {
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
    start_figure_module(m, liveview::module_home, body, liveview::define_entries);
}
