// Exchange type codes, the routine tables per type and the per-location exchange list.
#include <gtest/gtest.h>

#include "contestframework/ExchangeTypes.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// Checks the tables that decide, for an exchange type, which checks, log columns and message
// symbols a contest has and how the middle item of an exchange is read.
// InstallExchangeTypeRoutines picks the type by its code, and the other calls answer for that type
// until the next install. The name lookups share one pattern: they take an index and a buffer with
// a length limit, and on an index out of range they return false and leave the buffer alone. The
// list per location comes last; it finds the type for a location and installs it.
TEST(ExchangeTypes, Codes) {
    const struct { const char* name; int code; } cases[] = {
        {"CALL+RST+QTH", 0}, {"call+name+qth", 1}, {"CALL+SEQ+QTH", 2}, {"CALL+QTH", 3},
        {"CALL+CAT+QTH", 4}, {"CALL+RST+GRID", 5}, {"CALL+FOO", 0}, {"", 0},
    };
    // Unknown and empty names give 0, which is also the code of CALL+RST+QTH, so a 0 does not
    // prove that the text was recognised.
    for (const auto& c : cases) EXPECT_EQ(ExchangeTypeCode(c.name), c.code) << c.name;
    EXPECT_STREQ(ExchangeTypeName(3), "CALL+QTH");
    EXPECT_STREQ(ExchangeTypeName(6), "");
}

