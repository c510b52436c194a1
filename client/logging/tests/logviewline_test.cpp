// QSO ids, the check of a QSO line against its header, error entries and column roles.
#include "client/logging/LogViewLine.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/logging/LogText.h"

using namespace tovra::logging;

namespace {

const std::vector<std::string> Captions = {"Radio", "KHz", "Mode", "Date", "UTC", "SentCall",
                                           "SentRST", "SentQTH", "RcvdCall", "RcvdRST", "RcvdQTH"};
const std::string GoodLine = "Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K1ABC 599 SMI";

TEST(QsoIdTest, WhatCountsAsAnId) {
    const struct {
        const char* Word;
        bool Id;
    } cases[] = {{"12A", true}, {"A", true}, {"0Z", true}, {"12", false}, {"", false}, {"1A2", false},
                 {"A1", false}, {"12AB", false}, {"Left", false}, {"-1A", false}};
    for (const auto& c : cases) EXPECT_EQ(IsQsoId(c.Word), c.Id) << c.Word;
}

TEST(QsoIdTest, WordAfterTheMarker) {
    EXPECT_EQ(QsoIdOfLine("QSO:12A Left 14025"), "12A");
    EXPECT_EQ(QsoIdOfLine("QSO: 7B Right"), "7B");
    EXPECT_EQ(QsoIdOfLine("QSO:"), "");
    EXPECT_EQ(QsoIdOfLine("QSO:   "), "");
    EXPECT_EQ(QsoIdOfLine("no marker"), "");
}

TEST(QsoIdTest, HeaderLines) {
    const struct {
        const char* Line;
        bool Header;
    } cases[] = {{"HDR:ID Radio KHz", true}, {"QSO:1A Left 14025", false}, {"no marker", false},
                 {"QSO:0A XXXX None 14025HDR:202E-QSO-Q", false},  // an imported Cabrillo value
                 {"x HDR:ID", true}};
    for (const auto& c : cases) EXPECT_EQ(IsHeaderLine(c.Line), c.Header) << c.Line;
}

TEST(CheckLogViewLineTest, EachColumnRuleAndItsCode) {
    const struct {
        int Column;
        const char* Value;
        int Code;
    } cases[] = {
        {-1, "", 0},
        {0, "left", 0},        {0, "RIGHT", 0},       {0, "None", 0},      {0, "L", 2},       {0, "Up", 2},
        {1, "", 4},            {1, "14025.5", 4},     {1, "7000", 0},
        {2, "ph", 0},          {2, "RY", 0},          {2, "SSB", 5},
        {3, "2026-05-2", 6},   {3, "05/02/2026", 0},
        {4, "150400", 0},      {4, "15040", 7},       {4, "15:4", 7},      {4, "1504A0", 7},
        {5, "W1", 8},          {5, "W1AW/7", 0},      {5, "1234", 8},
        {6, "5", 9},           {6, "5999", 9},        {6, "59", 0},
        {7, "HP31", 0},        {7, "hp17", 0},        {7, "AB1", 10},      {7, "ABCDEFG", 10}, {7, "ABCDEF", 0},
        {5, "K3!Q", 8},        {8, "K3-Q", 0},        {8, "K3Q.", 11},     {8, "W3\xC3\x85", 11},
        {8, "KABC", 11},       {9, "5", 12},          {10, "ABCDEFG", 13}, {10, "ABCDEF", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> values = SplitWords(GoodLine);
        if (c.Column >= 0) values[c.Column] = c.Value;
        EXPECT_EQ(CheckLogViewLine(Captions, values, "VINDLE-QSO-PARTY"), c.Code)
            << "column " << c.Column << " value '" << c.Value << "'";
    }
}

TEST(CheckLogViewLineTest, CountMismatchComesFirstAndTheFirstFailingColumnWins) {
    std::vector<std::string> values = SplitWords(GoodLine);
    values.push_back("EXTRA");
    EXPECT_EQ(CheckLogViewLine(Captions, values, ""), 1);
    values.pop_back();
    values.pop_back();
    EXPECT_EQ(CheckLogViewLine(Captions, values, ""), 1);
    values = SplitWords(GoodLine);
    values[2] = "XX";  // mode
    values[0] = "Q";   // radio, earlier in the header
    EXPECT_EQ(CheckLogViewLine(Captions, values, ""), 2);
}

TEST(CheckLogViewLineTest, CaptionsCompareWithoutCaseAndUnknownOnesAreNotChecked) {
    EXPECT_EQ(CheckLogViewLine({"radio", "Power"}, {"Q", "anything.at,all"}, ""), 2);
    EXPECT_EQ(CheckLogViewLine({"Power"}, {"!!"}, ""), 0);
}

TEST(CheckLogViewLineTest, GridChaseAcceptsAnySentQth) {
    std::vector<std::string> values = SplitWords(GoodLine);
    values[7] = "FN31";
    EXPECT_EQ(CheckLogViewLine(Captions, values, "VINDLE-QSO-PARTY"), 10);
    EXPECT_EQ(CheckLogViewLine(Captions, values, "MY-GRID-CHASE"), 0);
}

TEST(FormatLogErrorLineTest, ReasonAndCodeAlwaysFitTheLimit) {
    const struct {
        std::string Line;
        int Code;
        std::string Entry;
    } cases[] = {
        {"QSO:1A x", 2, "QSO:1A x,BAD RADIO,CODE 2"},
        {"QSO:1A x", 13, "QSO:1A x,BAD RCVD QTH,CODE 13"},
        {"QSO:1A x", 3, "QSO:1A x"},  // a code without a reason adds nothing
        {std::string(240, 'Q'), 1, std::string(230 - 30, 'Q') + ",MISSING OR EXTRA ITEMS,CODE 1"},
        {std::string(225, 'Q'), 5, std::string(230 - 16, 'Q') + ",BAD MODE,CODE 5"},
    };
    for (const auto& c : cases) {
        const std::string entry = FormatLogErrorLine(c.Line, c.Code);
        EXPECT_EQ(entry, c.Entry) << c.Line.size() << " code " << c.Code;
        EXPECT_LE(entry.size(), 230u);
    }
}

TEST(ColumnRolesTest, FirstMatchingCaptionSetsEachRole) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "SentExch", "SentNr", "RcvdCall", "RcvdQTH", "RcvdExch", "Kmode"});
    EXPECT_EQ(list.Roles.RcvdCallColumn, 6);
    EXPECT_EQ(list.Roles.RcvdCall, 5);
    EXPECT_EQ(list.Roles.SentNumber, 3);
    EXPECT_EQ(list.Roles.RcvdExchange, 6);
    EXPECT_EQ(list.Roles.Frequency, 1);
    EXPECT_EQ(list.Roles.Mode, 2);
    EXPECT_EQ(list.Roles.SentQth, -1);
    list.SetCaptions({"ID", "mode"});  // case matters for the roles
    EXPECT_EQ(list.Roles.Mode, -1);
}

