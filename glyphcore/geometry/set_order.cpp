#include "glyphcore/geometry/set_order.hpp"

namespace glyphcore::geometry {

namespace {

constexpr std::size_t kMinSize = 8;
constexpr std::size_t kLinearProbes = 9;
constexpr unsigned kPerturbShift = 5;
constexpr int kEmpty = -1;

struct Table {
    std::vector<int> slots = std::vector<int>(kMinSize, kEmpty);  // key position or empty
    std::size_t mask = kMinSize - 1;
};

void insert(Table &t, const std::vector<std::int64_t> &hashes, int key) {
    std::size_t h = static_cast<std::size_t>(hashes[key]);
    std::size_t perturb = h;
    std::size_t i = h & t.mask;
    while (true) {
        if (t.slots[i] == kEmpty) {
            t.slots[i] = key;
            return;
        }
        if (i + kLinearProbes <= t.mask) {
            for (std::size_t j = 1; j <= kLinearProbes; ++j) {
                if (t.slots[i + j] == kEmpty) {
                    t.slots[i + j] = key;
                    return;
                }
            }
        }
        perturb >>= kPerturbShift;
        i = (i * 5 + 1 + perturb) & t.mask;
    }
}

void resize(Table &t, const std::vector<std::int64_t> &hashes, std::size_t min_used) {
    std::size_t size = kMinSize;
    while (size <= min_used) size <<= 1;
    Table grown;
    grown.slots.assign(size, kEmpty);
    grown.mask = size - 1;
    for (int key : t.slots)
        if (key != kEmpty) insert(grown, hashes, key);
    t = std::move(grown);
}

}  // namespace

std::size_t first_in_set_order(const std::vector<std::int64_t> &hashes) {
    Table t;
    std::size_t used = 0;
    for (std::size_t k = 0; k < hashes.size(); ++k) {
        insert(t, hashes, static_cast<int>(k));
        ++used;
        if (used * 5 >= t.mask * 3) resize(t, hashes, used > 50000 ? used * 2 : used * 4);
    }
    for (int key : t.slots)
        if (key != kEmpty) return static_cast<std::size_t>(key);
    return 0;
}

}  // namespace glyphcore::geometry
