// Revising and deleting a logged QSO without a window: the change texts, the frequency of a QSO moved
// to another band, the revised exchange written back; and the rate meter's counts.
#include "client/logging/Revision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "client/logging/LogText.h"
#include "client/logging/Rateunit.h"

using namespace tovra::logging;

namespace {

TEST(RevisionTest, FrequencyKeepsItsOffsetInsideTheNewBand) {
    struct TCase {
        int64_t oldKhz;
        int band;
        int64_t expected;
    } const cases[] = {
        {14025, 40, 7025},    // 25 kHz above the edge on both bands
        {7025, 20, 14025},
        {14300, 40, 7300},    // 300 kHz above 7000 would leave 40 m: its top edge
        {28900, 15, 21450},
        {29500, 15, 21000},   // more than 1 MHz above the edge of 10 m: the new band's low edge
        {3550, 160, 1850},
        {14025, 12, 24915},
    };
    for (const TCase& c : cases) EXPECT_EQ(FrequencyInBandKhz(c.oldKhz, c.band), c.expected) << c.oldKhz << " to " << c.band;
}

TEST(RevisionTest, TheRevisedExchangeIsWrittenBackIntoTheItem) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "RcvdCall", "RcvdRST", "RcvdQTH"});
    const TLogItem logged{"3A", {"Left", "14025", "CW", "N3QQ_KEN", "599", "KEN"}};

    TLogItem item = logged;
    ApplyRevision(item, list.Roles, 40, "PH", {{"RcvdCall", "RcvdRST", "RcvdQTH"}, {"N3QR", "579R", ""}});
    // The county-line call keeps its county, the report loses its R, an empty value keeps the logged one.
    EXPECT_EQ(item.SubItems, (std::vector<std::string>{"Left", "7025", "PH", "N3QR_KEN", "579", "KEN"}));
    EXPECT_EQ(RevisionText(item), "REV_QSO:3A Left 7025 PH N3QR_KEN 579 KEN ");
    EXPECT_EQ(DeletionText(logged), "RMV_QSO:3A Left 14025 CW N3QQ_KEN 599 KEN ");

    item = logged;
    ApplyRevision(item, list.Roles, 20, "CW", {{"RcvdCall", "RcvdRST", "RcvdQTH"}, {"N3QQ", "5999", "SUS"}});
    EXPECT_EQ(item.SubItems, (std::vector<std::string>{"Left", "14025", "CW", "N3QQ_KEN", "599", "SUS"}));

    TLogItem wide{"9A", std::vector<std::string>(60, "ABCDE")};
    EXPECT_EQ(RevisionText(wide).size(), kChangeTextLength);
}

// A change text made in a log's text: the line of its id only, a removal whole, a cut text's missing
// values kept as logged, an id the text lacks changing nothing.
TEST(RevisionTest, AChangeTextIsMadeInTheLineOfItsIdOnly) {
    const std::string log = "HDR:ID Radio KHz Call RST QTH \nQSO:1A Left 14025 K3AA 599 KEN\nQSO:2A Left 7025 K3BB 59 NCC\n";
    const std::string wide(180, 'W');
    struct TCase {
        std::string change, expected;
        bool found;
    } const cases[] = {
        {"REV_QSO:2A Left 7025 K3BB 59 SUS ", "QSO:1A Left 14025 K3AA 599 KEN\nQSO:2A Left 7025 K3BB 59 SUS\n", true},
        {"RMV_QSO:1A Left 14025 K3AA 599 KEN ", "QSO:2A Left 7025 K3BB 59 NCC\n", true},
        {"REV_QSO:3A Left 7025 K3CC 59 SUS ", "QSO:1A Left 14025 K3AA 599 KEN\nQSO:2A Left 7025 K3BB 59 NCC\n", false},
        {"RMV_QSO:3A Left 7025 K3CC 59 SUS ", "QSO:1A Left 14025 K3AA 599 KEN\nQSO:2A Left 7025 K3BB 59 NCC\n", false},
        // Cut at 199 in the middle of the call: the call and the values after it stay as logged.
        {Cut("REV_QSO:2A Right 3525 " + wide + " 579 SUS ", kChangeTextLength),
         "QSO:1A Left 14025 K3AA 599 KEN\nQSO:2A Right 3525 K3BB 59 NCC\n", true},
    };
    for (const TCase& c : cases) {
        std::string text = log;
        EXPECT_EQ(ApplyChangeText(text, c.change), c.found) << c.change;
        EXPECT_EQ(text, "HDR:ID Radio KHz Call RST QTH \n" + c.expected) << c.change;
    }
}

