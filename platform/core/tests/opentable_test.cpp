// The open-addressed tables' sizes and probe places.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/OpenTable.h"

namespace {

// A table grows in quarters of its power of two and is never fuller than its share, nor, once past
// its least size, below four fifths of it.
TEST(OpenTableTest, SizesGrowInQuartersAndKeepTheirShare) {
    struct TCase {
        size_t count, minimum, numerator, denominator, size;
    };
    const TCase cases[] = {
        {0, 16, 3, 4, 16},     {12, 16, 3, 4, 16},     {13, 16, 3, 4, 20},      {16, 16, 3, 4, 24},
        {21, 16, 3, 4, 28},    {22, 16, 3, 4, 32},     {25, 16, 3, 4, 40},      {50001, 16, 3, 4, 81920},
        {32, 64, 1, 2, 64},    {33, 64, 1, 2, 80},     {20001, 64, 1, 2, 40960}, {25001, 64, 1, 2, 57344},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(OpenTableSize(c.count, c.minimum, c.numerator, c.denominator), c.size) << c.count;
    for (size_t count = 13; count < 5000; ++count) {
        const size_t size = OpenTableSize(count, 16, 3, 4);
        EXPECT_LE(count * 4, size * 3) << count;
        EXPECT_GT(count * 4 * 5, size * 3 * 4) << count;
    }
}

// Every hash lands inside the table, the extreme ones on its first and last slots, and a probe
// walks from the last slot to the first.
TEST(OpenTableTest, HomesLieInsideTheTableAndProbesWrap) {
    for (size_t size : {16u, 20u, 28u, 81920u}) {
        for (uint64_t hash : {uint64_t{0}, uint64_t{1}, uint64_t{0x123456789}, ~uint64_t{0}})
            EXPECT_LT(OpenTableHome(hash, size), size) << size;
        EXPECT_EQ(OpenTableNext(size - 1, size), 0u);
        EXPECT_EQ(OpenTableNext(3, size), 4u);
    }
    EXPECT_EQ(OpenTableHome(0, 20), 0u);
}

}  // namespace
