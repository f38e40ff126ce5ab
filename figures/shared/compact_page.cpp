#include "figures/shared/compact_page.hpp"

#include <string>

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

}  // namespace

void write_compact_page(const py::handle &fig, const py::object &filename, const PageOptions &options) {
    std::string div_id = py::str(py::module_::import("uuid").attr("uuid4")());
    py::bytes page = page_html(compact_figure(fig, true), div_id, options).attr("encode")("utf-8");
    py::object find = page.attr("find");
    Py_ssize_t div = find(py::bytes("<div id=\"" + div_id + "\"")).cast<Py_ssize_t>();
    Py_ssize_t script = div < 0 ? -1 : find(py::bytes(kFigureScriptStart), div).cast<Py_ssize_t>();
    if (script < 0) {
        // A plotly release with another page template: the page without
        // repeating columns folded, which needs no script of ours.
        page = page_html(compact_figure(fig, false), div_id, options).attr("encode")("utf-8");
    }
    py::object path = py::module_::import("pathlib").attr("Path")(filename);
    // Written in pieces of the encoded page: the script goes in without
    // another copy of the page.
    py::object file = py::module_::import("io").attr("open")(path, "wb");
    try {
        if (script < 0) {
            file.attr("write")(page);
        } else {
            Py_ssize_t at = script + static_cast<Py_ssize_t>(std::string(kFigureScriptStart).size());
            py::object view = py::memoryview(page);
            file.attr("write")(view[py::slice(0, at, 1)]);
            file.attr("write")(py::bytes(kExpandRepeats));
            file.attr("write")(view[py::slice(at, PyBytes_GET_SIZE(page.ptr()), 1)]);
            view.attr("release")();
        }
    } catch (...) {
        file.attr("close")();
        throw;
    }
    file.attr("close")();
    if (options.auto_open)
        py::module_::import("webbrowser").attr("open")(path.attr("absolute")().attr("as_uri")());
}

}  // namespace figures
