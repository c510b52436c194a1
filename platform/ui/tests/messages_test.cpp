// Message boxes in a process without any Qt application: the recorder sink and the standard-error default.
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include "platform/core/Diagnostics.h"
#include "platform/sys/Shell.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Checks where a message box goes and which answer its caller gets when no window can be shown. A
// recorder becomes the current sink while it lives, so the tests create one, call the ordinary box
// functions and then read back what arrived; the test of the standard-error default runs with no
// sink at all. Other listeners are laid over this: a writer for diagnostic lines, a holder for one
// thread's boxes and a watcher for boxes from all threads. Title, sink, diagnostic writer and
// shell hook outlive a single call, so a test that changes one puts it back before it ends.
struct TBoxCase {
  const char* name;
  std::function<TMsgResult()> ask;  // the call under test, answered as a TMsgResult
  std::vector<TMsgResult> script;   // answers queued before the call
  TMessageRequest expected;         // what the sink must see
  TMsgResult answer;                // what the caller must get
};

// Brings the bool of AskYesNo into the result type of the other boxes, so one table can compare
// them all; false becomes mrNo.
TMsgResult AsResult(bool yes) { return yes ? mrYes : mrNo; }

// The title is set before the cases run because the plain message expects it as its caption. The
// expected request also holds the default button, which is what an unscripted box answers.
TEST(MessageRecorder, RecordsEveryBoxAndAnswersFromTheScript) {
  SetMessageTitle("Tovra Client de Dervo");
  const std::vector<TBoxCase> cases = {
      {"plain message carries the application title",
       [] { ShowMessage("Ini file is missing"); return mrOk; }, {},
       {"Ini file is missing", "Tovra Client de Dervo", mtCustom, mbOK, mrOk}, mrOk},
      {"yes/no answered yes",
       [] { return AsResult(AskYesNo("Save new port assignments?", "Warning")); }, {mrYes},
       {"Save new port assignments?", "Warning", mtWarning, mbYesNo, mrNo}, mrYes},
      {"yes/no unscripted answers no",
       [] { return AsResult(AskYesNo("Clear?", "Advisory")); }, {},
       {"Clear?", "Advisory", mtWarning, mbYesNo, mrNo}, mrNo},
      {"yes/no/cancel answered no",
       [] { return AskYesNoCancel("Keep it?", "Warning"); }, {mrNo},
       {"Keep it?", "Warning", mtWarning, mbYesNoCancel, mrCancel}, mrNo},
      {"yes/no/cancel unscripted answers cancel",
       [] { return AskYesNoCancel("Keep it?", ""); }, {},
       {"Keep it?", "", mtWarning, mbYesNoCancel, mrCancel}, mrCancel},
      {"yes/no/cancel turns a foreign answer into cancel",
       [] { return AskYesNoCancel("Keep it?", "Warning"); }, {mrOk},
       {"Keep it?", "Warning", mtWarning, mbYesNoCancel, mrCancel}, mrCancel},
      {"yes/no/cancel with its own icon",
       [] { return AskYesNoCancel("View How To now?", "Option to Use Google Maps Method", mtInformation); },
       {mrYes},
       {"View How To now?", "Option to Use Google Maps Method", mtInformation, mbYesNoCancel, mrCancel}, mrYes},
      {"dialog with its own icon and buttons",
       [] {
         // The default is mrOk while the script says mrCancel, so the result shows that a scripted
         // answer goes before the default.
         return MessageDlg("If operating mobile press OK to re-establish and restart your route",
                           "Request to re-establish route", mbOKCancel, mrOk, mtWarning);
       },
       {mrCancel},
       {"If operating mobile press OK to re-establish and restart your route",
        "Request to re-establish route", mtWarning, mbOKCancel, mrOk},
       mrCancel},
      {"dialog unscripted answers its default",
       [] { return MessageDlg("Text", "Information", mbOK, mrOk, mtInformation); }, {},
       {"Text", "Information", mtInformation, mbOK, mrOk}, mrOk},
  };
  for (const TBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the call so that it is the sink by then, and anew for each case so that the
    // counts below speak of one box.
    TMessageRecorder recorder;
    for (TMsgResult a : c.script) recorder.QueueAnswer(a);
    EXPECT_EQ(c.ask(), c.answer);
    // An assertion that ends the test, because Entry(0) needs an entry to read.
    ASSERT_EQ(recorder.Count(), 1u);
    const TMessageRecorder::TEntry entry = recorder.Entry(0);
    EXPECT_EQ(entry.Request.Text, c.expected.Text);
    EXPECT_EQ(entry.Request.Caption, c.expected.Caption);
    EXPECT_EQ(entry.Request.Type, c.expected.Type);
    EXPECT_EQ(entry.Request.Buttons, c.expected.Buttons);
    EXPECT_EQ(entry.Request.Default, c.expected.Default);
    // The scripted answer must be used up even where the caller gets another one, as with mrOk
    // turned into mrCancel.
    EXPECT_EQ(recorder.PendingAnswers(), 0u);
  }
  // Later tests count on an empty title: the plain message "between" is expected with an empty
  // caption.
  SetMessageTitle("");
}

