// Loading the animation module: the library aliases, the logo, the names of
// _Glyphcore in two import statements, then PlotAnime, the cached model
// `_AllDataDict`, the recorder functions and PlotAnimeGif, in that order.
#include "figures/shared/figure_module.hpp"
#include "timehistory/reelview/reelview.hpp"

namespace reelview {

namespace {

qv::ModuleHome module_home;

void define_functions(py::module_ &m) {
    register_frame_animation(m);
    m.attr("_AllDataDict") = py::none();
    register_recorder(m);
    register_gif_animation(m);
}

}  // namespace

const qv::ModuleHome &home() { return module_home; }
qv::ModuleHome &mutable_home() { return module_home; }

}  // namespace reelview

PYBIND11_MODULE(Reelview, m) {
    using namespace figures;
    static const FigureModuleBody body{
        {kGraphObjects, kOpenSees, kOfflineIplot, kOfflinePlot, kOsPath, kBase64, {"_json", "json"},
         {"_io", "io"}, {"_Image", "PIL", "Image"}, {"_disp", "IPython.display"}},
        {{"_SetBoudaries", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
          "_PlotVolumeElements", "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsDisp", "_SetKWarg",
          "_PlotLegend", "_PlotRigids"},
         {"_UpdateZeroLengthElement", "_UpdateTwoHeadElements", "_UpdateShellElements", "_UpdateVolumeElements",
          "_UpdatePlotRigids"}},
    };
    start_figure_module(m, reelview::mutable_home(), body, reelview::define_functions);
}
