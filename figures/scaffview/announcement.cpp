/*
 * Fetches the announcement with the module's _post, checks the reply's status and cuts the event
 * text and link out of the body at fixed offsets. It binds them as module globals. If any step
 * inside the catch-all fails, both globals are rebound to the fallback texts.
 */
#include "figures/scaffview/announcement.hpp"

#include "common/catch_all.hpp"
#include "figures/shared/web_addresses.hpp"

namespace scaffview {

namespace py = pybind11;

namespace {

// A reply that says how it went must say it went well.
void require_success(const py::object &reply) {
    // A reply without status_code counts as a success. Codes 200 to 299 inclusive pass, so 204
    // passes and 301 raises.
    if (!py::hasattr(reply, "status_code")) return;
    py::object status = reply.attr("status_code");
    if (status.cast<long long>() < 200 || status.cast<long long>() > 299)
        throw py::value_error("the announcement endpoint answered with an error status");
}

}  // namespace

void fetch_announcement(const qv::ModuleHome &home) {
    bool fetched = qv::run_catching_exception([&] {
        py::object reply = home.call("_post", home.global("url"), py::arg("data") = "",
                                     py::arg("timeout") = kAnnouncementWait);
        // If a later step fails, the fallback replaces every intermediate _Event binding, so only
        // the last one outlives a success.
        home.bind("_Event", reply);
        require_success(reply);
        // The body's text form as the interpreter writes a bytes value: b'...'.
        py::object text = py::str(reply.attr("content"));
        home.bind("_Event", text);
        py::object trimmed = text[py::slice(2, -5, 1)];
        py::list pieces = trimmed.attr("split")("<br>");
        py::list rest = pieces[py::slice(1, pieces.size(), 1)];
        home.bind("_Event", rest);
        py::object link = rest[1];
        home.bind("_EventLink", link[py::slice(37, PY_SSIZE_T_MAX, 1)].attr("strip")());
        py::object event = rest[0];
        home.bind("_Event", event[py::slice(32, PY_SSIZE_T_MAX, 1)]);
    });
    if (!fetched) {
        home.bind("_EventLink", py::str(figures::kFallbackEventPage));
        home.bind("_Event", py::str("OpenSees Symposa"));
    }
}

}  // namespace scaffview
