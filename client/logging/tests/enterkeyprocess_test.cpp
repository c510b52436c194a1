// The Enter-key processor: the commands typed at the end of an entry and the states of a QSO.
#include <gtest/gtest.h>

#include <string>

#include "client/logging/Enterkeyprocess.h"

namespace {

struct TCommandCase {
    const char* entry;
    bool numericExchange;
    uint8_t action;
    const char* parameter;  // the parameter of the command family that matched
    const char* left;       // the entry after the command was taken out
};

std::string Parameter(const TEnterKeyProcessor& p) {
    switch (p.GetAction()) {
        case ekpNEWSPEED: return p.SpeedText();
        case ekpNEWFREQ: return p.FrequencyText();
        case ekpNEWMODE: return p.ModeText();
        case ekpTUNE: return p.TuneText();
        default: return "";
    }
}

TEST(EnterKeyProcessorTest, CommandsTypedAtTheEndOfTheEntry) {
    const TCommandCase cases[] = {
        {"K=25", false, ekpNEWSPEED, "25", ""},
        {"W1AW K=25", false, ekpNEWSPEED, "25", "W1AW "},
        {"K=100", false, ekpNEWSPEED, "99", ""},
        {"K=L", false, ekpNEWSPEED, "L", ""},
        {"F=H", false, ekpNEWFREQ, "H", ""},
        {"025", false, ekpNEWFREQ, "14025000", "025"},
        {"7025", false, ekpNEWFREQ, "7025000", "7025"},
        {"F=14025000", false, ekpNEWFREQ, "14025000", ""},
        {"F=14025", true, ekpNEWFREQ, "14025000", ""},
        {"F=144050", true, ekpNEWFREQ, "144050000", ""},  // 2 m in kHz
        {"F=144200000", true, ekpNEWFREQ, "144200000", ""},
        {"F=148000001", true, ekpTOVRA, "", "F=148000001"},
        {"F=50", true, ekpNEWSPEED, "50", "F"},
        {"M=C", false, ekpNEWMODE, "CW", ""},
        {"M=LSB", false, ekpNEWMODE, "LSB", ""},
        {"M=L", false, ekpNEWMODE, "L", ""},
        {"W1AW M=CWR", false, ekpNEWMODE, "CWR", "W1AW "},
        {"TUNE=5", false, ekpTUNE, "5", ""},
        {"TUNE=10", false, ekpTUNE, "10", ""},
        // Not commands: the state machine answers (state 0: the exchange goes out).
        {"K=4", false, ekpTOVRA, "", "K=4"},
        {"K=101", false, ekpTOVRA, "", "K=101"},
        {"F=1799", true, ekpTOVRA, "", "F=1799"},
        {"025", true, ekpTOVRA, "", "025"},
        {"TUNE=", false, ekpTOVRA, "", "TUNE="},
        {"TUNE=100", false, ekpTOVRA, "", "TUNE=100"},
        // A number after a call is an exchange, never a frequency.
        {"W1AW 123", false, ekpTOVRA, "", "W1AW 123"},
    };
    for (const TCommandCase& c : cases) {
        SCOPED_TRACE(c.entry);
        TEnterKeyProcessor p(true);
        p.Reset();
        p.SetNumericExchange(c.numericExchange);
        p.SetEntryText(c.entry);
        p.ProcessEnter();
        EXPECT_EQ(p.GetAction(), c.action);
        EXPECT_EQ(Parameter(p), c.parameter);
        EXPECT_EQ(p.EntryText(), c.left);
        EXPECT_EQ(p.State(), c.action == ekpTOVRA ? 1 : 0) << "a command leaves the state";
    }
}

struct TStepCase {
    int state;
    const char* entry;
    int fill;
    const char* answered;  // the answered call before the step
    bool pending;          // a next caller is held
    uint8_t action;
    int next;
    const char* message;   // GetCurrentCall afterwards
};

TEST(EnterKeyProcessorTest, StatesAndWhatEnterDoesNext) {
    const TStepCase cases[] = {
        {0, "W1AW", 1, "", false, ekpTOVRA, 1, ""},
        {1, "?", 1, "", false, ekpNEWMSG, 1, "AGN?"},
        {1, "", -1, "", false, ekpCQ, 1, ""},
        {1, "W1AW", 2, "", false, ekpTOVRA, 2, ""},
        {1, "W1A?", 0, "", false, ekpCALLAGN, 5, "W1A?"},
        {1, "W1AW", 1, "", false, ekpNEWMSG, 1, "W1AW?"},
        {2, "W1AW 599 KEN", 0, "W1AW", false, ekpCQTNOCALL, 8, "W1AW "},
        {2, "W1AX 599 KEN", 0, "W1AW", false, ekpCQTCALL, 9, "W1AX "},
        {2, "W1AW 599 KEN", 0, "W1AW", true, ekpCQTNOCALL, 11, "W1AW "},
        {2, "W1AW 599", 3, "W1AW", false, ekpFILLREQ, 6, "W1AW "},
        {2, "", -1, "W1AW", false, ekpNIL, 1, "NIL"},
        {3, "W1AW 599 KEN", 0, "", false, ekpSPX, 4, ""},
        {3, "W1AW 599", 3, "", false, ekpFILLREQ, 6, ""},
        {4, "W1AW 599 KEN", 0, "", false, ekpNOACT, 1, ""},
        {5, "W1AW", 1, "", false, ekpCALLAGN, 5, "CALL?"},
        {5, "W1AW 599", 3, "", false, ekpTOVRA, 2, ""},
        {6, "W1AW 599", 3, "W1AW", false, ekpFILLREQ, 6, "W1AW "},
        {6, "W1AW 599 KEN", 0, "W1AW", false, ekpCQTNOCALL, 8, "W1AW "},
        {7, "W1AW 599", 3, "W1AW", false, ekpAGN, 7, "W1AW "},
        {7, "W1AW", 2, "W1AW", false, ekpFILLREQ, 6, "W1AW "},
        {8, "W1AW 599 KEN", 0, "", false, ekpTOVRA, 2, ""},
        {9, "", -1, "", false, ekpCQ, 1, ""},
        {14, "K1A?", 0, "", false, ekpCALLAGN, 5, "K1A?"},
        {10, "W1AW", 0, "", false, ekpTOVRA, 2, ""},
        {11, "W1AW 599 KEN", 0, "", true, ekpCQTNOCALL, 9, ""},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " '" + c.entry + "' " + std::to_string(c.fill));
        TEnterKeyProcessor p(true);
        p.Reset();
        p.SetState(c.state);
        if (c.pending) {
            p.SetState(c.state == 11 ? 11 : 2);
            p.SetPendingCall("K9XYZ");
            p.SetState(c.state);
        }
        p.SetAnsweredCall(c.answered);
        // State 7's repeat compares with the item asked before.
        if (c.state == 7) {
            p.SetState(6);
            p.SetFillField(3);
            p.SetEntryText("W1AW 599");
            p.ProcessEnter();
            p.SetState(7);
        }
        p.SetFillField(c.fill);
        p.SetEntryText(c.entry);
        p.ProcessEnter();
        EXPECT_EQ(p.GetAction(), c.action);
        EXPECT_EQ(p.State(), c.next);
        EXPECT_EQ(p.CurrentCall(), c.message);
    }
}

