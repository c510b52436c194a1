// Session windows and the session clock texts.
#include <gtest/gtest.h>

#include <cstring>

#include "contestframework/ContestSessions.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// Checks how a session text (start time, day, end time, day, FULL or HALF) becomes a window in
// time, and how the session clock turns a list of windows into texts in char buffers. The session
// tests read or refuse a text, compute the window and ask it about given times. The clock tests
// build a list, fix the current time through SetNow and read back the answers. The expected values
// rest on two rules: a FULL window runs one hour past its written end, and a HALF one lasts thirty
// minutes from its start.
TDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return TDateTime(EncodeDate(y, mo, d).Val + EncodeTime(h, mi, s, 0).Val);
}
std::string Stamp(TDateTime t) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", t); }

class SessionTest : public ::testing::Test {
protected:
    // The time is captured by value, so the clock stands still at this moment until the next
    // SetNow or the reset in TearDown.
    void SetNow(TDateTime now) { SetTestClock([now] { return now; }, 0); }
    // The test clock is not part of the fixture object, so without this reset a fixed time would
    // carry over into later tests.
    void TearDown() override { ResetClock(); }
    std::string Buffer(void (TSessionClock::*get)(char*, int), int length = 60) {
        char buf[128];
        // Filled beforehand so that a getter that writes nothing shows up as "unchanged" and not
        // as an empty or random text.
        std::strcpy(buf, "unchanged");
        (clock.*get)(buf, length);
        return buf;
    }
    // A pointer to a const member function is a type of its own, so the const getters need this
    // second helper.
    std::string ConstBuffer(void (TSessionClock::*get)(char*, int) const, int length = 60) {
        char buf[128];
        std::strcpy(buf, "unchanged");
        (clock.*get)(buf, length);
        return buf;
    }
    cfwtest::MessageCapture messages;
    TSessionClock clock;
    // Day 1 in a session text is this date and day 2 the one after: "1430,2,..." starts on
    // 2024-09-29.
    const TDateTime contestDate = EncodeDate(2024, 9, 28);
};

