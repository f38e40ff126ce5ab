/*
 * Replays the interpreter's set insertions on a table of key positions to find which key it yields
 * first. first_in_set_order inserts the keys in order, grows the table through resize, then scans
 * the slots from 0. Keys are never compared with each other, so duplicates would each take a slot.
 * resize reinserts in old slot order, which decides where colliding keys land.
 */
#include "glyphcore/geometry/set_order.hpp"

#include <algorithm>

namespace glyphcore::geometry {

namespace {

constexpr std::size_t kMinSize = 8;
constexpr std::size_t kLinearProbes = 9;
constexpr unsigned kPerturbShift = 5;
constexpr int kEmpty = -1;

// Slots hold key positions; tables of up to 32 slots (sets of fewer than 19
// keys) live in place.
struct Table {
    Table() { std::fill(small_, small_ + kSmall, kEmpty); }
    explicit Table(std::size_t size) : mask(size - 1) {
        if (size > kSmall) large_.assign(size, kEmpty);
        else std::fill(small_, small_ + kSmall, kEmpty);
    }
    int *slots() { return large_.empty() ? small_ : large_.data(); }

    std::size_t mask = kMinSize - 1;

private:
    static constexpr std::size_t kSmall = 32;
    int small_[kSmall];
    std::vector<int> large_;
};

void insert(Table &t, const std::vector<std::int64_t> &hashes, int key) {
    std::size_t h = static_cast<std::size_t>(hashes[key]);
    std::size_t perturb = h;
    std::size_t i = h & t.mask;
    int *slots = t.slots();
    while (true) {
        if (slots[i] == kEmpty) {
            slots[i] = key;
            return;
        }
        // A linear run is tried only when all nine following slots lie inside the table, so an
        // 8-slot table (mask 7) never probes linearly.
        if (i + kLinearProbes <= t.mask) {
            for (std::size_t j = 1; j <= kLinearProbes; ++j) {
                if (slots[i + j] == kEmpty) {
                    slots[i + j] = key;
                    return;
                }
            }
        }
        // Once perturb has drained to zero, i = 5i + 1 modulo a power of two visits every slot,
        // and the load check leaves one free, so the loop ends.
        perturb >>= kPerturbShift;
        i = (i * 5 + 1 + perturb) & t.mask;
    }
}

void resize(Table &t, const std::vector<std::int64_t> &hashes, std::size_t min_used) {
    std::size_t size = kMinSize;
    while (size <= min_used) size <<= 1;
    Table grown(size);
    const int *old = t.slots();
    for (std::size_t i = 0; i <= t.mask; ++i)
        if (old[i] != kEmpty) insert(grown, hashes, old[i]);
    t = std::move(grown);
}

}  // namespace

std::size_t first_in_set_order(const std::vector<std::int64_t> &hashes) {
    Table t;
    std::size_t used = 0;
    for (std::size_t k = 0; k < hashes.size(); ++k) {
        insert(t, hashes, static_cast<int>(k));
        ++used;
        // Example: the fifth key gives 25 >= 21 with mask 7, so the table grows to the first power
        // of two above 20, which is 32 slots; checking after each insert keeps a slot free for the
        // next one.
        if (used * 5 >= t.mask * 3) resize(t, hashes, used > 50000 ? used * 2 : used * 4);
    }
    const int *slots = t.slots();
    for (std::size_t i = 0; i <= t.mask; ++i)
        if (slots[i] != kEmpty) return static_cast<std::size_t>(slots[i]);
    // Reached only for an empty `hashes`, where no slot holds a key.
    return 0;
}

}  // namespace glyphcore::geometry
