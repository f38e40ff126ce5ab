// The frame animation: PlotAnime(plotmode=3, **kwargs) draws the model at its
// undeformed coordinates and adds one plotly frame per recorded step, which
// moves the element traces of the static figure, with Play and Pause.
#include <string>

#include "common/py_access.hpp"
#include <vector>

#include "common/py_compare.hpp"
#include "figures/shared/dressing.hpp"
#include "figures/shared/entry_call.hpp"
#include "figures/shared/scene_fit.hpp"
#include "timehistory/reelview/playback.hpp"
#include "timehistory/reelview/reelview.hpp"
#include "timehistory/reelview/step_mapping.hpp"

namespace reelview {

namespace {

using qv::steal;

// The name of the constraint-link trace, which a legend-only entry of the
// same name may follow in the figure.
constexpr const char *kLinks = "Constrained";

// Trace name -> position of the trace in fig.data (the last trace of a name
// wins). The frames move element traces and the links only: a legend-only
// "Constrained" entry stays out of the map.
py::dict trace_positions(const py::object &fig) {
    py::dict positions;
    py::object data = fig.attr("data");
    for (py::handle dat : data) {
        py::object name = dat[py::str("name")];
        if (qv::py_eq(name, py::str(kLinks)) && !qv::equals_false(dat[py::str("showlegend")])) continue;
        Py_ssize_t at = PySequence_Index(data.ptr(), dat.ptr());
        if (at < 0) throw py::error_already_set();
        positions[name] = py::int_(at);
    }
    return positions;
}

// The animation arguments of the Play button: int(dt * 1000) ms a frame. The
// automatic start of the written page takes the same ones.
py::dict play_settings(const py::object &dt) {
    py::object milliseconds = steal(PyNumber_Long((dt * py::int_(1000)).ptr()));
    py::dict frame(py::arg("duration") = milliseconds, py::arg("redraw") = true);
    return py::dict(py::arg("frame") = frame, py::arg("fromcurrent") = true,
                    py::arg("transition") = py::dict(py::arg("duration") = 0));
}

py::dict play_button(const py::dict &settings) {
    py::list args;
    args.append(py::none());
    args.append(settings);
    return py::dict(py::arg("args") = args, py::arg("label") = "Play", py::arg("method") = "animate");
}

py::dict pause_button() {
    py::dict frame(py::arg("duration") = 0, py::arg("redraw") = false);
    py::dict settings(py::arg("frame") = frame, py::arg("mode") = "immediate",
                      py::arg("transition") = py::dict(py::arg("duration") = 0));
    py::list first;
    first.append(py::none());
    py::list args;
    args.append(first);
    args.append(settings);
    return py::dict(py::arg("args") = args, py::arg("label") = "Pause", py::arg("method") = "animate");
}

py::list play_pause_menu(const py::dict &play) {
    py::list buttons;
    buttons.append(play_button(play));
    buttons.append(pause_button());
    py::dict menu;
    menu["buttons"] = buttons;
    menu["direction"] = "left";
    menu["pad"] = py::dict(py::arg("r") = 0, py::arg("t") = 0);
    menu["showactive"] = true;
    menu["type"] = "buttons";
    menu["x"] = 0.0;
    menu["xanchor"] = "left";
    menu["y"] = 0.05;
    menu["yanchor"] = "top";
    py::list menus;
    menus.append(menu);
    return menus;
}

// One frame from the update results of the current step: for each name the
// static figure knows, its position and the trace at the name's first place.
py::object make_frame(const py::object &model, const py::dict &o, const StaticFailures &failed,
                      const py::dict &positions, long long k) {
    py::list TraceNumber, TraceData;
    update_elements(py::none(), model, o, failed, [&](const py::object &result) {
        std::vector<py::object> pair = unpack_exactly(result, 2);
        const py::object &TName = pair[0], &Tdat = pair[1];
        for (py::handle name : TName) {
            PyObject *at = PyDict_GetItemWithError(positions.ptr(), name.ptr());
            if (!at) {
                if (PyErr_Occurred()) throw py::error_already_set();
                continue;
            }
            TraceNumber.append(py::reinterpret_borrow<py::object>(at));
            Py_ssize_t first = PySequence_Index(TName.ptr(), name.ptr());
            if (first < 0) throw py::error_already_set();
            TraceData.append(steal(PySequence_GetItem(Tdat.ptr(), first)));
        }
    });
    return home().global("_go").attr("Frame")(py::arg("data") = TraceData, py::arg("traces") = TraceNumber,
                                              py::arg("name") = py::str("frame" + std::to_string(k)));
}

void frame_animation(py::object plotmode, py::kwargs kwargs) {
    const qv::ModuleHome &h = home();
    figures::EntryCall call =
        figures::begin_entry(h, plotmode, kwargs, frame_animation_options(), {1, 2, 3, 4, 5, 6});
    py::dict &o = call.options;
    check_playback_options(o);

    // Every plotmode draws into a Figure: a FigureWidget refuses frames.
    py::object fig = figures::new_white_figure(h, false);
    py::object model = read_playback_model(o);
    if (!model) return;

    StaticFailures failed = draw_static_model(fig, model, o, call.maps, true);
    py::dict positions = trace_positions(fig);
    SceneBounds bounds = seed_bounds(model);
    StepMapper mapper = step_mapper(model, o);

    py::list steps = read_steps_to_play(o);
    if (steps.empty()) return;
    py::object progress = progress_over(steps);

    py::list frames;
    long long k = -1;
    for (py::handle record : progress) {
        MappedStep step = mapper.map(py::reinterpret_borrow<py::object>(record), &bounds);
        model["NodeCoordDispDict"] = step.node_coord_disp;
        model["NodeDispDict"] = step.node_disp;
        ++k;
        frames.append(make_frame(model, o, failed, positions, k));
    }
    progress = py::object();
    fig.attr("update")(py::arg("frames") = frames);
    frames = py::list();
    steps = py::list();

    figures::fit_scene(h, fig, scene_ranges_of(bounds), model["DimNumb"], false);

    figures::dress_figure(h, fig, o["title"], o["fig_width"], o["fig_height"], figures::kDeformedShapeLook);
    py::dict play = play_settings(o["dt"]);
    fig.attr("update_layout")(py::arg("updatemenus") = play_pause_menu(play));
    // The page (and the notebook) starts playing on load as Play does.
    figures::output_dressed_figure(h, fig, plotmode, o, play);
}

const char *kPlotmodeHelp =
    "plotmode: 1 and 4 show the figure, 2 and 5 draw it in a notebook, 3 and 6 write it as an HTML\n"
    "    file (default 3); every plotmode makes a plotly Figure.";

}  // namespace

void register_frame_animation(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Plays the recorded analysis steps (see Record) as a frame animation with Play and Pause buttons,\n"
        "over the model drawn at its undeformed coordinates.",
        kPlotmodeHelp, frame_animation_options());
    m.def("PlotAnime", &frame_animation, doc, py::arg("plotmode") = 3);
}

}  // namespace reelview
