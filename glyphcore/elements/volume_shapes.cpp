/*
 * Keeps per family position the shape the native geometry routes decided for an element, so
 * repeated passes over unchanged elements skip recomputation. find builds a key from the element's
 * node ids, tag hashes and bit-exact points; a matching entry at the same index returns the pooled
 * shape. Otherwise it computes triangles and outer faces, deduplicates them through keep and
 * records the entry. keep_only trims positions past the family after each pass.
 */
#include "glyphcore/elements/volume_shapes.hpp"

#include <cstring>
#include <utility>

#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/solid_faces_py.hpp"
#include "glyphcore/geometry/solid_mesh.hpp"

namespace glyphcore::elements {

bool native_routes() {
    return geometry::all_own({"_meshv", "_FindSidePlates", "_SortPremeterNodes"}) && geometry::meshv_native() &&
           geometry::side_plates_native() && geometry::outline_native();
}

namespace {

// Copying the bits makes keys compare exactly, so -0.0 and 0.0 give different keys.
std::uint64_t bits_of(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Everything an element's shape is decided on, in one row: its positions'
// node ids, then each id's hash and point (bit for bit).
void key_of(const std::vector<int> &nodes, const std::vector<std::int64_t> &hashes,
            const std::vector<geometry::Vec3> &points, std::vector<std::uint64_t> &key) {
    key.clear();
    // Each run is preceded by its length, so rows with different node counts cannot yield the same
    // key.
    key.push_back(nodes.size());
    for (int id : nodes) key.push_back(static_cast<std::uint64_t>(id));
    key.push_back(points.size());
    for (std::size_t id = 0; id < points.size(); ++id) {
        key.push_back(static_cast<std::uint64_t>(hashes[id]));
        for (int k = 0; k < 3; ++k) key.push_back(bits_of(points[id][k]));
    }
}

// The int's raw bytes, in native order; the string is only compared within this process.
void put(std::string &out, int value) { out.append(reinterpret_cast<const char *>(&value), sizeof value); }

void put(std::string &out, const std::vector<int> &values) {
    put(out, static_cast<int>(values.size()));
    for (int v : values) put(out, v);
}

// A shape in one string, for telling equal shapes apart.
std::string serialised(const ElementShape &shape) {
    std::string out;
    put(out, shape.triangles);
    put(out, static_cast<int>(shape.faces.size()));
    for (const geometry::SolidFace &face : shape.faces) {
        put(out, face.dead_end ? 1 : 0);
        put(out, face.plate);
        put(out, face.outline);
    }
    return out;
}

}  // namespace

std::uint32_t VolumeShapes::keep(ElementShape &&shape) {
    // Reaching 65536 shapes clears entries_ too, so no entry keeps a place into the emptied pool.
    if (pool_.size() >= kMostShapes) {
        entries_.clear();
        pool_.clear();
        known_.clear();
    }
    std::string form = serialised(shape);
    auto found = known_.find(form);
    // An equal serialised form reuses the existing place instead of storing a second copy.
    if (found != known_.end()) return found->second;
    auto place = static_cast<std::uint32_t>(pool_.size());
    pool_.push_back(std::make_shared<const ElementShape>(std::move(shape)));
    known_.emplace(std::move(form), place);
    return place;
}

std::shared_ptr<const ElementShape> VolumeShapes::find(std::size_t index, py::handle shape, py::handle snapshot) {
    if (!native_routes()) return nullptr;
    geometry::TagTable tags(shape);
    std::vector<int> nodes;
    if (!tags.ids(snapshot.ptr(), nodes) || !tags.load_points()) return nullptr;
    key_of(nodes, tags.hashes(), tags.points(), key_);
    // A hit needs the same index and the same key; kNone marks entries created by resize but never
    // filled.
    if (index < entries_.size() && entries_[index].shape != kNone && entries_[index].key == key_)
        return pool_[entries_[index].shape];

    geometry::SolidElement element{tags.points(), tags.hashes(), std::move(nodes)};
    ElementShape found;
    // _meshv's points: each position's point, in node order.
    std::vector<geometry::Vec3> points;
    points.reserve(element.nodes.size());
    // Points follow node positions, so a tag repeated in the node list repeats its point.
    for (int id : element.nodes) points.push_back(element.points[id]);
    // If either route fails, null is returned and the entry stays as it was; the caller falls back
    // to the module's functions.
    if (!geometry::meshv_triangles(points, found.triangles) || !geometry::solid_outer_faces(element, found.faces))
        return nullptr;
    std::uint32_t place = keep(std::move(found));
    if (entries_.size() <= index) entries_.resize(index + 1);
    entries_[index].key = key_;
    entries_[index].shape = place;
    // Returning the shared_ptr keeps the shape alive for the caller even if a later keep clears
    // the pool.
    return pool_[place];
}

void VolumeShapes::keep_only(std::size_t count) {
    if (entries_.size() > count) {
        entries_.resize(count);
        // shrink_to_fit hands back the memory the dropped entries used.
        entries_.shrink_to_fit();
    }
}

VolumeShapes &volume_shapes() {
    static VolumeShapes *shapes = new VolumeShapes();  // lives as long as the module
    return *shapes;
}

}  // namespace glyphcore::elements