TEST(EnterKeyProcessorTest, MessagesStepBackHeldCallerAndSuppression) {
    struct TMessageCase {
        const char* name;
        int fill, state;
    };
    const TMessageCase messages[] = {{"qrz", 0, 14}, {"QRZ", 1, 6}, {"CQ", 3, 1}, {"SP", -1, 3}, {"Tovra", 4, 2},
                                     {"CQN", 0, 8},  {"QSL", 0, 2}, {"nothing", 0, 5}};
    for (const TMessageCase& m : messages) {
        SCOPED_TRACE(m.name);
        TEnterKeyProcessor p(false);
        p.SetState(5);
        p.SetFillField(m.fill);
        p.SetStateFromMessage(m.name);
        EXPECT_EQ(p.State(), m.state);
    }

    const std::pair<int, int> steps[] = {{1, 1}, {2, 1}, {4, 3}, {6, 0}, {11, 0}};
    for (const auto& [from, to] : steps) {
        TEnterKeyProcessor p(true);
        p.SetState(from);
        p.StepBack();
        EXPECT_EQ(p.State(), to) << from;
    }

    TEnterKeyProcessor p(true);
    p.SetState(5);
    p.SetPendingCall("K9XYZ");
    EXPECT_FALSE(p.PendingCallHeld());
    EXPECT_EQ(p.AnsweredCall(), "") << "state 5 lets go of the held call";
    p.SetState(2);
    p.SetPendingCall("K9XYZ");
    EXPECT_TRUE(p.PendingCallHeld());
    EXPECT_TRUE(p.CallSent());
    EXPECT_EQ(p.AnsweredCall(), "K9XYZ");

    p.SetSuppressAction(true);
    p.SetEntryText("K=25");
    p.ProcessEnter();
    EXPECT_EQ(p.GetAction(), ekpNOACT);
    p.SetSuppressAction(false);
    EXPECT_EQ(p.GetAction(), ekpNEWSPEED);
}

}  // namespace