TEST(LogListTest, LineForms) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz"});
    EXPECT_EQ(list.HeaderLine(), "HDR:ID Radio KHz ");
    EXPECT_EQ(TLogList::QsoLine({"3A", {"Left", "14025"}}), "QSO:3A Left 14025");
    TLogItem item;
    ASSERT_TRUE(TLogList::ParseQsoLine("QSO:3A  Left   14025", item));
    EXPECT_EQ(item.Id(), "3A");
    EXPECT_EQ(item.SubItems, (std::vector<std::string>{"Left", "14025"}));
    EXPECT_FALSE(TLogList::ParseQsoLine("QSO:  ", item));
}

// A QSO's values live in one block: every change must keep the other values whole and in place.
TEST(LogValuesTest, ChangesKeepTheOtherValues) {
    using V = std::vector<std::string>;
    const V start = {"Left", "14025", "", "K1ABC_KEN", "599"};
    const struct {
        const char* What;
        std::function<void(TLogValues&)> Change;
        V Expected;
    } cases[] = {
        {"first longer", [](TLogValues& v) { v.Set(0, "Right-hand"); }, {"Right-hand", "14025", "", "K1ABC_KEN", "599"}},
        {"empty filled", [](TLogValues& v) { v.Set(2, "PH"); }, {"Left", "14025", "PH", "K1ABC_KEN", "599"}},
        {"last emptied", [](TLogValues& v) { v.Set(4, ""); }, {"Left", "14025", "", "K1ABC_KEN", ""}},
        {"set from itself", [](TLogValues& v) { v.Set(1, v.View(3)); }, {"Left", "K1ABC_KEN", "", "K1ABC_KEN", "599"}},
        {"cut", [](TLogValues& v) { v.resize(2); }, {"Left", "14025"}},
        {"grown", [](TLogValues& v) { v.resize(6); }, {"Left", "14025", "", "K1ABC_KEN", "599", ""}},
        {"appended", [](TLogValues& v) { v.push_back("KEN"); }, {"Left", "14025", "", "K1ABC_KEN", "599", "KEN"}},
        {"emptied", [](TLogValues& v) { v.resize(0); }, {}},
    };
    for (const auto& c : cases) {
        TLogValues values(start);
        c.Change(values);
        EXPECT_EQ(values.ToVector(), c.Expected) << c.What;
        ASSERT_EQ(values.size(), c.Expected.size()) << c.What;
        for (size_t i = 0; i < c.Expected.size(); ++i) EXPECT_EQ(values.View(i), c.Expected[i]) << c.What;
    }
    // Copies hold blocks of their own; values taken from another item's iterators stay whole.
    TLogValues original(start);
    TLogValues copy = original;
    copy.Set(0, "Right");
    EXPECT_EQ(original[0], "Left");
    TLogValues assigned;
    assigned.assign(original.begin() + 1, original.end());
    EXPECT_EQ(assigned.ToVector(), (V{"14025", "", "K1ABC_KEN", "599"}));
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
    EXPECT_FALSE(assigned == original);

    TLogValues none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());
    none.push_back("Left");
    EXPECT_EQ(none.ToVector(), V{"Left"});
}