TEST_F(SessionTest, Windows) {
    // A text of four fields gets ",FULL" appended, while one that names its length is kept as
    // written, even in lower case. For 0159 on day 2 the end is 01:59 plus one hour, 02:59 on the
    // 29th. With HALF the written end has no effect: 1800 and 0500 both give 18:30. An end of 2300
    // passes midnight, so "0000,1,2300,1" closes at 00:00 the next day, 24 hours long.
    const struct { const char* value; const char* spec; const char* start; const char* end; const char* duration; } cases[] = {
        {"1400,1,0159,2", "1400,1,0159,2,FULL", "2024-09-28 14:00:00", "2024-09-29 02:59:00", "12:59"},
        {"1800,1,1800,1,HALF", "1800,1,1800,1,HALF", "2024-09-28 18:00:00", "2024-09-28 18:30:00", "00:30"},
        {"1800,1,0500,1,half", "1800,1,0500,1,half", "2024-09-28 18:00:00", "2024-09-28 18:30:00", "00:30"},
        {"1430,2,2059,2,FULL", "1430,2,2059,2,FULL", "2024-09-29 14:30:00", "2024-09-29 21:59:00", "07:29"},
        {"0000,1,2359,1", "0000,1,2359,1,FULL", "2024-09-28 00:00:00", "2024-09-29 00:59:00", "24:59"},
        {"0000,1,2300,1", "0000,1,2300,1,FULL", "2024-09-28 00:00:00", "2024-09-29 00:00:00", "24:00"},
        {"1700,1,2300,2", "1700,1,2300,2,FULL", "2024-09-28 17:00:00", "2024-09-30 00:00:00", "31:00"},
    };
    for (const auto& c : cases) {
        TContestSession s(contestDate, c.value);
        ASSERT_TRUE(s.IsValid()) << c.value;
        EXPECT_EQ(s.GetSpec(), c.spec);
        EXPECT_EQ(s.Start().Val, 0.0);  // not computed yet
        s.ComputeWindow();
        EXPECT_EQ(Stamp(s.Start()), c.start) << c.value;
        EXPECT_EQ(Stamp(s.End()), c.end) << c.value;
        EXPECT_EQ(s.GetDurationText(), c.duration) << c.value;
    }
    TContestSession s(contestDate, "1400,1,0159,2");
    s.ComputeWindow();
    EXPECT_EQ(s.GetStartStamp(), "09/28/2024 14:00:00");
    EXPECT_EQ(s.GetEndStamp(), "09/29/2024 02:59:00");
    EXPECT_EQ(s.GetStartText(), "1400 28-Sep-2024");
    EXPECT_EQ(s.GetEndText(), "0259 29-Sep-2024");
    EXPECT_DOUBLE_EQ(s.StartHour(), 14.0);
    // EndHour gives the hour as written in the text, 01:59, without the extra hour that End and
    // GetEndText include.
    EXPECT_NEAR(s.EndHour(), 1 + 59 / 60.0, 1e-12);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(SessionTest, RefusedValuesAndReReading) {
    // The first value lacks a field; the other two have a time of three digits where four are
    // required, and the message tells which of the two times it was.
    const struct { const char* value; const char* message; } cases[] = {
        {"1400,1,0159", "ERROR:Improper session specification"},
        {"140,1,0159,2", "ERROR:Improper contest start hour - use 24 hour format"},
        {"1400,1,159,2", "ERROR:Improper contest end hour - use 24 hour format"},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        TContestSession s(contestDate, c.value);
        EXPECT_FALSE(s.IsValid()) << c.value;
        EXPECT_EQ(s.GetSpec(), "") << c.value;
        ASSERT_EQ(messages.texts.size(), 1u) << c.value;
        EXPECT_EQ(messages.texts[0], c.message);
    }

    messages.texts.clear();
    TContestSession s(contestDate, "1400,1,0159,2");
    s.ParseSpec("1500,1,0200,2");  // the constructor takes four fields, re-reading does not
    EXPECT_FALSE(s.IsValid());
    // Unlike a text refused by the constructor, one refused on re-reading is still returned by
    // GetSpec, so IsValid has to be asked, not the text.
    EXPECT_EQ(s.GetSpec(), "1500,1,0200,2");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "ERROR:Improper session specification");

    s.ParseSpec("1500,2,0200,3,FULL");
    EXPECT_TRUE(s.IsValid());
    s.ComputeWindow();
    EXPECT_EQ(Stamp(s.Start()), "2024-09-29 15:00:00");  // the contest date stays
    // The date is read month first. Day 2 counted from 10/05 gives the 6th, and ComputeWindow has
    // to run again before Start shows it.
    s.SetDate("10/05/2024");
    s.ComputeWindow();
    EXPECT_EQ(Stamp(s.Start()), "2024-10-06 15:00:00");
    s.ParseSpec("1500,2,200,3,FULL");
    EXPECT_FALSE(s.IsValid());
    // The earlier refusal is still in the list, so the newest message is looked at.
    EXPECT_EQ(messages.texts.back(), "ERROR:Improper contest end hour - use 24 hour format");
}

TEST_F(SessionTest, RemainingTimeAndActivity) {
    TContestSession s(contestDate, "1400,1,0159,2");
    s.ComputeWindow();
    // Before the start the whole length of 12:59 is left, not the time until the end. Both ends
    // belong to the window: at 02:59 it is still active with nothing left, and a minute later it
    // is over and the remainder stays at zero instead of going negative. In between, 20:30:15 to
    // 02:59:00 leaves 06:28:45.
    const struct { TDateTime now; bool before, active; const char* left; } cases[] = {
        {At(2024, 9, 28, 13, 0), true, false, "12:59:00"},
        {At(2024, 9, 28, 14, 0), false, true, "12:59:00"},
        {At(2024, 9, 28, 20, 30, 15), false, true, "06:28:45"},
        {At(2024, 9, 29, 2, 59), false, true, "00:00:00"},
        {At(2024, 9, 29, 3, 0), false, false, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.IsBeforeStart(c.now), c.before) << Stamp(c.now);
        EXPECT_EQ(s.IsActiveNow(c.now), c.active) << Stamp(c.now);
        // The added 1e-9 of a day, under a tenth of a millisecond, keeps a difference that lands a
        // hair below a whole second from being shown as the second before.
        EXPECT_EQ(FormatDateTime("hh:nn:ss", TDateTime(s.RemainingTime(c.now).Val + 1e-9)), c.left) << Stamp(c.now);
    }
}

