// Tests of call signs and signal reports in text and of the message-text rewriting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "strfcns/Strfcns.h"

using namespace strfcns;

namespace {

std::string Guarded(int n, const std::function<void(char*)>& write) {
    std::string buf(static_cast<size_t>(n) + 1 + 8, '#');
    write(buf.data());
    EXPECT_EQ(buf.substr(static_cast<size_t>(n) + 1), std::string(8, '#')) << "wrote beyond n + 1 bytes";
    return buf.c_str();
}

}  // namespace

TEST(CallSignTest, IsCallSignForms) {
    const std::pair<const char*, bool> cases[] = {
        {"W1AW", true},        {"4U1UN", true},       {"VE3/W1AW", true},   {"W1AW/4", true},
        {"W1AW/P", true},      {"W1AW/MM", true},     {"K1A", true},        {"3DA0RU", true},
        {"w1aw", true},        {"9A1A", true},        {"KH6/W1AW/P", true},  // ten characters
        {"599", false},        {"5NN", false},        {"TEST", false},      {"W1", false},
        {"W1AWW1AWW1A", false},  // eleven characters
        {"W1AW1", false},      // ends in a digit without "/"
        {"1234/", false},      {"", false},           {"ABC/1", false},     {"/W1AW", true},
    };
    for (auto [word, expected] : cases) EXPECT_EQ(IsCallSign(word), expected) << word;
}

// What the log may hold as a call: exactly the calls that read back unchanged after the log's
// clean-up at a resume (only letters, digits, ":", "-", "/" and blanks survive it) and that its check
// keeps (a call sign). Every call the clean-up keeps whole passes the rule as it did before.
TEST(CallSignTest, ACallTheLogCanHold) {
    const std::pair<const char*, int> cases[] = {
        {"W1AW", kLogCallOk},
        {"w1aw", kLogCallOk},
        {"VE3/W1AW", kLogCallOk},
        {"KH6/W1AW/P", kLogCallOk},
        {"4U1UN", kLogCallOk},
        {"W3\xC3\x85\xC3\x96", kLogCallBadCharacter},  // W3 and two letters outside A-Z
        {"K3\"Q\"", kLogCallBadCharacter},                // the clean-up would make it K3Q
        {"K3-Q", kLogCallOk},                              // kept by the clean-up, as in older logs
        {"K3:Q", kLogCallOk},
        {"K3Q.", kLogCallBadCharacter},
        {"K3_Q", kLogCallBadCharacter},
        {"K3 Q", kLogCallBadCharacter},
        {"W1AW\t", kLogCallBadCharacter},
        {"W1", kLogCallNotACallSign},
        {"W1AWW1AWW1A", kLogCallNotACallSign},             // eleven characters
        {"TEST", kLogCallNotACallSign},
        {"599", kLogCallNotACallSign},
        {"", kLogCallNotACallSign},
    };
    for (auto [call, expected] : cases) {
        EXPECT_EQ(LogCallFault(call), expected) << call;
        EXPECT_EQ(IsLogCall(call), expected == kLogCallOk) << call;
    }
    EXPECT_EQ(LogCallFault(nullptr), kLogCallNotACallSign);
    // What the clean-up leaves of a call is a call the rule takes as it stands, or one it refuses
    // as no call at all: never one it would ask to change.
    for (const char* call : {"W1AW", "K3-Q", "W3\xC3\x85\xC3\x96", "K3\"Q\"", "W1.AW", "9A1A,"}) {
        char kept[16] = "";
        KeepPlainChars(call, kept, 15);
        EXPECT_NE(LogCallFault(kept), kLogCallBadCharacter) << call;
    }
}

TEST(CallSignTest, IsCallSignFormIsTheBackwardsRule) {
    const std::pair<const char*, bool> cases[] = {
        {"WA1W", true}, {"NU1U4", true}, {"4/WA1W", true}, {"1AW", false}, {"995", false}, {"AB", false},
    };
    for (auto [word, expected] : cases) EXPECT_EQ(IsCallSignForm(word), expected) << word;
}

TEST(CallSignTest, FindingCallSignsInText) {
    struct TCase {
        const char* text;
        bool has;
        bool lastHasThree;
        const char* last;
        const char* lastPart;
        std::vector<std::string> collected;
    };
    const TCase cases[] = {
        {"CQ TEST 4U1UN W1AW", true, false, "W1AW", "W1AW", {"W1AW", "4U1UN"}},
        {"TU 599 TEST", false, false, "", "", {}},
        {"", false, false, "", "", {}},
        {"W1AW<MYCALL>TU", false, false, "W1AW", "W1AW", {}},  // the symbol becomes a blank
        {"DE K1A K", true, true, "K1A", "K1A", {"K1A"}},
        {"K1A DE W1AW/4", true, false, "W1AW/4", "W1AW", {"W1AW/4", "K1A"}},
        {"VE3/W1AW 5NN", true, false, "VE3/W1AW", "W1AW", {"VE3/W1AW"}},
        {"W1AW   K1A", true, true, "K1A", "K1A", {"K1A", "W1AW"}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HasCallSign(c.text), c.has) << c.text;
        EXPECT_EQ(LastCallSignHasThreeChars(c.text), c.lastHasThree) << c.text;
        EXPECT_EQ(Guarded(30, [&](char* d) { ExtractLastCallSign(c.text, d); }), c.last) << c.text;
        EXPECT_EQ(Guarded(30, [&](char* d) { ExtractLastCallSignPart(c.text, d); }), c.lastPart) << c.text;
        TStringList list;
        list.Add("kept");
        CollectCallSigns(c.text, list);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.collected.begin(), c.collected.end());
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected) << c.text;
    }
}