// Values past 64 KiB in all (never from a bounded log line, but from a caller that builds an item)
// are held whole, not cut.
TEST(LogValuesTest, LongValuesStayWhole) {
    const std::string longValue(70000, 'X');
    TLogValues values(std::vector<std::string>{"Left", longValue, "CW"});
    EXPECT_EQ(values[1], longValue);
    EXPECT_EQ(values[2], "CW");
    values.Set(1, "14025");
    EXPECT_EQ(values.ToVector(), (std::vector<std::string>{"Left", "14025", "CW"}));

    // On either side of the block's smaller number widths: texts of 255 and 256 bytes in all, and
    // 255, 256 and 65,536 values.
    const std::vector<std::vector<std::string>> lists = {
        {std::string(250, 'A'), "14025"},
        {std::string(250, 'A'), "140250"},
        std::vector<std::string>(255, "K"),
        std::vector<std::string>(256, ""),
        std::vector<std::string>(65536, "K"),
    };
    for (const auto& list : lists) {
        const TLogValues held(list);
        ASSERT_EQ(held.size(), list.size());
        EXPECT_EQ(held.ToVector(), list) << list.size() << " values";
        EXPECT_EQ(held.View(list.size() - 1), list.back());
    }
}

// A value is held as a word of its column's table, in place or on the heap, by its length or by a
// long length: each reads back whole, whichever it is, once a column's table is full too.
TEST(LogValuesTest, EveryFormReadsBackWhole) {
    std::vector<std::vector<std::string>> lists;
    // Short texts that recur and texts met once, past the room of a column's table.
    for (int i = 0; i < 600; ++i)
        lists.push_back({"Left", "CW", std::to_string(100000 + i), "W" + std::to_string(i) + "AB", i % 2 ? "599" : "59"});
    // Either side of the longest word, of the one-byte length and of the room in place.
    for (size_t n : {14u, 15u, 16u, 61u, 62u, 63u, 64u, 300u})
        lists.push_back({std::string(n, 'Q'), "", std::string(n, 'R'), "K"});
    for (size_t n : {28u, 29u, 30u, 31u})
        lists.push_back({std::string(n, 'Z')});
    // Either side of the most values the compact form holds.
    for (size_t n : {31u, 32u, 33u}) {
        std::vector<std::string> many;
        for (size_t i = 0; i < n; ++i) many.push_back(i % 3 ? std::to_string(i) : std::string(i, 'M'));
        lists.push_back(many);
    }
    std::vector<TLogValues> held(lists.begin(), lists.end());
    for (size_t k = 0; k < lists.size(); ++k) {
        const std::vector<std::string>& list = lists[k];
        ASSERT_EQ(held[k].size(), list.size()) << k;
        EXPECT_EQ(held[k].ToVector(), list) << k;
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(held[k].View(i), list[i]) << k << " " << i;
        std::string joined;
        held[k].AppendJoined(joined, ' ');
        std::string expected;
        for (size_t i = 0; i < list.size(); ++i) expected += (i ? " " : "") + list[i];
        EXPECT_EQ(joined, expected) << k;
        // Copies and moves hold the same values; values equal whatever form they took.
        TLogValues copy = held[k];
        TLogValues moved = std::move(copy);
        EXPECT_TRUE(moved == held[k]) << k;
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(moved.ToVector(), list) << k;
        EXPECT_TRUE(TLogValues(list) == held[k]) << k;
    }
    EXPECT_FALSE(held[0] == held[1]);
    EXPECT_FALSE(TLogValues({"Left", "CW"}) == TLogValues({"Left", "CW", ""}));
}

