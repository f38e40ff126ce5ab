// The step recorder: Record appends the displacements of every node of the
// model, read once per recording, to the recorder file; RecorderReset starts
// a new recording; the readers give the recorded steps back.
#include <string>

#include "common/file_name.hpp"
#include "common/py_compare.hpp"
#include "timehistory/reelview/json_route.hpp"
#include "timehistory/reelview/native_record.hpp"
#include "timehistory/reelview/record_parse.hpp"
#include "timehistory/reelview/record_text.hpp"
#include "timehistory/reelview/recorder_file.hpp"
#include "timehistory/reelview/reelview.hpp"
#include "timehistory/reelview/step_append.hpp"

namespace reelview {

namespace {

// This is the default file name of every registered recorder function.
constexpr const char *kDefaultFile = "PloomRecorder.txt";

void recorder_reset(py::object recorderfilename) {
    // Clearing _AllDataDict makes the next Record read the model again, and forget_recorded_model
    // drops the direct writer's cache with it.
    home().bind("_AllDataDict", py::none());
    forget_recorded_model();
    // Opening in "w" mode empties the file, or creates it when missing; a bad name raises
    // TypeError before the file is touched.
    py::object file = py::module_::import("builtins").attr("open")(recorder_file_path(recorderfilename), "w");
    file.attr("close")();
}

// The step's text through the module's `_GetOpsDisp` and `_json`. The file
// (at `path`, from recorder_file_path) is opened for appending between the
// two, so a step that has no text still leaves the file created (and an
// unopenable file fails before the text).
std::string step_text(const py::object &model, const py::object &path) {
    py::object AllDataDict = home().call("_GetOpsDisp", model, py::arg("scale_factor") = 1);
    try {
        py::object text = home().global("_json").attr("dumps")(AllDataDict["NodeDispDict"]);
        // A replaced _json.dumps could return something other than a str; that is refused with the
        // TypeError wording that file.write() gives.
        if (!PyUnicode_Check(text.ptr()))
            throw py::type_error(std::string("write() argument must be str, not ") + Py_TYPE(text.ptr())->tp_name);
        // The step end is added here, so this text ends the same way as the direct writer's
        // finish.
        return py::str(text).cast<std::string>() + kStepEnd;
    } catch (...) {
        py::module_::import("builtins").attr("open")(path, "a").attr("close")();
        throw;
    }
}

void record(py::object recorderfilename) {
    const qv::ModuleHome &h = home();
    // Only the first Record after a reset reads the model, calling _GetOpsData with an empty
    // string as its data-file argument.
    if (qv::equals_none(h.global("_AllDataDict"))) {
        py::object model = h.call("_GetOpsData", py::str(""));
        h.bind("_AllDataDict", model);
        // The direct writer's cache is kept only while _GetOpsData is still the module's own
        // function; otherwise the cache is dropped.
        if (h.is_own("_GetOpsData"))
            remember_recorded_model(model);
        else
            forget_recorded_model();
    }
    py::object model = h.global("_AllDataDict");
    // The name is checked once the model is cached, before the file is opened.
    py::object path = recorder_file_path(recorderfilename);
    RecordText direct;
    // The direct writer is tried first. When it declines, only its queries have run, and the step
    // goes the ordinary way through _GetOpsDisp and _json.
    if (write_step_directly(model, direct)) {
        // Both the name and the checked path are passed on to append_step.
        append_step(recorderfilename, path, direct.text());
        return;
    }
    append_step(recorderfilename, path, step_text(model, path));
}

py::object recorder_read_step(py::object Step, py::object recorderfilename) {
    py::str text = read_recorder_text(recorderfilename);
    // There is one more piece than there are steps, because the text after the last "%%" is a
    // piece of its own; NofData is the number of complete steps.
    Pieces pieces = split_steps(text_bytes(text));
    py::int_ NofData(pieces.starts.size() - 1);
    // The bounds are compared as Python objects, so a Step above NofData or below 1 gives None,
    // not an error.
    if (qv::py_compare(Step, NofData, Py_GT)) return py::none();
    if (qv::py_lt(Step, py::int_(1))) return py::none();
    // index is Step - 1, computed in Python. A float Step such as 2.0 passes the range checks but
    // is refused here with the TypeError wording of a list index.
    py::object index = Step - py::int_(1);
    if (!PyIndex_Check(index.ptr())) {
        std::string msg = std::string("list indices must be integers or slices, not ") + Py_TYPE(index.ptr())->tp_name;
        throw py::type_error(msg);
    }
    Py_ssize_t k = PyNumber_AsSsize_t(index.ptr(), PyExc_IndexError);
    if (k == -1 && PyErr_Occurred()) throw py::error_already_set();
    std::size_t count = pieces.starts.size();
    // A negative index wraps by the piece count as a list index would, and one still out of range
    // raises IndexError.
    if (k < 0) k += static_cast<Py_ssize_t>(count);
    if (k < 0 || static_cast<std::size_t>(k) >= count) throw py::index_error("list index out of range");
    // Only the one requested piece is parsed.
    py::list steps = recorded_steps(text, pieces, static_cast<std::size_t>(k), static_cast<std::size_t>(k) + 1);
    return steps[0];
}

py::int_ recorded_steps_count(py::object recorderfilename) {
    py::str text = read_recorder_text(recorderfilename);
    return py::int_(split_steps(text_bytes(text)).starts.size() - 1);
}

py::list recorder_read_all(py::object recorderfilename) {
    py::str text = read_recorder_text(recorderfilename);
    Pieces pieces = split_steps(text_bytes(text));
    // Ending at size - 1 leaves out the trailing piece. An empty file gives a single empty piece,
    // so the result is an empty list.
    return recorded_steps(text, pieces, 0, pieces.starts.size() - 1);
}

}  // namespace

void register_recorder(py::module_ &m) {
    qv::ModuleHome &h = mutable_home();
    // The current _GetOpsData and _GetOpsDisp are noted as the module's own, so is_own can later
    // tell whether they have since been replaced.
    h.remember_own("_GetOpsData");
    h.remember_own("_GetOpsDisp");
    remember_json();
    m.def("RecorderReset", &recorder_reset,
          "RecorderReset(recorderfilename=\"PloomRecorder.txt\")\n\n"
          "Starts a new recording: empties the recorder file (creating it when missing) and forgets the model\n"
          "read by the last recording.",
          py::arg("recorderfilename") = kDefaultFile);
    m.def("Record", &record,
          "Record(recorderfilename=\"PloomRecorder.txt\")\n\n"
          "Appends the current displacements of every node to the recorder file; call it after each analysis\n"
          "step. The first call of a recording reads the model (from the Meshbook model or the OpenSees\n"
          "interpreter, never from a model data file); later calls only read the displacements.\n"
          "A step whose writing was cut short at the end of the file is cut off first; a file that ends in\n"
          "anything else is refused with ValueError and left as it is. Every recorder function takes its\n"
          "recorderfilename as a str or an os.PathLike (anything else is a TypeError).",
          py::arg("recorderfilename") = kDefaultFile);
    m.def("_RecorderReadStep", &recorder_read_step,
          "_RecorderReadStep(Step, recorderfilename=\"PloomRecorder.txt\")\n\n"
          "The recorded step number Step (1 is the oldest) as {node tag: tuple of values}, or None when the\n"
          "file holds no such step.",
          py::arg("Step"), py::arg("recorderfilename") = kDefaultFile);
    m.def("_RecordedSteps", &recorded_steps_count,
          "_RecordedSteps(recorderfilename=\"PloomRecorder.txt\")\n\nThe number of steps in the recorder file.",
          py::arg("recorderfilename") = kDefaultFile);
    m.def("_RecorderReadStepListAll", &recorder_read_all,
          "_RecorderReadStepListAll(recorderfilename=\"PloomRecorder.txt\")\n\n"
          "Every recorded step, oldest first, each as {node tag: tuple of values}.",
          py::arg("recorderfilename") = kDefaultFile);
}

}  // namespace reelview
