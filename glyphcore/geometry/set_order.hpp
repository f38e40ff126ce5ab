// The order in which the interpreter's set yields its members, for a set
// built by adding keys one by one: a hash table of 8 slots to start with,
// grown fourfold once it is three fifths full, probed linearly in runs of
// ten slots and then by the perturbed recurrence i = 5 * i + 1 + perturb.
// Plain C++: only the keys' hash values are needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphcore::geometry {

// The position (in `hashes`) of the member a set yields first, when distinct
// keys with these hashes were added in this order. `hashes` must not be empty.
std::size_t first_in_set_order(const std::vector<std::int64_t> &hashes);

}  // namespace glyphcore::geometry