// An item's id lies in its values' bytes, packed when it is digits and one more byte: each id reads
// back whole beside values in place, on the heap and in the indexed form, and survives the changes
// of a revision, copies, moves and the assignment of other values.
TEST(LogItemTest, TheIdAndTheValuesKeepEachOther) {
    using V = std::vector<std::string>;
    const std::vector<std::string> ids = {
        "", "1A", "12A", "123B", "50001A", "100000A", "0012A", "7", "12", "007", "A", "12AB", "1Z9", "12A5",
        std::string(31, '9') + "A", std::string(32, '9') + "A", std::string(31, '1'), std::string(32, '1'),
        std::string(62, 'I'), std::string(63, 'I'), std::string(64, 'I'), std::string(300, 'I'),
    };
    V many;
    for (int i = 0; i < 33; ++i) many.push_back(i % 2 ? "K" + std::to_string(i) : "M");
    const std::vector<V> lists = {
        {},
        {"N/A", "Left", "7025", "CW", "2026-12-28", "094721", "K2OUT", "599", "NY", "W9DSDA", "599", "KEN"},
        {"N/A", "Left", "7025", "CW", "2026-12-28", "094721", "K2OUT", "599", "NY", "W9DSDAXYZ/QRP", "599", "KEN"},
        {std::string(80, 'L'), "CW"},
        many,
    };
    for (const std::string& id : ids)
        for (const V& list : lists) {
            const std::string what = "id of " + std::to_string(id.size()) + " \"" + id.substr(0, 12) + "\", " +
                                     std::to_string(list.size()) + " values";
            TLogItem item(id, TLogValues(list));
            EXPECT_EQ(item.Id(), id) << what;
            EXPECT_EQ(item.SubItems.ToVector(), list) << what;
            std::string line = "QSO:" + id + " ";
            for (size_t i = 0; i < list.size(); ++i) line += (i ? " " : "") + list[i];
            EXPECT_EQ(TLogList::QsoLine(item), line) << what;

            // A revision to a longer text and back, one more value and one less: the id stays.
            if (!list.empty()) {
                item.SubItems.Set(list.size() - 1, std::string(70, 'R'));
                EXPECT_EQ(item.Id(), id) << what;
                EXPECT_EQ(item.SubItems.back(), std::string(70, 'R')) << what;
                item.SubItems.Set(list.size() - 1, list.back());
            }
            item.SubItems.push_back("NCC");
            item.SubItems.resize(list.size());
            EXPECT_EQ(item.Id(), id) << what;
            EXPECT_EQ(item.SubItems.ToVector(), list) << what;

            // Values assigned from another item or a list keep this item's id; values taken from an
            // item equal its values.
            const TLogItem other("99Z", {"Right", "PH"});
            TLogItem revised = item;
            revised.SubItems = other.SubItems;
            EXPECT_EQ(revised.Id(), id) << what;
            EXPECT_EQ(revised.SubItems.ToVector(), (V{"Right", "PH"})) << what;
            revised.SubItems = list;
            EXPECT_EQ(revised.Id(), id) << what;
            const TLogValues taken = item.SubItems;
            EXPECT_TRUE(taken == item.SubItems) << what;
            EXPECT_TRUE(TLogValues(list) == taken) << what;
            revised.SubItems.clear();
            EXPECT_EQ(revised.Id(), id) << what;
            EXPECT_TRUE(revised.SubItems.empty()) << what;

            // An item assigned, copied or moved takes the other's id and values whole.
            revised = other;
            EXPECT_EQ(revised.Id(), "99Z") << what;
            revised = item;
            TLogItem moved = std::move(revised);
            EXPECT_EQ(moved.Id(), id) << what;
            EXPECT_EQ(moved.SubItems.ToVector(), list) << what;
            revised = std::move(moved);
            EXPECT_EQ(revised.Id(), id) << what;

            // A new id, longer or shorter, keeps the values.
            item.SetId(id + "7");
            EXPECT_EQ(item.Id(), id + "7") << what;
            item.SetId(id);
            EXPECT_EQ(item.Id(), id) << what;
            EXPECT_EQ(item.SubItems.ToVector(), list) << what;

            // A line read back gives the same item (an id holds no blank, and a line needs one).
            if (id.empty()) continue;
            TLogItem read;
            ASSERT_TRUE(TLogList::ParseQsoLine(line, read)) << what;
            EXPECT_EQ(read.Id(), id) << what;
            EXPECT_EQ(read.SubItems.ToVector(), list) << what;
        }
}

}  // namespace
