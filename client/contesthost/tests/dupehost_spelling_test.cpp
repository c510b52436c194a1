// The spelling status of the core: letters built from the spelling words, supplied by logged calls
// per mode and mixed, rebuilt from the log view file, and the spelling window's position file.
#include "client/contesthost/tests/dupehost_fixture.h"
#include "client/contesthost/Spellstatus.h"
#include "client/logging/SimilarCalls.h"

namespace {

// The worked-calls list as one line, the calls in its order separated by commas.
std::string CommaCalls(const TSimilarCallIndex& list) {
    std::string text;
    for (const std::string& call : list.Calls()) text += (text.empty() ? "" : ",") + call;
    return text;
}

using TStrings = std::vector<std::string>;

class SpellingTest : public AppcoreTest {
protected:
    // A core spelling the words of the lines, with the window settings file in the folder.
    std::unique_ptr<TTovraClientApp> SpellingApp(const TStrings& lines) {
        WriteMinimalInstallation();
        auto app = std::make_unique<TTovraClientApp>();
        EXPECT_TRUE(app->RunStartupCheck());
        app->HostDefinition.SpellingOn = true;
        for (const std::string& line : lines) app->SpellingWords.Add(line);
        app->SecondSpellingFile = Path("SpellWindow.txt");
        app->BuildSpellingStatus();
        return app;
    }
    // Per letter: "-" open, "C" supplied on CW, "P" on phone, "B" on both; blanks as "_".
    static std::string ByMode(const TTovraClientApp& app) {
        std::string s;
        for (int i = 0; i < app.SpellingByMode->Count(); ++i) {
            const TSpellStatus& l = app.SpellingByMode->Items(i);
            const bool cw = l.IsSuppliedInMode(0), ph = l.IsSuppliedInMode(1);
            s += l.IsBlank() ? '_' : cw && ph ? 'B' : cw ? 'C' : ph ? 'P' : '-';
        }
        return s;
    }
    // Per letter: "-" open, else the number of supplies.
    static std::string Mixed(const TTovraClientApp& app) {
        std::string s;
        for (int i = 0; i < app.SpellingMixed->Count(); ++i) {
            const TSpellStatus& l = app.SpellingMixed->Items(i);
            s += l.IsBlank() ? '_' : l.IsFilled() ? static_cast<char>('0' + l.SuppliedCount) : '-';
        }
        return s;
    }
};

TEST_F(SpellingTest, LoggedCallsSupplyTheirLetters) {
    struct TQso {
        const char* Call;
        int Mode;
    };
    struct TCase {
        const char* Name;
        TStrings Lines;
        std::vector<TQso> Qsos;
        std::string ByMode, Mixed;
    };
    const TCase cases[] = {
        {"one call fills one letter of a word", {"SPELLWORD=ANNA", "AVAIL_CALL=W1A", "AVAIL_CALL=K2A"},
         {{"W1A", 0}}, "C---", "1---"},
        {"and can never fill the other", {"SPELLWORD=ANNA", "AVAIL_CALL=W1A", "AVAIL_CALL=K2A"},
         {{"W1A", 0}, {"W1A", 0}}, "C---", "1---"},
        {"a second such call fills the last", {"SPELLWORD=ANNA", "AVAIL_CALL=W1A", "AVAIL_CALL=K2A"},
         {{"W1A", 0}, {"K2A", 0}}, "C--C", "1--1"},
        {"later words take every matching letter", {"SPELLWORD=CAT ANNA", "AVAIL_CALL=W1A"},
         {{"w1a", 0}}, "-C-_C--C", "-1-_1--1"},
        {"a second line continues the last word", {"SPELLWORD=AB", "SPELLWORD=A", "AVAIL_CALL=K9A"},
         {{"K9A", 1}}, "P--", "1--"},
        {"unless a blank separates them", {"SPELLWORD=AB", "SPELLWORD= A", "AVAIL_CALL=K9A"},
         {{"K9A", 1}}, "P-_P", "1-_1"},
        {"each mode by itself, mixed once", {"SPELLWORD=N", "AVAIL_CALL=W1N"},
         {{"W1N", 0}, {"W1N", 1}}, "B", "1"},
        {"calls in either case", {"SPELLWORD=An", "AVAIL_CALL=w1a", "AVAIL_CALL=K1N"},
         {{"W1A", 0}, {"k1n", 1}}, "CP", "11"},
        {"no candidates", {"SPELLWORD=AN", "AVAIL_CALL=W1AX", "AVAIL_CALL=W1Z", "AVAIL_CALL=W1A  "},
         {{"W1AX", 0}, {"W1Z", 0}, {"W1A", 0}}, "C-", "1-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto app = SpellingApp(c.Lines);
        for (const TQso& q : c.Qsos) app->MarkSpellingCall(q.Call, q.Mode);
        EXPECT_EQ(ByMode(*app), c.ByMode);
        EXPECT_EQ(Mixed(*app), c.Mixed);
    }
}

TEST_F(SpellingTest, RebuildFromTheLogResetsAndReplaysTheCallsOfLongEnoughLines) {
    auto app = SpellingApp({"SPELLWORD=AN", "AVAIL_CALL=W1A", "AVAIL_CALL=K1N"});
    app->MarkSpellingCall("K1N", 0);
    const TSpellStatus& a = app->SpellingByMode->Items(0);
    EXPECT_EQ(ByMode(*app), "-C");
    Write("TovraClientLogView.log",
          "HDR:ID\n"
          "QSO: 1A Left 14085 RY 2024-10-12 1405 N8ZZ 599 OH W1A 599 CT\n"
          "QSO: 2A Left 14025 CW 2024-10-12 1406 N8ZZ 599 OH\n"
          "QSO: 3A Left 14025 cw 2024-10-12 1407 N8ZZ 599 OH W1A 599 CT\n");
    app->RebuildSpellingStatusFromLog();
    EXPECT_EQ(ByMode(*app), "B-");
    EXPECT_EQ(Mixed(*app), "1-");
    EXPECT_EQ(a.SuppliersPhone.CommaText(), "W1A");
    EXPECT_DOUBLE_EQ(a.FirstSupplied, NowLocal());

    // A log of ten-word lines leaves every letter open.
    Write("TovraClientLogView.log", "QSO: 1A Left 14025 CW 2024-10-12 1405 N8ZZ 599 W1A\n");
    app->RebuildSpellingStatusFromLog();
    EXPECT_EQ(ByMode(*app), "--");
    EXPECT_DOUBLE_EQ(a.FirstSupplied, 0.0);
}

TEST_F(SpellingTest, LoggedQsoReachesTheSpellingThroughTheWorkedCallsList) {
    auto app = SpellingApp({"SPELLWORD=A", "AVAIL_CALL=W1A"});
    app->AddWorkedCall("W1A", 1);
    EXPECT_EQ(ByMode(*app), "P");
    EXPECT_EQ(CommaCalls(app->WorkedCalls), "W1A");

    app->HostDefinition.SpellingOn = false;
    TTovraClientApp off;
    EXPECT_FALSE(off.MarkSpellingCall("W1A", 0));
    off.BuildSpellingStatus();
    off.RebuildSpellingStatusFromLog();
    off.SaveSpellingWindowPosition();
    EXPECT_FALSE(off.SpellingByMode);
}

TEST_F(SpellingTest, WindowPositionFile) {
    Write("SpellWindow.txt", "FORM_TOP=10\nFORM_LEFT=20\nFORM_WIDTH=wide\n");
    auto app = SpellingApp({"SPELLWORD=A"});
    EXPECT_EQ((std::vector<int>{app->SpellingWindowTop, app->SpellingWindowLeft, app->SpellingWindowWidth,
                                app->SpellingWindowHeight}),
              (std::vector<int>{10, 20, 0, 0}));
    app->SpellingWindowHeight = 300;
    app->SaveSpellingWindowPosition();
    EXPECT_EQ(Read("SpellWindow.txt"), "FORM_TOP=10\nFORM_LEFT=20\nFORM_WIDTH=0\nFORM_HEIGHT=300\n");
    std::filesystem::remove(Path("SpellWindow.txt"));
    app->ReadSpellingWindowPosition();
    EXPECT_EQ(app->SpellingWindowTop, 0);
}

}  // namespace
