// One summary through the built Tallet.so, as the party module runs it: the failures with their
// messages, a cancelled dialog, a written sheet, the refused targets and the preferred-results line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

#include "interfaces/SummaryBinding.h"
#include "platform/core/Paths.h"
#include "platform/core/DateTime.h"
#include "platform/core/tests/FileSizeLimit.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "tallet/tests/TalletSupport.h"

namespace tallet {
namespace {

using test::Fixture;
using test::ReadAll;
using test::TScratch;

// Runs whole summaries through the loaded module and judges them by the returned flag, the message
// texts and the files left behind. SetUp pins the clock, binds the module and copies the three
// inputs to a scratch folder, so a run may append to its data without touching the fixtures. Open
// makes the call, and a modal hook set beforehand plays the user, because no dialog is really
// waited for. The hooks and the clock are global to the process, so TearDown puts them back. The
// module handle is declared before the binding and so outlives it.
class RunTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetTestClock([] { return EncodeDate(2026, 10, 5) + EncodeTime(12, 0, 0, 0); }, 0);
        ASSERT_TRUE(module_.Load(std::string(TALLET_MODULE_DIR) + "/Tallet.dll")) << module_.LastError();
        ASSERT_TRUE(binding_.Bind(module_));
        // The copy takes the name that Open passes by default; the module gets the name and the
        // folder as separate arguments.
        data_ = scratch_.CopyFixture("summary_data.txt", "zzzTallet.txt");
        template_ = scratch_.CopyFixture("sheet_template.txt", "template.txt");
        log_ = scratch_.CopyFixture("party.log", "party.log");
    }
    void TearDown() override
    {
        // The module is closed first, while the hooks and the pinned clock are still in place.
        binding_.CLOSETALLET();
        SetShowModalHookForTests({});
        SetFileDialogHookForTests({});
        ResetClock();
    }

    uint8_t Open(const char* contest, const char* dataName = "zzzTallet.txt", const std::string& templ = "",
                 const std::string& log = "")
    {
        // Starts as neither 0 nor 1, so a call that leaves the flag unwritten fails whichever
        // result the test expects.
        uint8_t ok = 7;
        // An empty templ or log stands for the copy made in SetUp. The contest goes through as it
        // is, so a test can pass null.
        binding_.OPENTALLET(dataName, (templ.empty() ? template_ : templ).c_str(), contest, scratch_.Dir().c_str(),
                            (log.empty() ? log_ : log).c_str(), &ok);
        return ok;
    }

    // Answers the sheet dialog: the target, then Ok (clicked as often as asked), or Cancel.
    void AnswerSheetDialog(const std::string& target, bool show = false, int oks = 1)
    {
        // The hook runs later, inside Open, so the arguments are captured by value. One hook
        // serves both windows of a run: the viewer is known by its object name and closed at once,
        // and what is left is taken as the sheet dialog.
        SetShowModalHookForTests([=, this](TForm* form) {
            forms_.push_back(form->windowTitle().toStdString());
            if (form->objectName() == "TfmViewSum") {
                viewed_ = form->findChild<QWidget*>("moView") != nullptr;
                form->grab().save(QString::fromStdString(std::string(TALLET_PICTURES_DIR) + "/TfmViewSum.png"));
                return static_cast<int>(mrCancel);
            }
            if (target.empty()) return static_cast<int>(mrCancel);
            form->findChild<QLineEdit*>("ebSaveTo")->setText(QString::fromStdString(target));
            form->findChild<QCheckBox*>("ckbOkToShow")->setChecked(show);
            for (int i = 0; i < oks; ++i) form->findChild<QPushButton*>("bnOk")->click();
            // The result is whatever the click on Ok left in the form, so a refused target is not
            // passed off as an accepted one.
            return form->ModalResult();
        });
    }

    TScratch scratch_{"run"};
    TModuleHandle module_;
    tovra::interfaces::TSummaryBinding binding_;
    TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
    std::string data_, template_, log_;
    std::vector<std::string> forms_;
    bool viewed_ = false;
};