// Two answers meet three boxes: "first" takes mrNo, "between" takes mrYes, and "third" finds the
// queue empty and falls back to its default, no.
TEST(MessageRecorder, KeepsOrderAndUsesTheScriptFirstInFirstOut) {
  TMessageRecorder recorder;
  recorder.QueueAnswer(mrNo);
  recorder.QueueAnswer(mrYes);
  EXPECT_FALSE(AskYesNo("first", "A"));
  ShowMessage("between");  // takes the next scripted answer like any box
  EXPECT_FALSE(AskYesNo("third", "C"));  // script used up: the default
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"first", "between", "third"}));
  EXPECT_EQ(recorder.Captions(), (std::vector<std::string>{"A", "", "C"}));
  // The entry keeps the answer that was given, which is how the mrYes spent on a plain message can
  // be seen.
  EXPECT_EQ(recorder.Entry(1).Answer, mrYes);
  EXPECT_EQ(recorder.LastText(), "third");
  recorder.Clear();
  EXPECT_EQ(recorder.Count(), 0u);
  // Asking an empty recorder for its last text is allowed and gives an empty text.
  EXPECT_EQ(recorder.LastText(), "");
}

// Recorders work as a stack: a new one takes over, and its end brings back the one before, so they
// must end in reverse order of creation. Scopes see to that here.
TEST(MessageRecorder, NestedRecordersRestoreThePreviousSink) {
  EXPECT_EQ(CurrentMessageSink(), nullptr);
  TMessageRecorder outer;
  {
    TMessageRecorder inner;
    EXPECT_EQ(CurrentMessageSink(), &inner);
    ShowMessage("to inner");
    EXPECT_EQ(inner.Count(), 1u);
  }
  EXPECT_EQ(CurrentMessageSink(), &outer);
  ShowMessage("to outer");
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"to outer"});
}

// Eight threads with 200 boxes each must leave exactly 1600 entries; a lost update in the recorder
// would show as a smaller count.
TEST(MessageRecorder, BoxesFromManyThreadsAreAllKept) {
  TMessageRecorder recorder;
  constexpr int kThreads = 8, kBoxes = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < kBoxes; ++i) ShowMessage("worker");
    });
  // Joining comes before the count, and also before the recorder goes, since the workers still
  // send to it.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(recorder.Count(), static_cast<size_t>(kThreads * kBoxes));
}

// Records the diagnostic lines while it lives.
class TDiagnosticLines {
 public:
  // The setter hands back the writer it replaces, which is kept for the destructor. The lambda
  // holds this, so the object must stay where it was built; lines is declared before previous_ and
  // so exists before the writer is installed.
  TDiagnosticLines() : previous_(SetDiagnosticWriter([this](const std::string& text) { lines.push_back(text); })) {}
  // The destructor body runs before the members are destroyed, so the writer is replaced while
  // lines still exists.
  ~TDiagnosticLines() { SetDiagnosticWriter(previous_); }
  std::vector<std::string> lines;

 private:
  std::function<void(const std::string&)> previous_;
};

TEST(MessageSink, DeveloperTextsGoToTheDiagnosticsWhoeverAsks) {
  struct TCase {
    const char* name;
    std::function<TMsgResult()> ask;
    TMsgResult answer;  // the request's default
  } cases[] = {
      {"plain message", [] { ShowMessage("DEBUG:abuf=@ 5NN NY does not contain a seq"); return mrOk; }, mrOk},
      {"dialog", [] { return MessageDlg("DEBUG:abuf=@ 5NN NY does not contain a seq", "", mbOKCancel, mrCancel); },
       mrCancel},
      {"question", [] { return AsResult(AskYesNo("DEBUG:abuf=@ 5NN NY does not contain a seq", "Warning")); }, mrNo},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMessageRecorder recorder;
    recorder.QueueAnswer(mrYes);  // a box would take it
    TDiagnosticLines diagnostics;
    EXPECT_EQ(c.ask(), c.answer);
    // The box never reached the sink, so the queued mrYes stayed unused and the caller got the
    // default.
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(diagnostics.lines, std::vector<std::string>{"DEBUG:abuf=@ 5NN NY does not contain a seq"});
  }
  // Only the leading mark makes a developer's text.
  TMessageRecorder recorder;
  TDiagnosticLines diagnostics;
  ShowMessage("Message Tovra is invalid (DEBUG: see the log)");
  // A single space before the mark is enough to make it an ordinary box: the text is not trimmed
  // before the test.
  ShowMessage(" DEBUG:x");
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"Message Tovra is invalid (DEBUG: see the log)", " DEBUG:x"}));
  EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(HeldMessages, KeepsOnlyTheCallingThreadsBoxesWhileItLives) {
  TMessageRecorder recorder;
  TDiagnosticLines diagnostics;
  {
    THeldMessages capture;
    ShowMessage("INVALID MESSAGING(QTH)");
    EXPECT_FALSE(AskYesNo("Go on?", "Warning"));  // answered with its default
    ShowMessage("DEBUG:abuf=5NN does not contain a QTH");
    // Joined at once, so the box has arrived before the texts are compared; it reaches the
    // recorder because the capture belongs to the test's own thread.
    std::thread([] { ShowMessage("from another thread"); }).join();
    {
      // The inner capture takes the box for itself, and the outer one does not list it afterwards.
      THeldMessages inner;
      ShowMessage("inner");
      EXPECT_EQ(inner.JoinedTexts(), "inner");
    }
    // Held texts are joined with line breaks in the order they came. The DEBUG text is absent
    // because it went to the diagnostics.
    EXPECT_EQ(capture.JoinedTexts(), "INVALID MESSAGING(QTH)\nGo on?");
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"from another thread"});
  }
  ShowMessage("after");
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"from another thread", "after"}));
  EXPECT_EQ(diagnostics.lines, std::vector<std::string>{"DEBUG:abuf=5NN does not contain a QTH"});
}

