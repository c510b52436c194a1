// TShortText: texts in place and on the heap read back whole through every copy and assignment.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/ShortText.h"

namespace {

// A short text is held in place up to 15 characters and on the heap beyond: both read back whole
// through copies, moves and assignments, also from the text's own bytes.
TEST(ShortTextTest, TextsInPlaceAndOnTheHeapStayWholeThroughCopiesAndMoves) {
    for (const std::string text : {std::string(), std::string("3A"), std::string(15, 'x'), std::string(16, 'y'),
                                   std::string("12345678901234567890A")}) {
        SCOPED_TRACE(text);
        TShortText id(text);
        EXPECT_EQ(id.View(), text);
        EXPECT_EQ(id.size(), text.size());
        TShortText copy = id;
        TShortText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty());
        TShortText assigned("12A");
        assigned = moved;
        EXPECT_EQ(assigned.str(), text);
        assigned = assigned;
        EXPECT_EQ(assigned.str(), text);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.str(), text);
        // Its own tail as the new text.
        if (!text.empty()) {
            assigned = assigned.View().substr(1);
            EXPECT_EQ(assigned.str(), text.substr(1));
        }
        EXPECT_EQ("QSO:" + id + " ", "QSO:" + text + " ");
    }
    EXPECT_EQ(sizeof(TShortText), 16u);
}

}  // namespace