TEST(CallSignTest, ExtractMixedWord) {
    struct TCase {
        const char* text;
        int n;
        const char* expected;
    };
    const TCase cases[] = {
        {"W1AW", 20, "W1AW"},             // no "0": the whole text
        {"AB CD", 20, "AB CD"},
        {"X", 20, ""},                    // shorter than two characters
        {"3DA0RU 100", 20, "3DA0RU"},     // the last word with a digit and a letter
        {"W0AA K0BB 100", 20, "K0BB"},
        {"100 200", 20, ""},              // a "0" but no mixed word
        {"W1AW K9XYZ", 5, "W1AW "},       // bounded by n
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Guarded(c.n, [&](char* d) { ExtractMixedWord(c.text, d, c.n); }), c.expected) << c.text;
}

TEST(ReportTest, IsReversedReport) {
    const std::pair<const char*, bool> cases[] = {
        {"NN5", true}, {"nn5", true}, {"995", true}, {"975", true}, {"111", true}, {"005", false},
        {"011", false}, {"996", false}, {"5NN", false}, {"99", false}, {"9955", false}, {"9A5", false},
    };
    for (auto [word, expected] : cases) EXPECT_EQ(IsReversedReport(word), expected) << word;
}

TEST(ReportTest, RewritingAroundReports) {
    using TRewrite = void (*)(const char*, char*, int);
    struct TCase {
        const char* name;
        TRewrite rewrite;
        const char* src;
        int n;
        const char* expected;
    };
    const TCase cases[] = {
        {"RemoveReports", RemoveReports, "TU 5NN TEST", 40, "TU  TEST"},
        {"RemoveReports", RemoveReports, "5NN TU", 40, " TU"},
        {"RemoveReports", RemoveReports, "W1AW 599 001 TU", 40, "W1AW  001 TU"},  // 100 backwards is no report
        {"RemoveReports", RemoveReports, "", 40, ""},
        {"RemoveReports", RemoveReports, "TU 5NN TEST", 5, "TU  T"},
        {"DropWordAfterReport", DropWordAfterReport, "5NN 123 TU", 40, "5NN TU "},
        {"DropWordAfterReport", DropWordAfterReport, "5NN 599 X", 40, "5NN X "},  // the drop uses the report up
        {"DropWordAfterReport", DropWordAfterReport, "TU 5NN", 40, "TU 5NN "},
        {"DropWordAfterReport", DropWordAfterReport, "W1AW 5NN 123 TU", 8, "W1AW 5NN"},
        {"KeepCallsWordsAndReports", KeepCallsWordsAndReports, "W1AW 5NN 123 TX", 40, "W1AW 5NN TX "},
        {"KeepCallsWordsAndReports", KeepCallsWordsAndReports, "W1AW 599 12 599 TX", 40, "W1AW 599 599 TX "},
        {"KeepCallsWordsAndReports", KeepCallsWordsAndReports, "TU 73 W1AW 5nn", 40, "TU W1AW 5nn "},
        {"KeepCallsWordsAndReports", KeepCallsWordsAndReports, "W1AW 579 12 579 TX", 40, "W1AW 579 TX "},
        {"KeepCallsWordsAndReports", KeepCallsWordsAndReports, "W1AW 5NN 123 TX", 6, "W1AW 5"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Guarded(c.n, [&](char* d) { c.rewrite(c.src, d, c.n); }), c.expected) << c.name << ": " << c.src;
}

TEST(MessageTextTest, StripMessageSymbols) {
    struct TCase {
        const char* src;
        int n;
        const char* expected;
    };
    const TCase cases[] = {
        {"TU<F1>73", 40, "TU 73"},   {"TU <> 73", 40, "TU   73"},  {"A>B", 40, "AB"},
        {"<OPEN", 40, " "},          {"W1AW<X>TU", 4, "W1AW"},     {"", 10, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Guarded(c.n, [&](char* d) { StripMessageSymbols(c.src, d, c.n); }), c.expected) << c.src;
}

TEST(MessageTextTest, ResolveSpeedSymbols) {
    struct TCase {
        const char* src;
        int n;
        bool ok;
        const char* expected;
    };
    const TCase cases[] = {
        {"<+15>", 40, true, "<40>"},
        {"<-20>", 40, true, "<15>"},
        {"<50>", 40, true, "<40>"},
        {"<5>", 40, true, "<15>"},
        {"<>", 40, true, "<30>"},
        {"<+2>CQ<-2> TEST", 40, true, "<32>CQ<28> TEST"},
        {"CQ <F1> TEST>", 40, true, "CQ  TEST"},     // other symbols go whole, a stray ">" goes
        {"<+2X>A", 40, true, "A"},                    // not a speed after all: skipped whole
        {"<12345>A", 40, true, "A"},                  // more than four digits is no speed
        {"A<+12", 40, true, "A"},                     // an open symbol at the end is dropped
        {"<<+2>A", 40, true, "A"},
        {"A<+>B", 40, false, "AB"},                   // a sign without digits is reported
        {"<->", 40, false, ""},
        {"HELLO <+2>", 8, true, "HELLO <3"},          // bounded by n
    };
    for (const TCase& c : cases) {
        bool ok = !c.ok;
        std::string out = Guarded(c.n, [&](char* d) { ok = ResolveSpeedSymbols(30, 40, 15, c.src, d, c.n); });
        EXPECT_EQ(out, c.expected) << c.src;
        EXPECT_EQ(ok, c.ok) << c.src;
    }
}

TEST(MessageTextTest, IsAMessageCode) {
    const std::pair<const char*, bool> cases[] = {
        {"A1", true}, {"a5", true}, {"AA", true}, {"aa", true}, {"A6", false}, {"A", false}, {"A1 ", false}, {"", false},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(IsAMessageCode(text), expected) << text;
}