// The resume makes the change texts beyond the mark, and only those; a mark of an earlier revision
// log (its first line another) leaves every change text of this one to be made; a revision log
// without a mark, kept before marks were, is taken as shown.
TEST(RevisionTest, TheResumeMakesTheChangesBeyondTheMarkOnce) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("revmark_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct TRemove {
        std::filesystem::path Folder;
        ~TRemove() { std::filesystem::remove_all(Folder); }
    } remove{folder};
    const std::string logView = (folder / "TovraClientLogView.log").string();
    const std::string revisions = (folder / "TovraClientRevLog.log").string();
    const std::string log = "HDR:ID Call QTH \nQSO:1A K3AA KEN\nQSO:2A K3BB NCC\n";
    auto write = [](const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    write(logView, log);
    write(revisions, "CREATED 1\nREV_QSO:1A K3AA SUS \n");
    EXPECT_EQ(ApplyUnshownChanges(logView, revisions), 0) << "no mark: shown";
    EXPECT_EQ(read(logView), log);

    write(revisions, "CREATED 1\n");
    ASSERT_TRUE(WriteRevisionMark(revisions));
    write(revisions, "CREATED 1\nREV_QSO:1A K3AA SUS \nRMV_QSO:2A K3BB NCC \n");
    EXPECT_EQ(ApplyUnshownChanges(logView, revisions), 2);
    EXPECT_EQ(read(logView), "HDR:ID Call QTH \nQSO:1A K3AA SUS\n");
    EXPECT_EQ(ApplyUnshownChanges(logView, revisions), 0) << "made once";

    write(logView, log);
    write(revisions, "CREATED 2\nREV_QSO:2A K3BB KEN \n");
    EXPECT_EQ(ApplyUnshownChanges(logView, revisions), 1) << "the mark is of the revision log before";
    EXPECT_EQ(read(logView), "HDR:ID Call QTH \nQSO:1A K3AA KEN\nQSO:2A K3BB KEN\n");
}

TEST(RevisionTest, OnlyTheOwnPositionsIdsAreOwn) {
    EXPECT_TRUE(IsOwnQsoId("12A", "A"));
    EXPECT_TRUE(IsOwnQsoId("12a", "A"));
    EXPECT_FALSE(IsOwnQsoId("1Z", "A"));
    EXPECT_FALSE(IsOwnQsoId("", "A"));
}

TEST(RateMeterTest, RatesOfTheLastHour) {
    const TDateTime at1220 = EncodeDate(2026, 5, 2) + EncodeTime(12, 20, 0, 0);
    auto ago = [&](double minutes) { return TDateTime(at1220.Val - minutes / 1440.0); };
    TRateMeter meter("unused.rst");
    EXPECT_EQ(meter.Recompute(at1220).TenMinuteRate, 0);
    EXPECT_EQ(meter.ThisHourRate(), 0);
    for (double minutes : {60.0, 30.0, 9.0, 5.0}) meter.AddQsoTime(ago(minutes));
    meter.Recompute(at1220);
    // The QSO of exactly 60 minutes ago counts in no rate.
    EXPECT_EQ(meter.SixtyMinuteRate(), 3);
    EXPECT_EQ(meter.TenMinuteRate(), 12);
    EXPECT_EQ(meter.ThisHourRate(), 6);  // two in this hour, times 60 / 20
    // Half a minute into the hour nothing is projected.
    EXPECT_EQ(meter.Recompute(EncodeDate(2026, 5, 2) + EncodeTime(13, 0, 30, 0)).ThisHourRate, 0);
    // 20.5 minutes in: 2 x 60 / 20.5, the fraction cut off.
    EXPECT_EQ(meter.Recompute(TDateTime(at1220.Val + 30.0 / 86400.0)).ThisHourRate, 5);
}