TEST_F(RunTest, FailuresEndTheRunWithTheirMessage)
{
    const std::string missing = scratch_.File("missing.txt");
    // Lacks NUM_MULTS_STATES, which the Vindle writer insists on. The last case names this file by
    // its bare name, and it is found through the folder argument.
    const std::string noYears = scratch_.Write("noyears.txt", "USER_IS_INSIDE=YES\nFINAL_SCORE_WOBONUS=1\n");
    const struct {
        const char* Name;
        const char* Contest;
        const char* DataName;
        std::string Template, Log;
        std::vector<std::string> Messages;
    } cases[] = {
        {"summary data missing", "VINDLE-QSO-PARTY", "nothing.txt", "", "",
         {"The summary data file could not be found -- aborting"}},
        {"template missing", "VINDLE-QSO-PARTY", "zzzTallet.txt", missing, "",
         {"The summary template file could not be found -- aborting"}},
        {"log missing", "VINDLE-QSO-PARTY", "zzzTallet.txt", "", missing,
         {"This Log Data file " + missing + " could not be found -- aborting"}},
        {"contest null", nullptr, "zzzTallet.txt", "", "", {"ERROR: Contest name is null"}},
        {"contest empty", "", "zzzTallet.txt", "", "", {"ERROR: No valid contest name detected"}},
        {"contest unknown", "XX-QSO-PARTY", "zzzTallet.txt", "", "",
         {"Unrecognized contest -- unable to process", "Cannot summarize this contest"}},
        {"strict number missing", "VINDLE-QSO-PARTY", "noyears.txt", "", "",
         {"The summary data item NUM_MULTS_STATES is missing or not a whole number -- aborting"}},
    };
    for (const auto& c : cases) {
        messages_.Clear();
        // The answer would accept a sheet, so a run that wrongly reached the dialog would show up
        // in forms_ and leave sheet.txt behind.
        AnswerSheetDialog(scratch_.File("sheet.txt"));
        EXPECT_EQ(Open(c.Contest, c.DataName, c.Template, c.Log), 0) << c.Name;
        // Compares the whole list, so an extra message or a changed order fails too. The unknown
        // contest gives two messages, the other cases one.
        EXPECT_EQ(messages_.Texts(), c.Messages) << c.Name;
        EXPECT_TRUE(forms_.empty()) << c.Name;
        // CONTEST_YEAR is among the first items of the Vindle writer. Its absence shows that the
        // writer which stopped at the bad number left no partial items in the data.
        EXPECT_FALSE(test::ReadAll(noYears).find("CONTEST_YEAR") != std::string::npos) << c.Name;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("sheet.txt")));
}

TEST_F(RunTest, CancelledDialogKeepsTheItems)
{
    AnswerSheetDialog("");
    // Cancelling is not a failure: the flag is 1, as for a written sheet, and the message tells
    // the two apart.
    EXPECT_EQ(Open("vindle-qso-party"), 1);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Preparation of Summary cancelled"});
    EXPECT_EQ(forms_, std::vector<std::string>{"Preparing summary for: vindle-qso-party"});
    // The items are appended before the dialog opens, so they stay in the data whatever the user
    // answers.
    EXPECT_NE(ReadAll(data_).find("Vindle summary items follow from log file " + log_), std::string::npos);
}

TEST_F(RunTest, AcceptedDialogWritesTheSheetAndShowsIt)
{
    const std::string sheet = scratch_.File("sheet.txt");
    AnswerSheetDialog(sheet, true);
    EXPECT_EQ(Open("vindle-qso-party"), 1);
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
    EXPECT_EQ(ReadAll(sheet), ReadAll(Fixture("golden/vindle-qso-party.sheet")));
    // Must stop the test on failure, since the next line indexes the second form. The dialog comes
    // first, then the viewer that the ticked box asks for.
    ASSERT_EQ(forms_.size(), 2u);
    EXPECT_EQ(forms_[1], "Viewing Summary Sheet [" + sheet + "]");
    EXPECT_TRUE(viewed_);
    // Only the Florida party asks how results should come; each accepted Ok adds its line.
    EXPECT_EQ(ReadAll(data_).find("PREFER_RESULTS_VIA="), std::string::npos);
}

