// The logging tools' rules without the main window: rates, Cabrillo information and finishing, notes,
// the activity-log merge, the split, the Cabrillo import check and the folder of logs to score.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Addnote.h"
#include "client/logging/Cabrilloinfo.h"
#include "client/logging/Contestant.h"
#include "client/logging/Finalizeunit.h"
#include "client/logging/Importcabrillo.h"
#include "client/logging/LogBackup.h"
#include "client/logging/LogText.h"
#include "client/logging/Mergeunit.h"
#include "client/logging/Splitlog.h"
#include "client/core/Shelldialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include <QPlainTextEdit>

namespace {

using namespace tovra::logging;
using TStrings = std::vector<std::string>;

// Fixture for the tests here that need files. Write, Lines and Path come from the base class and
// take names relative to the test's folder, while the tools under test are handed whole paths made
// with Path.
class LogToolsTest : public InstallationTest {
 public:
  LogToolsTest() : InstallationTest("logtools") {}
};

// A moment on one fixed day, so expected values don't depend on the clock. The date gives whole
// days and the time a fraction of a day, which is why the two can be added.
TDateTime At(int hour, int minute, int second = 0) { return EncodeDate(2026, 5, 2) + EncodeTime(hour, minute, second, 0); }
// TDateTime counts in days and a day has 1440 minutes: 30 minutes back subtracts 30 / 1440, about
// 0.0208.
TDateTime MinutesBefore(TDateTime t, double minutes) { return TDateTime(t.Val - minutes / 1440.0); }

TEST(RatesTest, RatesOfTheLastHourTenMinutesAndThisHour) {
  struct TCase {
    const char* Name;
    TDateTime Now;
    std::vector<double> MinutesAgo;  // oldest first
    int Sixty, Ten, ThisHour;
  };
  const TDateTime at20 = At(12, 20);
  // The ten-minute rate is the count of the last ten minutes times six, and this hour's rate
  // projects the count since the full hour onto 60 minutes. At 12:20 with QSOs 5, 9 and 30 minutes
  // old, two fall in the last ten minutes (2 * 6 = 12) and the same two after 12:00 (2 * 60 / 20 =
  // 6), since the third was at 11:50. At 12:00:30 no full minute has passed, so there is nothing
  // to project from and the rate stays 0.
  const TCase cases[] = {
      {"no QSOs", at20, {}, 0, 0, 0},
      {"5, 9 and 30 minutes old at :20", at20, {30, 9, 5}, 3, 12, 6},
      {"exactly an hour old counts nowhere", at20, {60, 5}, 1, 6, 3},
      {"first minute of the hour projects nothing", At(12, 0, 30), {0.2, 0.1}, 2, 12, 0},
  };
  for (const TCase& c : cases) {
    std::vector<TDateTime> times;
    for (double ago : c.MinutesAgo) times.push_back(MinutesBefore(c.Now, ago));
    const TRates r = ComputeRates(times, c.Now);
    EXPECT_EQ(r.SixtyMinuteCount, c.Sixty) << c.Name;
    EXPECT_EQ(r.TenMinuteRate, c.Ten) << c.Name;
    EXPECT_EQ(r.ThisHourRate, c.ThisHour) << c.Name;
  }
}

TEST_F(LogToolsTest, CabrilloInformationRoundTripsThroughTheDialog) {
  // Repeated keys build up lists: three CATEGORY-BAND lines make three bands and two SQP_CONTEST
  // lines make two state party contests. The test below relies on these counts and on their order.
  Write("CabrilloDef.dat",
        "VERSION=3.0\nTovraVERSION=4.2\nCATEGORY-BAND=ALL\nCATEGORY-BAND=160M\nCATEGORY-BAND=80M\n"
        "CATEGORY-MODE=CW\nCATEGORY-TIME=6-HOURS\nARRL_CONTEST=ARRL-SS-CW\nSQP_CONTEST=DE-QSO-PARTY\n"
        "SQP_CONTEST=NY-QSO-PARTY\nLOCATION_RDXC_URL=https://example.org/list\n");
  Write("Sections.txt", "NNY\nDE\n\nDE\nCT\n");
  const std::string info = Path("zzTovraCabrilloInfo.dat");
  {
    TfmCabrilloData dialog(Path("CabrilloDef.dat"), info);
    dialog.LocationFile = Path("Sections.txt");
    SetShowModalHookForTests([&](TForm* form) {
      // Any form other than the expected one goes to UnexpectedForm. Both returns must have the
      // same type for the lambda to compile, hence the casts of the mr values to int.
      if (form != &dialog) return UnexpectedForm(form);
      QComboBox* bands = dialog.categoryLists[1];
      EXPECT_EQ(bands->count(), 3);
      // Joining the items checks their order in one go: the bands stay in the order of the
      // definition file. Sorted as text they would read 160M, 80M, ALL.
      EXPECT_EQ(bands->itemText(0).toStdString() + bands->itemText(1).toStdString() + bands->itemText(2).toStdString(),
                "ALL160M80M");
      // The title takes its number from the VERSION line, not from TovraVERSION, which is 4.2
      // here.
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Cabrillo Information - Version 3.0");
      EXPECT_FALSE(dialog.cbTime->isEnabled());  // the contest has no time categories
      dialog.rgSponsor->button(7)->click();      // "State QP"
      EXPECT_EQ(dialog.cbContest->count(), 2);
      // Index 1 is the second SQP_CONTEST line, NY-QSO-PARTY, which the written file must name
      // below.
      dialog.cbContest->setCurrentIndex(1);
      bands->setCurrentIndex(1);
      EXPECT_EQ(dialog.cbLocation->count(), 3);  // sorted, blanks and repeats dropped
      dialog.cbLocation->setCurrentText("DE");
      dialog.bnAccept->click();
      return static_cast<int>(mrNone);
    });
    dialog.ShowModal();
    EXPECT_TRUE(dialog.accepted);
  }
  const TStrings lines = Lines("zzTovraCabrilloInfo.dat");
  // The checks below go by position, so the count is asserted first: a shorter file would make
  // lines[13] read past the end of the vector.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "VERSION=3.0");
  EXPECT_EQ(lines[3], "CATEGORY-BAND=160M");
  // The key is written even without a value. The definition file offers 6-HOURS, but the time list
  // was disabled, so nothing was chosen.
  EXPECT_EQ(lines[8], "CATEGORY-TIME=");
  EXPECT_EQ(lines[11], "CONTEST=NY-QSO-PARTY");
  EXPECT_EQ(lines[12], "LOCATION=DE");
  EXPECT_EQ(lines[13], "SELECTED-SPONSOR=State QP");
  // Reopened and cancelled: the last choices show and are written again.
  TfmCabrilloData again(Path("CabrilloDef.dat"), info);
  again.LocationFile = Path("Sections.txt");
  // This replaces the first hook before anything is shown again. That one holds a reference to the
  // dialog of the block above, which no longer exists.
  SetShowModalHookForTests([&](TForm* form) {
    if (form != &again) return UnexpectedForm(form);
    EXPECT_EQ(again.categoryLists[1]->currentText().toStdString(), "160M");
    EXPECT_EQ(again.cbContest->currentText().toStdString(), "NY-QSO-PARTY");
    EXPECT_EQ(again.rgSponsor->checkedId(), 7);
    return static_cast<int>(mrCancel);
  });
  again.ShowModal();
  // The hook refers to locals of this test, so it is taken out before they go away.
  SetShowModalHookForTests({});
  EXPECT_FALSE(again.accepted);
  // Comparing the whole file shows that reading the choices back and writing them again loses and
  // reorders nothing, even after a cancel.
  EXPECT_EQ(Lines("zzTovraCabrilloInfo.dat"), lines);
}

TEST_F(LogToolsTest, FinishedCabrilloHoldsEveryQsoOnceAndSamplesAreTen) {
  TStrings log = {"HDR:ID Radio Freq"};
  // Each line ends in two blanks, and the line maker below adds three more, so the trimming is
  // tested on the finished text. The HDR line before them must not be counted as a QSO.
  for (int i = 0; i < 50; ++i) log.push_back("QSO:" + std::to_string(i) + "A Left 14025 W" + std::to_string(i) + "AW  ");
  std::string text;
  for (const std::string& line : log) text += line + "\n";
  Write("log.log", text);
  // substr(4) cuts off "QSO:", so "QSO:0A Left 14025 W0AW" becomes "QSO: 0A Left 14025 W0AW" plus
  // blanks.
  const TCabrilloLineMaker make = [](const std::string& line) { return "QSO: " + line.substr(4) + "   "; };
  EXPECT_EQ(CabrilloQsoLines(Path("log.log"), make, 10).size(), 10u);
  // A limit of -1 means no limit: all 50 QSO lines come back, where the limit of 10 above gave a
  // sample.
  const TStrings all = CabrilloQsoLines(Path("log.log"), make, -1);
  ASSERT_EQ(all.size(), 50u);
  EXPECT_EQ(all[0], "QSO: 0A Left 14025 W0AW");  // trailing blanks removed
  const TStrings finished = FinishedCabrilloLines({"START-OF-LOG: 3.0", "CALLSIGN: W1AW"}, {}, all);
  // Two header lines, no soapbox comment, 50 QSO lines and the closing END-OF-LOG: make 53.
  EXPECT_EQ(finished.size(), 53u);
  EXPECT_EQ(finished.back(), "END-OF-LOG:");
  // Without a header the soapbox lines come first, so index 1 is the blank second comment. It
  // keeps its line, with nothing behind the tag.
  EXPECT_EQ(FinishedCabrilloLines({}, {"one", ""}, {})[1], "SOAPBOX: ");
  EXPECT_EQ(SoapBoxStamp(EncodeDate(2018, 10, 5) + EncodeTime(14, 32, 0, 0)), "05-Oct-18 1432: ");
}

// The header's CALLSIGN and the QSO lines' sent call name one station: the operator chooses which.
TEST_F(LogToolsTest, FinalizeMakesTheHeaderAndTheQsoLinesNameOneCall) {
  const TStrings qsos = {"QSO: 14025 CW 2026-10-17 1700 K2OUT         599 1      W1AW          599 5",
                         "QSO: 14025 CW 2026-10-17 1701 K2OUT         599 2      K1ZZ          599 7",
                         "QSO: 14025 CW 2026-10-17 1702 N3IAR         599 3      N5XX          599 9"};
  // Each pair is a sent call and the number of lines it stands on. The calls further right, such
  // as W1AW, are the stations worked and must not be counted.
  EXPECT_EQ(SentCallsOfQsoLines(qsos), (std::vector<std::pair<std::string, int>>{{"K2OUT", 2}, {"N3IAR", 1}}));
  EXPECT_EQ(WithSentCall(qsos, "N3IAR")[0], "QSO: 14025 CW 2026-10-17 1700 N3IAR         599 1      W1AW          599 5")
      << "the columns behind the call stay where they were";
  // The new call has 11 characters and the old one 5. With no padding to use up, the rest of the
  // line moves right and one blank still separates the fields.
  EXPECT_EQ(WithSentCall({"QSO: 14025 CW 2026-10-17 1700 K2OUT 599 1"}, "VE3ABCD/VE8")[0],
            "QSO: 14025 CW 2026-10-17 1700 VE3ABCD/VE8 599 1");
  const TStrings header = {"START-OF-LOG: 3.0", "CALLSIGN: N3IAR", "CONTEST: DE-QSO-PARTY"};
  EXPECT_EQ(HeaderCallsign(header), "N3IAR");
  EXPECT_EQ(WithHeaderCallsign(header, "K2OUT")[1], "CALLSIGN: K2OUT");
  // A header without a CALLSIGN line gets one directly after START-OF-LOG, where the case above
  // replaced the existing line in place.
  EXPECT_EQ(WithHeaderCallsign({"START-OF-LOG: 3.0", "CONTEST: X"}, "K2OUT"),
            (TStrings{"START-OF-LOG: 3.0", "CALLSIGN: K2OUT", "CONTEST: X"}));

  // The dialog's Save: each answer leaves one call in header and lines; Cancel saves nothing.
  Write("log.log", "QSO:1A K2OUT W1AW\nQSO:2A K2OUT K1ZZ\n");
  const std::string question =
      "The header's CALLSIGN is N3IAR but the QSO lines are sent as K2OUT (2 QSOs).\nYes: every QSO line sent as "
      "N3IAR. No: CALLSIGN K2OUT and every QSO line sent as K2OUT. Cancel: back to the header.";
  EXPECT_EQ(SentCallsQuestion("N3IAR", {{"K2OUT", 2}}), question);
  struct Case {
    TMsgResult answer;
    const char* call;  // nullptr: not saved
  } cases[] = {{mrYes, "N3IAR"}, {mrNo, "K2OUT"}, {mrCancel, nullptr}};
  for (const Case& c : cases) {
    // Each answer must start without a file. One left by the Yes or No round would make the Cancel
    // round look as if it had saved. Removing a file that doesn't exist is no error.
    std::filesystem::remove(Path("out.cbr"));
    // A new watcher for each round, so that Texts() below holds the messages of this answer alone.
    TBoxWatcher messages;
    messages.ExpectMessage(question, c.answer);
    TfmFinalizeLog dialog;
    dialog.Header = {"START-OF-LOG: 3.0", "CALLSIGN: N3IAR"};
    dialog.LogViewFile = Path("log.log");
    // Everything behind the first blank is kept, so "QSO:1A K2OUT W1AW" becomes "QSO: 14025 CW
    // 2026-10-17 1700 K2OUT W1AW". That puts the sent call where SentCallsOfQsoLines looks for it,
    // behind frequency, mode, date and time.
    dialog.MakeCabrilloLine = [](const std::string& line) {
      return "QSO: 14025 CW 2026-10-17 1700 " + line.substr(line.find(' ') + 1);
    };
    SetShowModalHookForTests([&](TForm* form) {
      if (form != &dialog) return UnexpectedForm(form);
      dialog.ebFileName->setText(QString::fromStdString(Path("out.cbr")));
      dialog.bnSave->click();
      // After Yes or No the save has closed the dialog. After Cancel it is still open for the
      // header to be edited, and has to be closed here for ShowModal to end.
      if (dialog.isVisible()) dialog.bnCancel->click();
      return static_cast<int>(mrNone);
    });
    dialog.ShowModal();
    SetShowModalHookForTests({});
    EXPECT_EQ(messages.Texts(), TStrings{question}) << c.answer;
    if (c.call == nullptr) {
      EXPECT_FALSE(std::filesystem::exists(Path("out.cbr")));
      continue;
    }
    const TStrings saved = Lines("out.cbr");
    EXPECT_EQ(HeaderCallsign(saved), c.call);
    // One pair with a count of 2 means that both QSO lines carry the same call, and that it is the
    // one in the header.
    EXPECT_EQ(SentCallsOfQsoLines(saved), (std::vector<std::pair<std::string, int>>{{c.call, 2}}));
  }
}

TEST_F(LogToolsTest, CabrilloViewerAsksBeforeDroppingEdits) {
  Write("log.cbr", "START-OF-LOG: 3.0\nEND-OF-LOG:\n");
  TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
  TfmViewCabrillo viewer;
  viewer.LoadFile(Path("log.cbr"));
  EXPECT_FALSE(viewer.modified);
  viewer.moCabView->appendPlainText("SOAPBOX: late");
  EXPECT_TRUE(viewer.modified);
  messages.ExpectMessage("Do you want to save changes?", mrYes);  // keep the viewer open to save
  SetShowModalHookForTests([&](TForm* form) {
    if (form != &viewer) return UnexpectedForm(form);
    viewer.bnClose->click();
    EXPECT_TRUE(viewer.isVisible());
    // Stands in for the file dialog: the path is handed back through the reference, and true means
    // that a file was chosen.
    SetFileDialogHookForTests([this](const TFileDialogRequest& request, std::string& path) {
      EXPECT_EQ(request.Title, "Saving Cabrillo Log");
      path = Path("copy.cbr");
      return true;
    });
    viewer.bnSaveAs->click();  // closes without a question
    return static_cast<int>(mrNone);
  });
  viewer.ShowModal();
  SetShowModalHookForTests({});
  SetFileDialogHookForTests({});
  // The one text is the question from the Close button. A second one would mean that Save As had
  // asked as well.
  EXPECT_EQ(messages.Texts(), TStrings{"Do you want to save changes?"});
  // The text is saved as it stands in the editor: the line typed behind END-OF-LOG: stays there.
  EXPECT_EQ(Lines("copy.cbr"), (TStrings{"START-OF-LOG: 3.0", "END-OF-LOG:", "SOAPBOX: late"}));
}

TEST(NotesTest, NoteLinesReadWriteAndKeepWhatTheyCanNotRead) {
  TNote note;
  // The first three semicolons separate time, band, mode and text. Any further one belongs to the
  // text and is turned into a comma, so that the written line splits the same way when it is read
  // again.
  ASSERT_TRUE(TNote::FromLine("10/05/2018 14:32:00;20;CW;W1AW wants sked on 40; after 2200", note));
  EXPECT_EQ(note.band, "20");
  EXPECT_EQ(note.mode, "CW");
  EXPECT_EQ(note.text, "W1AW wants sked on 40, after 2200");  // the rest of the line, its ";" made safe
  EXPECT_TRUE(note.Mentions("W1AW"));
  EXPECT_EQ(note.WriteLine(), "10/05/2018 14:32:00;20;CW;W1AW wants sked on 40, after 2200");
  EXPECT_EQ(CallsInText(note.text), TStrings{"W1AW"});
  // The same note object is read into again, so this also shows that nothing of the earlier note
  // is left: WriteLine gives back the unreadable line unchanged. The second line has the right
  // fields but a month of 13 and a day of 45.
  for (const char* bad : {"Invalid line", "13/45/2018 99:00:00;20;CW;text"}) {
    EXPECT_FALSE(TNote::FromLine(bad, note)) << bad;
    EXPECT_EQ(note.WriteLine(), bad);
  }
  // The text is cut to 254 characters, here from 300.
  EXPECT_EQ(TNote(TDateTime(), "160", "CW", std::string(300, 'x')).text.size(), 254u);
}

TEST_F(LogToolsTest, MergePlacesEveryRecordOnceAndKeepsOtherLines) {
  Write("activity.log",
        "05/02/2026 100000:Server:started\n"
        "10.0.0.1:05/02/2026 100100:LOG_QSO:2A Left 14025 CW 2026-05-02 1001 W1AW 599 CT\n"
        "05/02/2026 100200:Server:note\n"
        "10.0.0.1:05/02/2026 100500:LOG_QSO:5A Left 14025 CW 2026-05-02 1005 W2AW 599 NY\n");
  std::vector<TSortQso> records;
  // These records belong before, between and after the QSOs of the activity log. 3B arrives as
  // REV_QSO, a revision, and must be placed like the LOG_QSO records.
  for (const char* line : {"10.0.0.2:05/02/2026 100000:LOG_QSO:1B Left 7025 CW 2026-05-02 0959 K1A 599 MA",
                           "10.0.0.2:05/02/2026 100300:REV_QSO:3B Left 7025 CW 2026-05-02 1003 K3A 599 PA",
                           "10.0.0.2:05/02/2026 100900:LOG_QSO:9B Left 7025 CW 2026-05-02 1009 K9A 599 IL"}) {
    TSortQso record;
    ASSERT_TRUE(ParseSortQso(line, record));
    records.push_back(record);
  }
  TMergeQsos merge(Path("activity.log"), Path("scratch.log"), records, "DE-QSO-PARTY");
  ASSERT_TRUE(merge.Merge());
  // CopyBack brings the merged lines into activity.log and answers the path of a copy of the log
  // as it was before. The path is needed below, so an empty one ends the test.
  const std::string copy = merge.CopyBack();
  ASSERT_FALSE(copy.empty());
  const TStrings lines = Lines("activity.log");
  // One new line at the top, the four lines of the old log and the three records make eight. The
  // placed records start at "QSO:", without the sender and time in front, while old lines keep
  // their full form.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[0].find(":Server:TovraServer activity log created for DE-QSO-PARTY on "), std::string::npos);
  EXPECT_EQ(lines[1], "05/02/2026 100000:Server:started");
  EXPECT_EQ(lines[2], "QSO:1B Left 7025 CW 2026-05-02 0959 K1A 599 MA");
  EXPECT_NE(lines[3].find("LOG_QSO:2A"), std::string::npos);
  EXPECT_EQ(lines[4], "05/02/2026 100200:Server:note");
  EXPECT_EQ(lines[5], "QSO:3B Left 7025 CW 2026-05-02 1003 K3A 599 PA");  // the revision placed too
  EXPECT_NE(lines[6].find("LOG_QSO:5A"), std::string::npos);
  EXPECT_EQ(lines[7], "QSO:9B Left 7025 CW 2026-05-02 1009 K9A 599 IL");  // after the last line, once
  EXPECT_EQ(Lines(std::filesystem::path(copy).filename().string()).size(), 4u);  // the log as it was
  EXPECT_EQ(ValidationBlock("A", {"2A"}),
            (TStrings{"Possible missing items for Position:A", "Check the file TovraClientLocalActivity.log on the",
                      "Position A machine for info on these QSOs", "2A"}));
}

TEST_F(LogToolsTest, SplitTakesTheContestsLinesAndItsSuffixFromQsoLinesOnly) {
  // The multiplier is the eighth field between colons. SEVEN stands in the seventh, so that line
  // gives none.
  Write("Defs/first.txt", "a:b:c:d:e:f:g:TRAV:\na:b:c:d:e:f:g:BRAZ:\na:b:c:d:e:f:SEVEN:\n");
  Write("log.log",
        "HDR:ID Radio Call Mult\nQSO:1A Left W1AW TRAV\nQSO:2A Left W2AW HARR\nQSO:3A Left W3AW BRAZ  \n");
  // A contest is described by its name, its definition file and a suffix, separated by commas.
  // NONE stands for no suffix.
  TMultiContest plain("First Party,first.txt,NONE", Path("Defs"));
  ASSERT_TRUE(plain.IsValid());
  plain.LoadMults();
  EXPECT_EQ(plain.mults, (std::set<std::string>{"BRAZ", "TRAV"}));  // the seven-field line adds nothing
  ASSERT_TRUE(WriteContestLog(plain, Path("log.log"), Path("out.log")));
  // HARR is not among the multipliers, so 2A is left out. The HDR line is kept without being
  // matched, and the blanks behind BRAZ are gone.
  EXPECT_EQ(Lines("out.log"), (TStrings{"HDR:ID Radio Call Mult", "QSO:1A Left W1AW TRAV", "QSO:3A Left W3AW BRAZ"}));
  TMultiContest suffixed("Second Party,first.txt,AV", Path("Defs"));
  suffixed.LoadMults();
  ASSERT_TRUE(WriteContestLog(suffixed, Path("log.log"), Path("out2.log")));
  // The suffix is cut where a QSO line ends in it: TRAV loses AV and becomes TR, BRAZ stays whole.
  // The match with the multipliers still uses the full TRAV, or 1A would be missing.
  EXPECT_EQ(Lines("out2.log"), (TStrings{"HDR:ID Radio Call Mult", "QSO:1A Left W1AW TR", "QSO:3A Left W3AW BRAZ"}));
  EXPECT_FALSE(TMultiContest("Only a name", Path("Defs")).IsValid());
  EXPECT_EQ(SplitLogFileName("Dupe\\Sub", " First Party "), "Dupe/Sub/LV_First Party.log");
}

TEST_F(LogToolsTest, CabrilloContestNameAndTheReviewCheck) {
  Write("fqp.log", "START-OF-LOG: 3.0\nCONTEST: FCG-FQP\nQSO: 14025 CW\n");
  Write("none.log", "START-OF-LOG: 3.0\nQSO: 14025 CW\n");
  std::string name;
  ASSERT_TRUE(CabrilloContestName(Path("fqp.log"), name));
  EXPECT_EQ(name, "FCG-FQP");
  EXPECT_FALSE(CabrilloContestName(Path("none.log"), name));
  EXPECT_FALSE(CabrilloContestName(Path("missing.log"), name));
  EXPECT_EQ(ReviewLineProblem("HDR: x", {"Radio"}, "X"), "NOT A QSO LINE");
  // The digits alone fill the permitted length, so with "QSO:1A Left " in front the line is too
  // long whatever the limit is. The comma is part of the returned text.
  EXPECT_EQ(ReviewLineProblem("QSO:1A Left " + std::string(tovra::logging::MaxLogLineLength, '1'), {"Radio", "KHz"}, "X"),
            ",LINE TOO LONG");
}

TEST_F(LogToolsTest, LogsOfAFolderAreFoundInOrderAndReadFromPreparedLines) {
  Write("root/a.log", "CATEGORY: SINGLE-OP: extra\nQSO: 14025 CW 2018-10-13 1405 W1AW, comment\n");
  Write("root/sub/b.LOG", "CLUB: Frankford RC\nCATEGORY: MULTI\n");
  Write("root/notes.txt", "x\n");
  Write("elsewhere/c.log", "x\n");
  // The linked folder holds a file matching the pattern, so the search result below shows that
  // links to folders are not followed.
  std::filesystem::create_directory_symlink(Path("elsewhere"), Path("root/link"));
  const TStrings found = FindLogFiles(Path("root"), "*.log");
  // The subfolder is searched too, and the pattern ignores case: b.LOG matches *.log.
  EXPECT_EQ(found, (TStrings{Path("root/a.log"), Path("root/sub/b.LOG")}));
  TContestant a(found[0]);
  EXPECT_EQ(a.call, "a");
  // The category ends at the next colon, so "SINGLE-OP: extra" gives SINGLE-OP.
  EXPECT_EQ(a.category, "SINGLE-OP");
  EXPECT_EQ(a.club, "");
  a.TakeSummary("12,3,7,40,9");
  a.totalScore = 480;
  // Of the summary, 12, 3 and 40 appear in the result, the third and fifth values (7 and 9) do
  // not. The 480 at the end is totalScore, which is set apart from the summary. The missing club
  // leaves its field empty, so the columns stay aligned.
  EXPECT_EQ(a.ResultLine(), "a,SINGLE-OP,,0,12,3,0,40,480");
  EXPECT_EQ(TContestant(found[1]).club, "Frankford RC");
  // Text from a comma on is dropped, an <eor> mark with nothing else on its line leaves no line,
  // and blanks at both ends are trimmed.
  EXPECT_EQ(PrepareLogLines({"QSO: 14025 CW 2018-10-13 1405 W1AW, comment", "<eor>", "  plain  "}),
            (TStrings{"QSO: 14025 CW 2018-10-13 1405 W1AW", "plain"}));
  EXPECT_EQ(PercentText(3, 4), "75.00");
}

}  // namespace
