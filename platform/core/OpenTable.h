// Sizes and probe places of the open-addressed tables that file a long log's keys (calls, worked
// entries, pieces of calls). Such a table grows by a quarter of its power of two at a time (16, 20,
// 24, 28, 32, 40, ...) instead of doubling, so that once grown it stays between four fifths of its
// fullest share and that share: a table kept at most three quarters full is 60 to 75 % full, where
// doubling leaves it anywhere from 37 %. A key's first slot is its hash scaled to the table's size,
// and a probe walks on slot by slot, from the last slot to the first.
#pragma once

#include <cstddef>
#include <cstdint>

// The smallest size of the steps from `minimum` (a power of two, at least 4) that holds `count`
// keys at most `numerator`/`denominator` full.
inline size_t OpenTableSize(size_t count, size_t minimum, size_t numerator, size_t denominator) {
    for (size_t power = minimum / 4;; power *= 2)
        for (size_t quarters = 4; quarters < 8; ++quarters)
            if (count * denominator <= power * quarters * numerator) return power * quarters;
}

// The first slot of a hash in a table of `size` slots. The hash is spread over all 64 bits first,
// so that a hash whose high bits barely change (FNV of a short text) still lands evenly.
inline size_t OpenTableHome(uint64_t hash, size_t size) {
    const uint64_t spread = hash * 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>((static_cast<unsigned __int128>(spread) * size) >> 64);
}

inline size_t OpenTableNext(size_t at, size_t size) { return at + 1 == size ? 0 : at + 1; }
