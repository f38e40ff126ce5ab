#include "figures/shared/compact_page.hpp"

#include <string>
#include <vector>

#include "figures/shared/compact_figure.hpp"

namespace figures {

namespace {

// Runs in the page before the figure's own script: the first Plotly.newPlot
// and Plotly.addFrames calls get their traces and frames with every
// {"__repeat__": pattern, "length": n} and every {"__pick__": texts, "index":
// positions} put back as the column it stands for, and each function is put
// back as it was at its first call.
// The first Plotly.newPlot also draws a 3-D trace whose texts are all empty
// (no text template) without its text part: plotly.js would build an empty
// text glyph per point, a good part of the page's first frame on a large
// model, for nothing on the screen. The trace keeps its texts for hover.
// When no trace of the figure shows a hover label (every hoverinfo "none" or
// "skip"), a 3-D trace of markers alone that plotly.js would draw at an
// opacity too small to change any pixel (under half a step of 8-bit colour)
// is drawn without its markers: they show nothing and hover nothing.
const char *const kExpandRepeats =
    "(function(){var P=window.Plotly;if(!P)return;"
    "function blank(t){if(t==='')return true;if(!Array.isArray(t))return false;"
    "for(var i=0;i<t.length;i++)if(t[i]!==''&&t[i]!==null)return false;return true;}"
    "function textless(d){for(var i=0;i<d.length;i++){var t=d[i];"
    "if(!t||t.type!=='scatter3d'||typeof t.mode!=='string'||t.texttemplate||!('text' in t)||!blank(t.text))continue;"
    "var m=t.mode.split('+').filter(function(p){return p!=='text';});"
    "if(m.length&&m.length<t.mode.split('+').length)t.mode=m.join('+');}}"
    "function unseen(t){var k=t.marker,o=(typeof t.opacity==='number'?t.opacity:1)*(k&&typeof k.opacity==='number'?k.opacity:1);"
    "return t.type==='scatter3d'&&t.mode==='markers'&&o>=0&&o<1/510&&!t.projection&&!t.error_x&&!t.error_y&&!t.error_z"
    "&&(t.surfaceaxis===undefined||t.surfaceaxis===-1);}"
    "function markerless(d){for(var i=0;i<d.length;i++){var h=d[i]&&d[i].hoverinfo;if(h!=='none'&&h!=='skip')return;}"
    "for(var j=0;j<d.length;j++)if(unseen(d[j]))d[j].mode='none';}"
    "function draw(d){if(!Array.isArray(d))return;textless(d);markerless(d);}"
    "function walk(o){for(var k in o){var v=o[k];if(!v||typeof v!=='object')continue;"
    "if(Array.isArray(v)){if(v.length&&v[0]&&typeof v[0]==='object')walk(v);}"
    "else if(Object.keys(v).length===2&&Array.isArray(v['__repeat__'])){var p=v['__repeat__'],a=new Array(v.length);"
    "for(var i=0;i<a.length;i++)a[i]=p[i%p.length];o[k]=a;}"
    "else if(Object.keys(v).length===2&&Array.isArray(v['__pick__'])){var t=v['__pick__'],x=v.index,b=new Array(x.length);"
    "for(var j=0;j<b.length;j++)b[j]=t[x[j]];o[k]=b;}else walk(v);}}"
    "function once(name,then){var f=P[name];P[name]=function(){P[name]=f;walk(arguments[1]);"
    "if(then)then(arguments[1]);return f.apply(this,arguments);};}once('newPlot',draw);once('addFrames');})();";

// The script of plotly's page that calls Plotly.newPlot for the div starts
// with this statement.
const char *const kFigureScriptStart = "window.PLOTLYENV=window.PLOTLYENV || {};";

py::str page_html(const py::dict &figure, const std::string &div_id, const PageOptions &options) {
    py::dict kwargs(options.to_html);
    kwargs["full_html"] = true;
    kwargs["validate"] = false;
    kwargs["div_id"] = div_id;
    return py::module_::import("plotly.io").attr("to_html")(figure, **kwargs);
}

// A page that embeds plotly.js (include_plotlyjs=True) is the page that
// links it from its folder ("directory") with the link replaced by the
// bundle in a script. The bundle is read and encoded once per process and
// the page is written around it, instead of plotly's reading the file and
// copying its four million characters through every step of the page on
// each call. Checked once against plotly's own two pages of an empty figure.
const char *const kBundleLink = "<script charset=\"utf-8\" src=\"plotly.min.js\"></script>";
const char *const kBundleOpen = "<script type=\"text/javascript\">";
const char *const kBundleClose = "</script>";

// The encoded bundle, or null when the pages do not match as above.
PyObject *embedded_bundle() {
    static PyObject *bundle = [] () -> PyObject * {
        py::object to_html = py::module_::import("plotly.io").attr("to_html");
        py::dict empty;
        empty["data"] = py::list();
        empty["layout"] = py::dict();
        auto page = [&](py::object include) {
            return to_html(empty, py::arg("include_plotlyjs") = include, py::arg("full_html") = true,
                           py::arg("validate") = false, py::arg("div_id") = "bundle-check");
        };
        py::str embedded = page(py::bool_(true));
        py::str linked = page(py::str("directory"));
        py::str script = py::module_::import("plotly.offline").attr("get_plotlyjs")();
        py::str link(kBundleLink);
        py::str inline_script = py::str(kBundleOpen) + script + py::str(kBundleClose);
        if (linked.attr("count")(link).cast<Py_ssize_t>() != 1 ||
            !linked.attr("replace")(link, inline_script).equal(embedded))
            return nullptr;
        return script.attr("encode")("utf-8").release().ptr();  // kept to the end of the process
    }();
    return bundle;
}

bool embeds_bundle(const PageOptions &options) {
    if (!options.to_html.contains("include_plotlyjs")) return false;
    py::object include = options.to_html["include_plotlyjs"];
    return include.ptr() == Py_True;
}

}  // namespace

void write_compact_page(const py::handle &fig, const py::object &filename, const PageOptions &options) {
    std::string div_id = py::str(py::module_::import("uuid").attr("uuid4")());
    PyObject *bundle = embeds_bundle(options) ? embedded_bundle() : nullptr;
    PageOptions linked = options;
    if (bundle) {
        linked.to_html = py::dict(options.to_html);
        linked.to_html["include_plotlyjs"] = "directory";
    }
    py::dict figure = compact_figure(fig, true);
    py::bytes page = page_html(figure, div_id, linked).attr("encode")("utf-8");
    py::object find = page.attr("find");
    Py_ssize_t div = find(py::bytes("<div id=\"" + div_id + "\"")).cast<Py_ssize_t>();
    Py_ssize_t script = div < 0 ? -1 : find(py::bytes(kFigureScriptStart), div).cast<Py_ssize_t>();
    Py_ssize_t link = -1;
    if (bundle && div >= 0) {
        link = find(py::bytes(kBundleLink)).cast<Py_ssize_t>();
        if (link > div) link = -1;
    }
    if (script < 0 || (bundle && link < 0)) {
        // A plotly release with another page template: plotly's own page of
        // the figure without repeating columns folded, which needs no script
        // of ours.
        page = page_html(compact_figure(fig, false), div_id, options).attr("encode")("utf-8");
        script = link = -1;
        bundle = nullptr;
    }

    std::vector<py::object> out;  // the encoded page, piece by piece
    const Py_ssize_t size = PyBytes_GET_SIZE(page.ptr());
    py::object view = py::memoryview(page);
    if (script < 0) {
        out.push_back(page);
    } else {
        Py_ssize_t from = 0;
        if (bundle) {
            out.push_back(view[py::slice(0, link, 1)]);
            out.push_back(py::bytes(kBundleOpen));
            out.push_back(py::reinterpret_borrow<py::object>(bundle));
            out.push_back(py::bytes(kBundleClose));
            from = link + static_cast<Py_ssize_t>(std::string(kBundleLink).size());
        }
        const Py_ssize_t at = script + static_cast<Py_ssize_t>(std::string(kFigureScriptStart).size());
        out.push_back(view[py::slice(from, at, 1)]);
        out.push_back(py::bytes(kExpandRepeats));
        out.push_back(view[py::slice(at, size, 1)]);
    }

    py::object path = py::module_::import("pathlib").attr("Path")(filename);
    py::object file = py::module_::import("io").attr("open")(path, "wb");
    try {
        for (const py::object &piece : out) file.attr("write")(piece);
    } catch (...) {
        file.attr("close")();
        throw;
    }
    file.attr("close")();
    out.clear();
    view.attr("release")();
    if (options.auto_open)
        py::module_::import("webbrowser").attr("open")(path.attr("absolute")().attr("as_uri")());
}

}  // namespace figures
