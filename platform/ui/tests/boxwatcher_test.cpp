// The box watcher's failure path: a box or form nobody expected fails the test that showed it, with its
// title and text. Each case runs its step under a reporter of its own and expects those failures, so a
// watcher that stopped failing fails here instead of leaving every other test green.
#include "platform/ui/tests/BoxWatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

using TStrings = std::vector<std::string>;

// The failures `step` reports, their messages in order; the step's own failures do not reach the test.
TStrings FailuresOf(const std::function<void()>& step) {
  // Declared outside the block because the reporter writes into it and it is read only after the
  // reporter has gone.
  testing::TestPartResultArray results;
  {
    // From here to the end of the block, failures on this thread go into results instead of the
    // running test; the destructor puts the previous reporter back. A failure raised on another
    // thread would still reach the test.
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // A watcher declared in the step is destroyed before this call returns, so failures raised by
    // its destructor are caught too.
    step();
  }
  TStrings failures;
  for (int i = 0; i < results.size(); ++i)
    if (results.GetTestPartResult(i).failed()) failures.push_back(results.GetTestPartResult(i).message());
  return failures;
}

// Drops the answer, for steps that care only that a box was shown.
void ShowWarning(const std::string& text) { AskYesNo(text, "Warning"); }

// The object name and title both appear in the failure text: "fmExport" and "Exporting Log" give
// "form fmExport Exporting Log".
int ShowForm(const char* objectName, const char* title) {
  TForm form;
  form.setObjectName(objectName);
  form.setWindowTitle(title);
  return form.ShowModal();
}

const std::string kBox = "a box the test did not expect: ";
const std::string kForm = "a box the test did not expect: form ";