TEST(ExchangeTypes, InstallAndCounts) {
    TExchangeTypeRoutines r;
    EXPECT_FALSE(r.Installed());
    // The number of checks is 3 even before the first install, so Installed is the call that tells
    // whether a type is in force.
    EXPECT_EQ(r.NumChecks(), 3);
    EXPECT_FALSE(r.InstallExchangeTypeRoutines(6));
    EXPECT_FALSE(r.Installed());

    // CALL+QTH has two checks instead of three, which moves the QTH up to index 1. For the grid
    // type the index is -1, so a caller must test it before using it to address a check.
    const struct { int code; int checks; int multIndex; int middle; int symbols; } cases[] = {
        {0, 3, 2, 4, 4}, {1, 3, 2, 10, 4}, {2, 3, 2, 5, 5}, {3, 2, 1, 7, 4}, {4, 3, 2, 10, 4}, {5, 3, -1, 4, 4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(r.InstallExchangeTypeRoutines(c.code));
        EXPECT_EQ(r.NumChecks(), c.checks) << c.code;
        EXPECT_EQ(r.MultCheckIndex(), c.multIndex) << c.code;
        EXPECT_EQ(r.MiddleItemLength(), c.middle) << c.code;
        EXPECT_EQ(r.NumMsgSymbols(), c.symbols) << c.code;
    }
    EXPECT_FALSE(r.InstallExchangeTypeRoutines(-1));
    EXPECT_EQ(r.Code(), 5);  // unchanged
    EXPECT_EQ(r.NumLogItems(false), 9);
    EXPECT_EQ(r.NumLogItems(true), 10);
    EXPECT_EQ(r.NumFullLogItems(false), 12);
    EXPECT_EQ(r.NumFullLogItems(true), 13);
}

TEST(ExchangeTypes, CheckNames) {
    const struct { int code; const char* names[3]; } cases[] = {
        {0, {"Call", "RS(T)", "QTH"}}, {1, {"Call", "Name", "QTH"}}, {2, {"Call", "SeqNo.", "QTH"}},
        {3, {"Call", "QTH", ""}},      {4, {"Call", "CAT", "QTH"}},  {5, {"Call", "RS(T)", "QTH(GRID/S/P/DX)"}},
    };
    TExchangeTypeRoutines r;
    std::string buf = "before";
    EXPECT_FALSE(r.CheckNameAt(0, buf, 20));  // nothing installed yet
    for (const auto& c : cases) {
        r.InstallExchangeTypeRoutines(c.code);
        for (int i = 0; i < 3; ++i) {
            buf = "x";
            // Index 2 is in range for CALL+QTH as well and gives an empty name, so true does not
            // mean that there is something to show.
            EXPECT_TRUE(r.CheckNameAt(i, buf, 20));
            EXPECT_EQ(buf, c.names[i]) << c.code << "/" << i;
        }
        buf = "before";
        EXPECT_FALSE(r.CheckNameAt(3, buf, 20));
        EXPECT_FALSE(r.CheckNameAt(-1, buf, 20));
        EXPECT_EQ(buf, "before");
    }
    r.InstallExchangeTypeRoutines(5);
    r.CheckNameAt(2, buf, 3);
    EXPECT_EQ(buf, "QTH");
}

TEST(ExchangeTypes, LogItems) {
    // The mode matters for the report: PH shows RS, while CW and RY show RST. CALL+QTH moves His
    // QTH up and leaves its spare places empty at the end.
    const struct { int code; const char* mode; const char* slots[4]; } cases[] = {
        {0, "CW", {"Call", "RST", "His QTH", ""}}, {0, "PH", {"Call", "RS", "His QTH", ""}},
        {0, "RY", {"Call", "RST", "His QTH", ""}}, {5, "PH", {"Call", "RS", "His QTH", ""}},
        {1, "PH", {"Call", "Name", "His QTH", ""}}, {2, "CW", {"Call", "No.", "His QTH", ""}},
        {3, "CW", {"Call", "His QTH", "", ""}},    {4, "RY", {"Call", "CAT", "His QTH", ""}},
    };
    const char* const common[6] = {"Op", "Band", "Mode", "Date", "UTC", "MyNr"};
    TExchangeTypeRoutines r;
    for (const auto& c : cases) {
        r.InstallExchangeTypeRoutines(c.code);
        std::string buf;
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(r.LogItemAt(i, buf, c.mode, 10));
            EXPECT_EQ(buf, common[i]);
        }
        for (int i = 6; i < 10; ++i) {
            buf = "x";
            EXPECT_TRUE(r.LogItemAt(i, buf, c.mode, 10));
            EXPECT_EQ(buf, c.slots[i - 6]) << c.code << c.mode << i;
        }
        buf = "before";
        // Item 6 needs a known mode for each of these types, even where its caption does not
        // depend on the mode.
        EXPECT_FALSE(r.LogItemAt(6, buf, "FM", 10));
        EXPECT_FALSE(r.LogItemAt(6, buf, "", 10));
        EXPECT_EQ(buf, "before");
    }
    // A contest mode that joins CW with another gives the other one, as CWPH gives PH. CW alone
    // gives an empty mode, which LogItemAt refuses for item 6 above.
    const struct { const char* contestMode; const char* mode; } modes[] = {
        {"PH", "CW"}, {"", "CW"}, {"CWPH", "PH"}, {"CW+RTTY", "RY"}, {"CW", ""}, {"MIX", "CW"},
    };
    for (const auto& m : modes) EXPECT_EQ(LogItemModeOfContestMode(m.contestMode), m.mode) << m.contestMode;
}

TEST(ExchangeTypes, FullLogItems) {
    // The serial switch changes the report type, where SentRST and RcvdRST become SentNo. and
    // RcvdNo. The grid type keeps its captions with the switch on.
    const struct { int code; bool serialSwitch; const char* slots[7]; } cases[] = {
        {0, false, {"SentCall", "SentRST", "SentQTH", "RcvdCall", "RcvdRST", "RcvdQTH", ""}},
        {0, true, {"SentCall", "SentNo.", "SentQTH", "RcvdCall", "RcvdNo.", "RcvdQTH", ""}},
        {5, true, {"SentCall", "SentRST", "SentGRID", "RcvdCall", "RcvdRST", "RcvdQTH", ""}},
        {1, false, {"SentCall", "SentName", "SentQTH", "RcvdCall", "RcvdName", "RcvdQTH", ""}},
        {2, false, {"SentCall", "SentNo.", "SentQTH", "RcvdCall", "RcvdNo.", "RcvdQTH", ""}},
        {3, false, {"SentCall", "SentQTH", "RcvdCall", "RcvdQTH", "", "", ""}},
        {4, false, {"SentCall", "SentCAT.", "SentQTH", "RcvdCall", "RcvdCAT.", "RcvdQTH", ""}},
    };
    const char* const common[6] = {"Op", "Radio", "KHz", "Mode", "Date", "UTC"};
    for (const auto& c : cases) {
        TExchangeTypeRoutines r;
        r.SetSerialFullLogItems(c.serialSwitch);
        r.InstallExchangeTypeRoutines(c.code);
        std::string buf;
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(r.FullLogItemAt(i, buf, 10));
            EXPECT_EQ(buf, common[i]);
        }
        for (int i = 6; i <= 12; ++i) {
            buf = "x";
            EXPECT_TRUE(r.FullLogItemAt(i, buf, 10));
            EXPECT_EQ(buf, c.slots[i - 6]) << c.code << "/" << i;
        }
    }
}