TEST_F(SessionTest, ClockWithoutSessions) {
    EXPECT_EQ(clock.NumContestSessions(), 0);
    // With an empty list both times fall back to this fixed text, and the remaining time keeps its
    // HH:MM:SS pattern unfilled.
    EXPECT_EQ(Buffer(&TSessionClock::GetStartTimeOfSession), "01/01/2010 00:00:00");
    EXPECT_EQ(Buffer(&TSessionClock::GetEndTimeOfSession), "01/01/2010 00:00:00");
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession), "               Remaining time this session = HH:MM:SS");
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetStartDayAsStr), "");
    char day[32] = "day", spec[32] = "spec";
    // For an index without a session the spec buffer is emptied, but the day buffer is left as the
    // caller had it.
    clock.GetSessionAtIndex(0, day, spec, 20, 20);
    EXPECT_STREQ(spec, "");
    EXPECT_STREQ(day, "day");
}

TEST_F(SessionTest, ClockWithOneSession) {
    clock.Build({"1400,1,0159,2"}, contestDate);
    ASSERT_EQ(clock.NumContestSessions(), 1);
    SetNow(At(2024, 9, 28, 20, 0));
    EXPECT_EQ(Buffer(&TSessionClock::GetStartTimeOfSession), "09/28/2024 14:00:00");
    EXPECT_EQ(Buffer(&TSessionClock::GetEndTimeOfSession), "09/29/2024 02:59:00");
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession), "                Remaining time = 06:59:00");
    // The length counts characters without the closing zero: sixteen spaces and "Rema" make 20, so
    // a caller's buffer needs one byte more than it passes.
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession, 20), "                Rema");
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetStartDayAsStr), "Sat 28-Sep-2024");

    char day[32] = "day", spec[32] = "spec";
    // GetSessionAtIndex counts from 0, whereas ApplySessionDefnAtIndex below counts from 1; both
    // mean the same first session here.
    clock.GetSessionAtIndex(0, day, spec, 20, 20);
    EXPECT_STREQ(spec, "1400,1,0159,2,FULL");
    EXPECT_STREQ(day, "Sat 28-Sep-2024");
    std::strcpy(day, "day");
    clock.GetSessionAtIndex(1, day, spec, 20, 20);
    EXPECT_STREQ(spec, "");
    EXPECT_STREQ(day, "day");

    // A window longer than a day shows its whole hours.
    clock.ApplySessionDefnAtIndex(1, "09/28/2024", "1400,1,1959,2,FULL");
    // Four hours before the start, so the full length is shown: 14:00 to 20:59 the next day is
    // 30:59, not wrapped to 06:59.
    SetNow(At(2024, 9, 28, 10, 0));
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession), "                Remaining time = 30:59:00");
    clock.ApplySessionDefnAtIndex(2, "10/05/2024", "0000,1,0100,1,FULL");  // no such session
    EXPECT_EQ(clock.Sessions()[0]->GetSpec(), "1400,1,1959,2,FULL");
}

TEST_F(SessionTest, ClockWithTwoSessions) {
    clock.Build({"1800,1,0359,2", "1400,2,2159,2,FULL"}, contestDate);
    clock.ApplySessionDefnAtIndex(1, "09/28/2024", "1800,1,0359,2,FULL");
    // Both definitions carry the same date; the day number in the text is what puts the second
    // session on the 29th.
    clock.ApplySessionDefnAtIndex(2, "09/28/2024", "1400,2,2159,2,FULL");
    // The first window runs 18:00 to 04:59 and the second 14:00 to 22:59 on the 29th. The words
    // "this session" appear while another session is still to come and vanish once the last one
    // answers. After the end of the last, its start is still given, with zero time left.
    const struct { TDateTime now; const char* start; const char* remain; } cases[] = {
        {At(2024, 9, 28, 12, 0), "09/28/2024 18:00:00", "                Remaining time this session = 10:59:00"},
        {At(2024, 9, 29, 1, 0), "09/28/2024 18:00:00", "                Remaining time this session = 03:59:00"},
        // The first is over: the second's full length until it starts.
        {At(2024, 9, 29, 4, 58), "09/28/2024 18:00:00", "                Remaining time this session = 00:01:00"},
        {At(2024, 9, 29, 5, 0), "09/29/2024 14:00:00", "                Remaining time = 08:59:00"},
        {At(2024, 9, 29, 20, 0), "09/29/2024 14:00:00", "                Remaining time = 02:59:00"},
        {At(2024, 9, 30, 0, 0), "09/29/2024 14:00:00", "                Remaining time = 00:00:00"},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(Buffer(&TSessionClock::GetStartTimeOfSession), c.start) << Stamp(c.now);
        EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession), c.remain) << Stamp(c.now);
    }
    SetNow(At(2024, 9, 29, 20, 0));
    EXPECT_EQ(Buffer(&TSessionClock::GetEndTimeOfSession), "09/29/2024 22:59:00");
}