// Each step builds its own watcher, so no record of boxes carries over to the next case. The
// EXPECT lines inside a step are intercepted as well: one that fails adds an entry to the list and
// shows up as a wrong number of failures.
TEST(BoxWatcher, AnUnexpectedBoxOrFormFailsTheTestWithItsTitleAndText) {
  struct TCase {
    const char* name;
    std::function<void()> step;
    TStrings failures;
  };
  const std::vector<TCase> cases = {
      {"a box nobody expected fails as it shows, answered with its default",
       [] {
         TBoxWatcher watcher;
         // False is the default answer here; the unexpected box does not stop the step, which goes
         // on to read the record.
         EXPECT_FALSE(AskYesNo("Delete the log?", "Warning"));
         EXPECT_EQ(watcher.Unexpected(), TStrings{"box Warning | Delete the log?"});
       },
       {kBox + "box Warning | Delete the log?"}},
      {"an expected box passes, the one beside it fails",
       [] {
         TBoxWatcher watcher;
         // The second argument is the button the box is answered with, so mrYes makes AskYesNo
         // return true below.
         watcher.ExpectMessage("Save the log?", mrYes);
         EXPECT_TRUE(AskYesNo("Save the log?", "Warning"));
         ShowWarning("Overwrite the log?");
       },
       {kBox + "box Warning | Overwrite the log?"}},
      {"an expected box that never shows fails once the test looks",
       [] {
         TBoxWatcher watcher;
         // Two showings are expected and one happens, so the check below reports one failure, even
         // though the text was seen once.
         watcher.ExpectMessage("Save the log?", mrYes, 2);
         EXPECT_TRUE(AskYesNo("Save the log?", "Warning"));
         watcher.VerifyExpectedShown();
       },
       {"expected message not shown: \"Save the log?\""}},
      {"a form nobody expected fails, cancelled",
       [] {
         TBoxWatcher watcher;
         EXPECT_EQ(ShowForm("fmExport", "Exporting Log"), mrCancel);
       },
       {kForm + "fmExport Exporting Log"}},
      {"a form the test names runs its script, another fails",
       [] {
         TBoxWatcher watcher;
         // The script's return value becomes the result of ShowModal.
         watcher.OnForm("fmExport", [](TForm*) { return int(mrOk); });
         EXPECT_EQ(ShowForm("fmExport", "Exporting Log"), mrOk);
         ShowForm("fmImport", "Importing Log");
       },
       {kForm + "fmImport Importing Log"}},
      {"a step's own hook hands every form it does not drive to the failure",
       [] {
         TBoxWatcher watcher;
         // Set after the watcher is built, so this hook answers the forms from here on. That is
         // why the expected text starts with "a form the test did not expect" and not with kForm.
         // Both returns must have one type for the lambda to compile, hence int(mrOk).
         SetShowModalHookForTests([](TForm* form) {
           if (form->objectName() != "fmExport") return UnexpectedForm(form);
           return int(mrOk);
         });
         EXPECT_EQ(ShowForm("fmExport", "Exporting Log"), mrOk);
         EXPECT_EQ(ShowForm("fmImport", "Importing Log"), mrCancel);
       },
       {"a form the test did not expect: form fmImport Importing Log"}},
      {"read afterwards: a box the test never read fails as the watcher goes",
       [] {
         // In this mode a box does not fail as it shows; it is recorded, and fails later if the
         // test has not read its text by then.
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         EXPECT_EQ(watcher.Count(), 1u);  // counting reads no box
       },
       {kBox + "box Warning | Delete the log?"}},
      {"read afterwards: reading one text leaves the box beside it unread",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         ShowWarning("Overwrite the log?");
         // Indexing marks only that element as read, so box 0 is settled and box 1 stays open;
         // asking empty() on the next line reads nothing.
         EXPECT_EQ(watcher.Texts()[0], "Delete the log?");
         EXPECT_FALSE(watcher.Texts().empty());
       },
       {kBox + "box Warning | Overwrite the log?"}},
      {"read afterwards: the last text read leaves the earlier one unread",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         ShowWarning("Overwrite the log?");
         // Both back() and LastText() read only the newest box, so reading it twice still leaves
         // the first one to fail.
         EXPECT_EQ(watcher.Texts().back(), "Overwrite the log?");
         EXPECT_EQ(watcher.LastText(), "Overwrite the log?");
       },
       {kBox + "box Warning | Delete the log?"}},
      {"read afterwards: forgetting the record fails what was never read",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         // The unread box fails although the count drops to 0, so clearing the record cannot hide
         // it. It is reported once, not again when the watcher goes.
         watcher.ForgetSeen();
         EXPECT_EQ(watcher.Count(), 0u);
       },
       {kBox + "box Warning | Delete the log?"}},
      {"read afterwards: the whole list named reads every box",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         ShowWarning("Overwrite the log?");
         // Comparing the whole list reads every element. The extra parentheses keep the comma
         // inside the braces from splitting the macro's arguments; the one-element lists elsewhere
         // do without them.
         EXPECT_EQ(watcher.Texts(), (TStrings{"Delete the log?", "Overwrite the log?"}));
       },
       {}},
      {"read afterwards: a matcher of every element reads every box",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         ShowWarning("Overwrite the log?");
         EXPECT_THAT(watcher.Texts(), testing::ElementsAre("Delete the log?", "Overwrite the log?"));
       },
       {}},
      {"read afterwards: the whole list kept reads every box",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         // The declared type matters: turning the result into a plain vector is what reads all the
         // texts. The size() below is asked of the copy.
         const std::vector<std::string> kept = watcher.Texts();
         EXPECT_EQ(kept.size(), 1u);
       },
       {}},
      {"read afterwards: a box shown after the list was read is unread",
       [] {
         TBoxWatcher watcher(TBoxWatcher::kReadAfterwards);
         ShowWarning("Delete the log?");
         // This list holds the texts as they were when it was taken: it still equals one text
         // after the second box shows, and comparing it does not read that box.
         const TShownTexts texts = watcher.Texts();
         ShowWarning("Overwrite the log?");
         EXPECT_EQ(texts, TStrings{"Delete the log?"});
       },
       {kBox + "box Warning | Overwrite the log?"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TStrings failures = FailuresOf(c.step);
    // Must be an ASSERT, since the loop below indexes c.failures by the size of failures. A
    // mismatch ends the test, so the cases after it do not run.
    ASSERT_EQ(failures.size(), c.failures.size()) << testing::PrintToString(failures);
    // Order counts: failure i must contain expected text i. A substring is enough, so the message
    // may carry more around it.
    for (size_t i = 0; i < failures.size(); ++i)
      EXPECT_NE(failures[i].find(c.failures[i]), std::string::npos) << failures[i];
  }
}

// A child process reports what it did not expect through the watcher's callback.
TEST(BoxWatcher, TellsTheCallbackOfEachUnexpectedBox) {
  TStrings told;
  const TStrings failures = FailuresOf([&] {
    TBoxWatcher watcher;
    // Set before the first box so that both showings are told.
    watcher.OnUnexpected = [&](const std::string& what) { told.push_back(what); };
    ShowWarning("Delete the log?");
    ShowForm("fmExport", "Exporting Log");
  });
  // The callback comes on top of the test failures, not in their place: two showings give two
  // failures and two calls.
  EXPECT_EQ(failures.size(), 2u);
  // The callback gets the bare description, without the "a box the test did not expect" prefix, in
  // the order of showing.
  EXPECT_EQ(told, (TStrings{"box Warning | Delete the log?", "form fmExport Exporting Log"}));
}

}  // namespace