TEST(ExchangeTypes, MessageSymbols) {
    TExchangeTypeRoutines r;
    std::string buf;
    r.InstallExchangeTypeRoutines(2);
    // The serial type has an extra symbol at the front, which pushes the others back by one: Time
    // to Next Waypoint is 4 here and 3 for the report type below.
    const char* const serial[] = {"Serial Number", "Current Call", "Current County", "Next County", "Time to Next Waypoint"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(r.MsgSymbolAt(i, buf, 30));
        EXPECT_EQ(buf, serial[i]);
    }
    r.InstallExchangeTypeRoutines(5);
    r.MsgSymbolAt(1, buf, 30);
    EXPECT_EQ(buf, "Current Grid");
    r.MsgSymbolAt(2, buf, 30);
    EXPECT_EQ(buf, "Next Grid");
    buf = "before";
    EXPECT_FALSE(r.MsgSymbolAt(4, buf, 30));
    EXPECT_EQ(buf, "before");
    r.InstallExchangeTypeRoutines(0);
    r.MsgSymbolAt(3, buf, 30);
    EXPECT_EQ(buf, "Time to Next Waypoint");
}

// Parsers that find their item when the text holds the marker word.
TMiddleItemParsers MarkerParsers() {
    // A parser returns its marker, cut to n characters, or an empty string when the marker is not
    // in the text. The lambda keeps the bare pointer, which stays valid because the markers are
    // string literals.
    auto finder = [](const char* marker) {
        return [marker](std::string_view text, int n) {
            return text.find(marker) != std::string_view::npos ? std::string(marker).substr(0, static_cast<size_t>(n)) : std::string();
        };
    };
    // The order counts: report, name, serial number, QTH and CAT, each used by the matching type
    // in the cases below.
    return {finder("599"), finder("BOB"), finder("042"), finder("DAL"), finder("CLUB")};
}

