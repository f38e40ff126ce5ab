// The GIF animation: PlotAnimeGif(**kwargs) draws the model into a plain
// Figure, renders it and then every recorded step, its traces moved in
// place, to PNG images, and writes them as the looping GIF "Quorvane.gif" in
// the current folder. The file appears only when it is complete.
#include <string>

#include "common/atomic_write.hpp"
#include "common/py_compare.hpp"
#include "figures/shared/dressing.hpp"
#include "figures/shared/entry_call.hpp"
#include "figures/shared/scene_fit.hpp"
#include "timehistory/reelview/playback.hpp"
#include "timehistory/reelview/reelview.hpp"
#include "timehistory/reelview/step_mapping.hpp"

namespace reelview {

namespace {

constexpr const char *kGifFile = "Quorvane.gif";

// The figure as it stands, as a Pillow image of its PNG rendering.
py::object render(const py::object &fig) {
    const qv::ModuleHome &h = home();
    py::object img = fig.attr("to_image")(py::arg("format") = "png");
    return h.global("_Image").attr("open")(h.global("_io").attr("BytesIO")(img));
}

[[noreturn]] void raise_os_error(int err) {
    errno = err;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, py::str(kGifFile).ptr());
    throw py::error_already_set();
}

// Pillow writes the GIF into a private file beside "Quorvane.gif", which
// replaces it once complete; on any failure an earlier GIF stays as it was.
void write_gif(const py::list &frames) {
    qv::TempBeside temp = qv::create_temp_beside(".", kGifFile);
    if (temp.error) raise_os_error(temp.error);
    try {
        py::list rest;
        for (Py_ssize_t k = 1; k < static_cast<Py_ssize_t>(frames.size()); ++k) rest.append(frames[k]);
        py::object first = frames[0];
        first.attr("save")(py::str(temp.temp), py::arg("format") = "GIF", py::arg("append_images") = rest,
                           py::arg("save_all") = true, py::arg("duration") = 100, py::arg("loop") = 0);
    } catch (...) {
        qv::discard_temp(temp);
        throw;
    }
    int err = qv::publish_temp(temp, kGifFile);
    if (err) raise_os_error(err);
}

void gif_animation(py::kwargs kwargs) {
    const qv::ModuleHome &h = home();
    h.call("_kl");
    py::dict o = figures::resolve_options(h, kwargs, gif_animation_options());
    figures::StyleMaps maps = figures::build_style_maps(o);
    check_playback_options(o);

    py::object fig = figures::new_white_figure(h, false);
    py::object model = read_playback_model(o);
    if (!model) return;

    StaticFailures failed = draw_static_model(fig, model, o, maps, false);
    SceneBounds bounds = seed_bounds(model);
    StepMapper mapper = step_mapper(model, o);

    py::list steps = read_steps_to_play(o);
    if (steps.empty()) return;
    for (py::handle record : steps) mapper.map(py::reinterpret_borrow<py::object>(record), &bounds);

    figures::fit_scene(h, fig, scene_ranges_of(bounds), model["DimNumb"], false);
    figures::dress_figure(h, fig, o["title"], o["fig_width"], o["fig_height"], figures::kGifFrameLook);

    py::list frames;
    frames.append(render(fig));
    py::object progress = progress_over(steps);
    for (py::handle record : progress) {
        MappedStep step = mapper.map(py::reinterpret_borrow<py::object>(record), nullptr);
        model["NodeCoordDispDict"] = step.node_coord_disp;
        model["NodeDispDict"] = step.node_disp;
        update_elements(fig, model, o, failed, [](const py::object &) {});
        frames.append(render(fig));
    }
    write_gif(frames);
}

}  // namespace

void register_gif_animation(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Writes the recorded analysis steps (see Record) as the looping animated GIF \"Quorvane.gif\" in the\n"
        "current folder, 100 ms per image; the first image shows the undeformed model.",
        nullptr, gif_animation_options());
    m.def("PlotAnimeGif", &gif_animation, doc);
}

}  // namespace reelview