// A QSO logged after the clock was set back counts by its own time, and the QSOs logged before it
// still count: the meter keeps its times in order however they arrive.
TEST(RateMeterTest, AClockSetBackKeepsEveryQsoInItsRate) {
    const TDateTime at1220 = EncodeDate(2026, 5, 2) + EncodeTime(12, 20, 0, 0);
    auto ago = [&](double minutes) { return TDateTime(at1220.Val - minutes / 1440.0); };
    TRateMeter meter("unused.rst");
    for (double minutes : {30.0, 15.0, 5.0, 70.0, 8.0}) meter.AddQsoTime(ago(minutes));
    meter.Recompute(at1220);
    EXPECT_EQ(meter.SixtyMinuteRate(), 4);
    EXPECT_EQ(meter.TenMinuteRate(), 12);  // 5 and 8 minutes ago
    EXPECT_EQ(meter.ThisHourRate(), 9);    // three since 12:00, times 60 / 20
    meter.SetTimes({ago(2), ago(90), ago(20)});
    EXPECT_EQ(meter.Recompute(at1220).SixtyMinuteCount, 2);
}

// The times are held as steps from one to the next in blocks: every time reads back bit for bit,
// each count after a cut is the count of a plain sorted list, whatever order the times came in
// (a clock set back files one in the middle or before all, which grows and splits a block), across
// the blocks' ends, with equal times, times far apart and times before the epoch.
TEST(RateMeterTest, TheTimesReadBackExactlyAndCountAsAPlainList) {
    const double start = EncodeDate(2026, 5, 2) + EncodeTime(12, 0, 0, 0);
    uint64_t seed = 12345;
    const auto next = [&seed] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    for (size_t n : {0u, 1u, 63u, 64u, 65u, 128u, 129u, 700u})
        for (int order = 0; order < 4; ++order) {
            std::vector<TDateTime> reference;
            TRateTimes times;
            for (size_t i = 0; i < n; ++i) {
                // One second apart with the odd millisecond (a live QSO's clock), now and then the
                // same time again, a time days away or before the epoch, and, in the later orders,
                // a time set back.
                double t = start + (static_cast<double>(i) + (next() % 1000) / 1000.0) / 86400.0;
                if (i % 17 == 3) t = reference.empty() ? t : reference.back().Val;
                if (i % 97 == 50) t += 40.0;
                if (order > 0 && i % 5 == 2) t -= (next() % 7200) / 86400.0;
                if (order == 2 && i % 41 == 7) t = -1.5 - (next() % 100) / 7.0;
                if (order == 2 && i == 11) t = 0.0;
                // Every time before all the others, as a clock set back again and again files them.
                if (order == 3) t = start - static_cast<double>(i % 300) / 86400.0;
                const TDateTime time(t);
                reference.insert(std::upper_bound(reference.begin(), reference.end(), time,
                                                  [](const TDateTime& a, const TDateTime& b) { return a.Val < b.Val; }),
                                 time);
                times.Insert(time);
            }
            const std::string what = std::to_string(n) + " times, order " + std::to_string(order);
            ASSERT_EQ(times.size(), reference.size()) << what;
            const std::vector<TDateTime> read = times.ToVector();
            ASSERT_EQ(read.size(), reference.size()) << what;
            for (size_t i = 0; i < read.size(); ++i)
                ASSERT_EQ(std::memcmp(&read[i].Val, &reference[i].Val, sizeof(double)), 0) << what << " at " << i;
            std::vector<double> cuts = {-1e9, 1e9, start - 1.0 / 24};
            for (size_t i = 0; i < reference.size(); i += 1 + i / 50)
                for (double d : {-1e-9, 0.0, 1e-9}) cuts.push_back(reference[i].Val + d);
            for (const double cut : cuts) {
                const auto later = static_cast<size_t>(
                    std::count_if(reference.begin(), reference.end(), [cut](const TDateTime& t) { return t.Val > cut; }));
                ASSERT_EQ(times.CountAfter(cut), later) << what << " cut " << cut;
                std::vector<double> from, expected;
                times.ForEachFrom(cut, [&from](TDateTime t) { from.push_back(t.Val); });
                for (const TDateTime& t : reference)
                    if (t.Val >= cut) expected.push_back(t.Val);
                ASSERT_EQ(from, expected) << what << " cut " << cut;
            }
            TRateTimes assigned;
            assigned.Assign(reference);
            EXPECT_EQ(assigned.ToVector().size(), reference.size()) << what;
            for (size_t i = 0; i < reference.size(); ++i) EXPECT_EQ(assigned.ToVector()[i].Val, reference[i].Val) << what;
            assigned.Insert(TDateTime(start + 1.0));
            EXPECT_EQ(assigned.CountAfter(start + 0.5), 1u + static_cast<size_t>(std::count_if(
                reference.begin(), reference.end(), [&](const TDateTime& t) { return t.Val > start + 0.5; }))) << what;
        }
}

}  // namespace