TEST(ExchangeTypes, MiddleItemAndExchangeChecks) {
    cfwtest::MessageCapture messages;
    TExchangeTypeRoutines r;
    r.SetParsers(MarkerParsers());
    // A missing report is accepted, while a missing name, serial number, QTH or CAT is refused.
    // For the serial type a ^ or 5NN in the text passes the check although the parser finds
    // nothing.
    const struct { int code; const char* text; const char* middle; bool ok; const char* message; } cases[] = {
        {0, "K5ZD 599 DAL", "599", true, nullptr},
        {0, "K5ZD DAL", "", true, nullptr},
        {5, "K5ZD 599 EM12", "599", true, nullptr},
        {1, "K5ZD BOB DAL", "BOB", true, nullptr},
        {1, "K5ZD DAL", "", false, "INVALID MESSAGING(NAME): Use Keyer|Edit Message Template to correct"},
        {2, "K5ZD 042 DAL", "042", true, nullptr},
        {2, "K5ZD ^ DAL", "", true, nullptr},
        {2, "K5ZD 5NN DAL", "", true, nullptr},
        {2, "K5ZD DAL", "", false, "INVALID MESSAGING(SEQ): Use Keyer|Edit Message Template to correct"},
        {3, "K5ZD DAL", "DAL", true, nullptr},
        {3, "K5ZD", "", false, "INVALID MESSAGING(QTH): Missing or invalid QTH use Keyer|Edit Message Template to correct"},
        {4, "K5ZD CLUB DAL", "CLUB", true, nullptr},
        {4, "K5ZD DAL", "", false, "INVALID MESSAGING(CAT): Use Keyer|Edit Message Template to correct"},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        r.InstallExchangeTypeRoutines(c.code);
        EXPECT_EQ(r.ParseMiddleItem(c.text, 10), c.middle) << c.code << " " << c.text;
        EXPECT_EQ(r.CheckExchangeText(c.text), c.ok) << c.code << " " << c.text;
        if (c.message) {
            // The messages of both calls above are counted together, so a failure may be reported
            // just once.
            ASSERT_EQ(messages.texts.size(), 1u) << c.text;
            EXPECT_EQ(messages.texts[0], c.message);
        } else {
            EXPECT_TRUE(messages.texts.empty()) << c.text;
        }
    }
    // Two contests read a report where the serial number is missing.
    r.InstallExchangeTypeRoutines(2);
    EXPECT_EQ(r.ParseMiddleItem("K5ZD 599 DAL", 10), "");
    r.SetContestShortName("pa-az-qsoparty");
    EXPECT_EQ(r.ParseMiddleItem("K5ZD 599 DAL", 10), "599");
    // The report is a fallback: with both in the text, the serial number 042 wins.
    EXPECT_EQ(r.ParseMiddleItem("K5ZD 042 599", 10), "042");
    r.SetContestShortName("KS-OH-HI-QSOPARTY");
    EXPECT_EQ(r.ParseMiddleItem("K5ZD 599 DAL", 2), "59");
}

TEST(ExchangeTypes, PerLocationList) {
    cfwtest::MessageCapture messages;
    TMultiExchangeTypeList list;
    list.Add("CALL+SEQ+QTH,KS");
    list.Add("CALL+RST+QTH,oh");
    list.Add("CALL+NAME+QTH");  // malformed: the default entry, with a message
    ASSERT_EQ(list.Count(), 3);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "ERROR:Improper exchange type specification");
    // The malformed entry still takes its place in the list, filled with the location GA and the
    // report type.
    EXPECT_EQ(list.At(2).LocationCode(), "GA");
    EXPECT_EQ(list.At(2).CopyExchangeType(), "CALL+RST+QTH");
    EXPECT_TRUE(list.At(1).HasLocationCode("OH"));
    EXPECT_TRUE(list.At(0).IsSeqExchange());
    EXPECT_FALSE(list.At(0).IsRstExchange());
    // KS uses a serial number and OH a report, which makes a mix. A report with a QTH beside a
    // report with a grid, as in reportsOnly below, does not.
    EXPECT_TRUE(list.MixesRstAndSeq());
    EXPECT_EQ(list.At(0).CopyExchangeType(4), "CALL");

    TExchangeTypeRoutines r;
    r.InstallExchangeTypeRoutines(etCallQth);
    // The call returns the type's name and also installs it in the caller's r, and the two have to
    // agree. Starting from CALL+QTH makes this visible, because NumChecks goes from 2 to 3.
    EXPECT_EQ(list.ChangeExchangeType("ks", r), "CALL+SEQ+QTH");
    EXPECT_EQ(r.Code(), etCallSeqQth);
    EXPECT_EQ(list.ChangeExchangeType("TX", r), "CALL+RST+QTH");  // no entry: the report type
    EXPECT_EQ(r.Code(), etCallRstQth);
    EXPECT_EQ(r.NumChecks(), 3);

    TMultiExchangeTypeList reportsOnly;
    reportsOnly.Add("CALL+RST+QTH,KS");
    reportsOnly.Add("CALL+RST+GRID,OH");
    EXPECT_FALSE(reportsOnly.MixesRstAndSeq());
}

}  // namespace