TEST_F(RunTest, FloridaAddsThePreferredResultsLine)
{
    AnswerSheetDialog(scratch_.File("sheet.txt"));
    EXPECT_EQ(Open("FL-QSO-PARTY"), 1);
    AnswerSheetDialog(scratch_.File("sheet.txt"));
    // Closes the first run but keeps the data file, so the second run appends to what the first
    // one left.
    binding_.CLOSETALLET();
    EXPECT_EQ(Open("FL-QSO-PARTY"), 1);
    const std::string data = ReadAll(data_);
    size_t count = 0;
    // Stepping one character past a hit lets the search move on to the next; without it the loop
    // would find the same line for ever.
    for (size_t at = 0; (at = data.find("PREFER_RESULTS_VIA=US Mail\n", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_LT(data.find("FQP summary items"), data.find("PREFER_RESULTS_VIA="));
    EXPECT_NE(ReadAll(scratch_.File("sheet.txt")).find("Results via: US Mail"), std::string::npos);
}

TEST_F(RunTest, TheSheetNeverOverwritesItsInputs)
{
    const std::string before = ReadAll(data_);
    // The last target spells the data file another way, with an extra "./" in the path. It must be
    // refused as well, so comparing the path texts would not be enough. The message repeats the
    // target as it was typed.
    for (const std::string& target : {data_, template_, log_, scratch_.Dir() + "./zzzTallet.txt"}) {
        messages_.Clear();
        forms_.clear();
        // Ok is refused with the target's message; the dialog stays open until Cancel.
        SetShowModalHookForTests([&](TForm* form) {
            forms_.push_back(form->windowTitle().toStdString());
            form->findChild<QLineEdit*>("ebSaveTo")->setText(QString::fromStdString(target));
            form->findChild<QPushButton*>("bnOk")->click();
            return static_cast<int>(mrCancel);
        });
        EXPECT_EQ(Open("MS-QSO-PARTY"), 1);
        EXPECT_EQ(messages_.Texts(),
                  (std::vector<std::string>{target + " is in use -- choose another", "Preparation of Summary cancelled"}));
        binding_.CLOSETALLET();
    }
    EXPECT_EQ(ReadAll(template_), ReadAll(Fixture("sheet_template.txt")));
    EXPECT_EQ(ReadAll(log_), ReadAll(Fixture("party.log")));
    // The data may grow, because every run appends its items before the dialog, so just the
    // earlier part is compared.
    EXPECT_EQ(ReadAll(data_).substr(0, before.size()), before);

    // Browse refuses the same and leaves the box as it was.
    messages_.Clear();
    SetFileDialogHookForTests([&](const TFileDialogRequest& request, std::string& path) {
        EXPECT_EQ(request.StartFolder, ExcludeTrailingPathDelimiter(scratch_.Dir()));
        EXPECT_EQ(request.DefaultExtension, "txt");
        // Picks the summary data itself, as a user could in the file dialog; true means that a
        // file was chosen.
        path = data_;
        return true;
    });
    std::string box;
    SetShowModalHookForTests([&](TForm* form) {
        if (form->findChild<QPushButton*>("bnBrowse") == nullptr) return UnexpectedForm(form);
        form->findChild<QPushButton*>("bnBrowse")->click();
        // Read while the form still exists, after the refusal, and checked once the run is over.
        box = form->findChild<QLineEdit*>("ebSaveTo")->text().toStdString();
        return static_cast<int>(mrCancel);
    });
    Open("MS-QSO-PARTY");
    EXPECT_EQ(messages_.Texts(),
              (std::vector<std::string>{data_ + " is in use -- choose another", "Preparation of Summary cancelled"}));
    EXPECT_EQ(box, "");
}

// Ok empties nothing: a sheet written earlier stays byte for byte when the run then fails, and a
// run that ends well replaces it whole.
TEST_F(RunTest, AnEarlierSheetStaysWholeUntilTheNewOneIsWritten)
{
    const std::string sheet = scratch_.File("sheet.txt");
    const std::string earlier = "An earlier sheet\r\nSCORE 1\r\n";
    // While it holds a value, files may not grow past the given size. The limit here is the 27
    // bytes of the earlier sheet, too few for the new one.
    std::optional<TFileSizeLimit> fullDisk;
    const struct {
        const char* Name;
        std::function<void()> AtOk;
        std::string Message;
    } cases[] = {
        {"template gone after Ok", [&] { std::filesystem::remove(template_); },
         "The summary template file could not be found -- aborting"},
        {"disk full", [&] { fullDisk.emplace(earlier.size()); },
         "The summary sheet " + sheet + " could not be written: it was not saved."},
    };
    // Kept because the first case deletes the template and each run appends to the data; both are
    // put back at the end of a round.
    const std::string templateText = ReadAll(template_), dataText = ReadAll(data_);
    for (const auto& c : cases) {
        scratch_.Write("sheet.txt", earlier);
        messages_.Clear();
        SetShowModalHookForTests([&](TForm* form) {
            form->findChild<QLineEdit*>("ebSaveTo")->setText(QString::fromStdString(sheet));
            form->findChild<QPushButton*>("bnOk")->click();
            // Strikes between the accepted Ok and the writing of the sheet. The dialog has taken
            // the target by then, so the failure belongs to the run and not to the dialog.
            c.AtOk();
            return form->ModalResult();
        });
        EXPECT_EQ(Open("vindle-qso-party"), 0) << c.Name;
        // The limit must be lifted before the files are restored below, or those writes would be
        // held to it too.
        fullDisk.reset();
        binding_.CLOSETALLET();
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.Message}) << c.Name;
        EXPECT_EQ(ReadAll(sheet), earlier) << c.Name;
        scratch_.Write("template.txt", templateText);
        // Data, template, log and sheet make four, so a temporary file left by the failed write
        // would be noticed. The template has to be back before the count.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.Dir()), {}), 4) << c.Name;
        scratch_.Write("zzzTallet.txt", dataText);
    }
    messages_.Clear();
    AnswerSheetDialog(sheet);
    EXPECT_EQ(Open("vindle-qso-party"), 1);
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
    EXPECT_EQ(ReadAll(sheet), ReadAll(Fixture("golden/vindle-qso-party.sheet")));
}

TEST_F(RunTest, AnUnwritableTargetKeepsTheDialogOpen)
{
    std::vector<std::string> seen;
    SetShowModalHookForTests([&](TForm* form) {
        // The parent folders do not exist, so the file cannot be created there.
        form->findChild<QLineEdit*>("ebSaveTo")->setText(QString::fromStdString(scratch_.File("no/such/folder.txt")));
        form->findChild<QPushButton*>("bnOk")->click();
        // Taken between the two clicks, to show that the first refusal gave its message by itself.
        // The empty target is then refused in the same words.
        seen = messages_.Texts();
        form->findChild<QLineEdit*>("ebSaveTo")->setText("");
        form->findChild<QPushButton*>("bnOk")->click();
        // Neither click was accepted, so the result is not that of Ok and the run ends as
        // cancelled.
        return form->ModalResult();
    });
    EXPECT_EQ(Open("GA-QSO-PARTY"), 1);
    EXPECT_EQ(seen, std::vector<std::string>{"Please specify a valid file to save summary to."});
    EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Please specify a valid file to save summary to.",
                                                           "Please specify a valid file to save summary to.",
                                                           "Preparation of Summary cancelled"}));
}

}  // namespace
}  // namespace tallet
