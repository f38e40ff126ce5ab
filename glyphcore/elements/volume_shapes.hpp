// The shapes of the volume elements: each element's surface triangles and
// its outer faces with their outlines, as positions in its node list,
// decided on the coordinates the element is shaped on (its undeformed ones,
// see volume_elements.cpp) by the native routes of _meshv, _FindSidePlates
// and _SortPremeterNodes, with the results those functions give.
//
// An element's shape depends only on what it is decided on: its node tags
// (which positions share a tag, and the tags' hashes, which pick where an
// outline starts) and their shaping coordinates. The shapes are kept between
// calls, one per position of the family, each with all it was decided on:
// the animation frames and the live figure's moves, whose elements keep
// their undeformed coordinates, find each element's shape once, and an
// element read otherwise than when its shape was kept is shaped anew. Equal
// shapes are kept once.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "glyphcore/geometry/solid_faces.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

struct ElementShape {
    // Three positions per surface triangle, in _meshv's order (its indices
    // before the running offset is added).
    std::vector<int> triangles;
    // The outer faces in _FindSidePlates' order, each outline as
    // _SortPremeterNodes walks it.
    std::vector<geometry::SolidFace> faces;
};

class VolumeShapes {
public:
    // The shape of the family's element at `index`, whose node tags are the
    // items of `snapshot` (a tuple), shaped on the coordinate mapping
    // `shape`. Null when the native routes cannot take the element: a
    // function of the module replaced, a tag that cannot be hashed, a
    // coordinate missing or not a plain number, points that span no volume,
    // a face without an edge. The caller then calls the module's functions,
    // which answer, print and raise as the interpreter does.
    // The shape is held by the caller: code that runs meanwhile (a tag's
    // __hash__, a number's __float__) may call the store again.
    std::shared_ptr<const ElementShape> find(std::size_t index, py::handle shape, py::handle snapshot);

    // Forgets the positions from `count` on (the family has `count`
    // elements).
    void keep_only(std::size_t count);

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    // The most distinct shapes kept; beyond it all is forgotten and kept anew.
    static constexpr std::size_t kMostShapes = 1u << 16;

    struct Entry {
        std::vector<std::uint64_t> key;  // what the shape was decided on
        std::uint32_t shape = kNone;     // its place in pool_
    };

    std::uint32_t keep(ElementShape &&shape);

    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<const ElementShape>> pool_;
    std::unordered_map<std::string, std::uint32_t> known_;  // a shape's serialised form -> its place
    std::vector<std::uint64_t> key_;                        // scratch
};

// True while _meshv, _FindSidePlates and _SortPremeterNodes and all they
// call are the module's own, on their native routes (else no shape is found
// in the store).
bool native_routes();

// The store the volume drawing and update share.
VolumeShapes &volume_shapes();

}  // namespace glyphcore::elements