// A caller learns what its callee told the operator, also from the thread the callee worked on; the
// boxes still show, and nothing is noted before or after.
TEST(SeenMessages, NotesEveryThreadsBoxesWhileItLivesAndShowsThemAsAlways) {
  TMessageRecorder recorder;
  ShowMessage("before");
  {
    TSeenMessages seen;
    std::thread([] { ShowMessage("Error opening comm port. Port already in use?"); }).join();
    // The start of the text is enough to match, so a caller need not know the whole sentence.
    EXPECT_TRUE(seen.SawStart("Error opening comm port."));
    EXPECT_FALSE(seen.SawStart("before"));
  }
  TSeenMessages later;
  EXPECT_FALSE(later.SawStart("Error"));
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"before", "Error opening comm port. Port already in use?"}));
}

TEST(DefaultMessageSink, WithoutQtWritesToStandardErrorAndAnswersTheDefault) {
  // With a sink installed nothing would reach standard error, so the rest of the test would have
  // no meaning.
  ASSERT_EQ(CurrentMessageSink(), nullptr);
  SetMessageTitle("Tovra Client de Dervo");
  testing::internal::CaptureStderr();
  ShowMessage("Ini file is missing");
  const bool yes = AskYesNo("Save new port assignments?", "Warning");
  const TMsgResult cancel = AskYesNoCancel("Keep?", "");
  const TMsgResult dlg = MessageDlg("Go on?", "Advisory", mbYesNo, mrYes, mtConfirmation);
  const std::string err = testing::internal::GetCapturedStderr();
  SetMessageTitle("");
  EXPECT_FALSE(yes);
  EXPECT_EQ(cancel, mrCancel);
  EXPECT_EQ(dlg, mrYes);
  // A line is the caption, a colon and the text; an empty caption drops the colon too, as "Keep?"
  // shows. The plain message uses the title as its caption.
  EXPECT_EQ(err,
            "Tovra Client de Dervo: Ini file is missing\n"
            "Warning: Save new port assignments?\n"
            "Keep?\n"
            "Advisory: Go on?\n");
}

// The one road of documents: one that is there opens; one that no program opens is named with why;
// one that is not there is named as missing. Each says it once.
TEST(OpenDocument, NamesAMissingDocumentAndOneThatNoProgramOpens) {
  const std::string folder = testing::TempDir() + "opendocument_test";
  std::filesystem::create_directories(folder);
  const std::string there = folder + "/Notes.pdf";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // opened.
  std::ofstream(there) << "%PDF-1.4\n";
  struct TCase {
    std::string target;
    bool programThere;
    bool opened;
    std::vector<std::string> said;
  } cases[] = {
      {there, true, true, {}},
      {there, false, false, {"No program on this computer opens the document " + there}},
      {folder + "/Gone.pdf", true, false, {"The document " + folder + "/Gone.pdf is missing"}},
  };
  for (const TCase& c : cases) {
    TMessageRecorder recorder;
    std::vector<std::string> handed;
    // Takes the place of the shell: it notes the target and answers whether a program took it.
    SetShellOpenHookForTests([&](const std::string& target) {
      handed.push_back(target);
      return c.programThere;
    });
    EXPECT_EQ(OpenDocument(c.target), c.opened) << c.target;
    // The hook refers to locals of this round, so it is replaced before they go out of scope.
    SetShellOpenHookForTests({});
    EXPECT_EQ(recorder.Texts(), c.said) << c.target;
    // The shell is asked once for a document that exists, whether or not a program opens it, and
    // not at all for the missing one.
    EXPECT_EQ(handed.size(), c.said.empty() || c.programThere == false ? 1u : 0u) << c.target;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