TEST_F(SessionTest, ClockWithThreeSessionsAnswersByTheFirstNotYetOver) {
    // Through the extra hour these windows overlap: the first ends at 16:59, the second runs 16:00
    // to 18:59 and the third 18:00 to 20:59. Where two are open at once, the earlier one answers
    // until it is over.
    clock.Build({"1400,1,1559,1", "1600,1,1759,1", "1800,1,1959,1"}, contestDate);
    SetNow(At(2024, 9, 28, 17, 30));  // the first is over, the second runs
    EXPECT_EQ(Buffer(&TSessionClock::GetStartTimeOfSession), "09/28/2024 16:00:00");
    EXPECT_EQ(Buffer(&TSessionClock::GetEndTimeOfSession), "09/28/2024 18:59:00");
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession), "                Remaining time this session = 01:29:00");
    SetNow(At(2024, 9, 28, 20, 0));  // in the last
    EXPECT_EQ(Buffer(&TSessionClock::GetStartTimeOfSession), "09/28/2024 18:00:00");
    EXPECT_EQ(ConstBuffer(&TSessionClock::GetRemainTimeInSession), "                Remaining time = 00:59:00");
}

TEST_F(SessionTest, PreviewsLeaveTheActiveListAlone) {
    clock.Build({"1400,1,0159,2"}, contestDate);
    char duration[16], start[32], end[32];
    // Previews have a list of their own, so index 0 gives "N/A" although the active list holds a
    // session.
    clock.GetPreviewSessionAtIndex(0, duration, start, end, 10, 20);
    EXPECT_STREQ(duration, "N/A");
    EXPECT_STREQ(start, "N/A");
    EXPECT_STREQ(end, "N/A");

    clock.SetPreviewSessionAtIndex(1, "10/05/2024", "1600,1,1759,1,HALF");
    clock.GetPreviewSessionAtIndex(1, duration, start, end, 10, 20);
    EXPECT_STREQ(duration, "00:30");
    EXPECT_STREQ(start, "1600 05-Oct-2024");
    EXPECT_STREQ(end, "1630 05-Oct-2024");
    EXPECT_EQ(clock.Sessions()[0]->GetSpec(), "1400,1,0159,2,FULL");

    // An incomplete session text (a selector left empty) is refused with its message and previews
    // as "N/A", never as a window of zero hours on the day before.
    messages.texts.clear();
    clock.SetPreviewSessionAtIndex(1, "10/05/2024", "1700,1,1,FULL");
    clock.GetPreviewSessionAtIndex(1, duration, start, end, 10, 20);
    // Exactly one message: setting the preview reports the refusal, and reading it back adds no
    // second one. The valid preview set before at this index is gone as well.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"ERROR:Improper session specification"});
    EXPECT_STREQ(duration, "N/A");
    EXPECT_STREQ(start, "N/A");
    EXPECT_STREQ(end, "N/A");

    // No preview was set at index 2, and a length of 2 cuts its "N/A" to two characters.
    clock.GetPreviewSessionAtIndex(2, duration, start, end, 2, 20);
    EXPECT_STREQ(duration, "N/");

    clock.Clear();
    EXPECT_FALSE(clock.HasSessionList());
    EXPECT_EQ(clock.NumContestSessions(), 0);
}

TEST_F(SessionTest, NowToTheMinuteOption) {
    TSessionClock minuteClock({true});
    SetNow(At(2024, 9, 28, 20, 0, 45));
    // The seconds are dropped, not rounded: 20:00:45 would otherwise become 20:01:00. The default
    // clock reads the same test time and keeps them.
    EXPECT_EQ(Stamp(minuteClock.Now()), "2024-09-28 20:00:00");
    EXPECT_EQ(Stamp(clock.Now()), "2024-09-28 20:00:45");
}

}  // namespace
