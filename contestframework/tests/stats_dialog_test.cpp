// The statistics dialog and the results viewer offscreen: opened from the menu of a module on the
// frame, previews, "Process/Save" into the viewer, the messages, the six-report form and "Save As".
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "FrameTestSupport.h"
#include "contestframework/Selectstats.h"
#include "contestframework/Showstats.h"
#include "interfaces/ContestBinding.h"
#include "platform/core/tests/FileSizeLimit.h"
#include "platform/sys/ModuleLoader.h"

namespace frametest {
namespace {

// Drives the statistics dialog and its results viewer without a user: hooks stand in for running
// modal forms and for the save dialog, and the tests click buttons found by name or held by the
// form. A click writes report files into the fixture's Logs folder, which are then compared with
// golden files or with texts from TStatisticsReports over the same log. Messages are collected and
// compared as whole lists, so an unexpected extra one fails a test too. The hooks must be set
// before the click that opens a form or save dialog.
std::string Golden(const std::string& name)
{
    // A file that cannot be opened reads as an empty string, so a missing golden file shows up as
    // a mismatch with the report text.
    std::ifstream in(std::string(STATS_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Searches all levels below the form for a child of this type and object name. The check does not
// stop the test, so the result is null when there is none.
template <class T>
T* Child(QWidget* form, const char* name)
{
    T* child = form->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget* form, const char* name)
{
    // click() runs the connected handlers before it returns, so a form the button opens has been
    // handled by the modal hook by the next line. A disabled button ignores it.
    if (auto* b = form->findChild<QAbstractButton*>(name)) b->click();
    else ADD_FAILURE() << "no button " << name;
}

std::string Picture(QWidget* form, const std::string& name)
{
    // The picture is kept for looking at and is not compared with anything; the ending of the name
    // selects the image format.
    const std::string path = std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(form->grab().save(QString::fromStdString(path)));
    return path;
}

class TStatsDialog : public TFrameHome {
public:
    void SetUp() override
    {
        App();
        TFrameHome::SetUp();
        // The tests work on a copy because one of them overwrites the log. copy_file makes no
        // folders and refuses an existing target, so Logs must be there and hold no Test.log yet.
        fs::copy_file(fs::path(STATS_TEST_DATA) / "party.log", File("Logs/Test.log"));
    }
    void TearDown() override
    {
        // The hooks are lambdas that refer to local variables of the test body, so they must not
        // outlive the test.
        SetShowModalHookForTests(nullptr);
        cfw::SetStatisticsSaveDialogHookForTests(nullptr);
        TFrameHome::TearDown();
    }
};

TEST_F(TStatsDialog, MenuItemOfAModuleOpensTheDialogPreviewsAndSavesIntoTheViewer)
{
    TModuleHandle module;
    ASSERT_TRUE(module.Load(std::string(FRAME_TEST_MODULE_DIR) + "/FrameTestModule.dll")) << module.LastError();
    tovra::interfaces::TContestBinding contest;
    contest.Bind(module);
    uint8_t ok = 0;
    contest.OPENCONTESTDATA(Definition().c_str(), &ok);
    ASSERT_EQ(ok, 1);
    contest.SETLOGFILENAME(File("Logs/Test.log").c_str(), &ok);
    contest.SETCENTEREDFORMSINFO(1, 0, 1600, 0, 1200);

    // What the module's dialog must write: the reports of the same log with the contest's prefixes.
    struct TFrame : cfw::TModuleFrame {
        TFrame() : TModuleFrame(NameContestOptions()) {}
    } frame;
    // The frame opens the same definition as the module, so that its continent lookup agrees with
    // the one behind the module's dialog.
    frame.OPENCONTESTDATA(Text(Definition()), &ok);
    auto options = cfw::PartyStatisticsOptions();
    // The frame is captured by reference and asked while reports are made, so it has to live as
    // long as the expected reports are used.
    options.CallContinent = [&](std::string_view call) { return frame.Mults().ContinentOfCall(call); };
    cfw::TStatisticsReports expected(File("Logs/Test.log"), options);
    std::string all;
    // Process/Save with every box checked must write the reports in the order the options list
    // them.
    for (auto r : options.Reports) all += expected.ReportText(r);

    std::vector<std::string> forms;
    std::string viewed;
    // The hook is entered twice, one call inside the other: first for the selection dialog, then
    // for the viewer that the last bnProcess click opens while the first call is still running.
    // The title just added tells which form it is.
    SetShowModalHookForTests([&](TForm* form) {
        forms.push_back(form->windowTitle().toStdString());
        if (forms.back() == "Results of Log Analysis") {
            // The text pane holds the file's text without its last line break, so one is added
            // before comparing.
            viewed = Child<QPlainTextEdit>(form, "moView")->toPlainText().toStdString() + "\n";
            EXPECT_EQ(Child<QLineEdit>(form, "ebViewFile")->text().toStdString(), File("Logs/Report.txt"));
            Picture(form, "TfmShowStats.png");
            return static_cast<int>(mrCancel);
        }
        Click(form, "bbBSPreview");
        EXPECT_EQ(Child<QGroupBox>(form, "gbPreview")->title().toStdString(), "  Preview Band/Score Summary  ");
        EXPECT_EQ(Child<QPlainTextEdit>(form, "moPreview")->toPlainText().toStdString() + "\n",
                  expected.ReportText(cfw::srBandScore));
        // A preview goes through a file as well, which must hold the same text as the pane.
        EXPECT_EQ(Read("Logs/TempStatsPreview.txt"), expected.ReportText(cfw::srBandScore));
        EXPECT_EQ(Child<QLabel>(form, "lbSkipped")->text().toStdString(), "Unreadable log lines skipped: 1");
        Picture(form, "TfmSelectStatistics.png");

        Click(form, "bnProcess");  // no file named yet
        auto* saveTo = Child<QLineEdit>(form, "ebSaveTo");
        saveTo->setText(QString::fromStdString(File("NoFolder/Report.txt")));
        Click(form, "bnProcess");  // a file that cannot be made: no viewer
        // An older file at the target shows that Process/Save replaces it and does not append to
        // it.
        Write("Logs/Report.txt", "an older report\n");
        saveTo->setText(QString::fromStdString(File("Logs/Report.txt")));
        Click(form, "bnCheckAll");
        Click(form, "bnProcess");
        Click(form, "bnCancel");
        return static_cast<int>(mrNone);
    });
    char b[5][12] = {};
    int32_t code = 0;
    // The dialog runs inside this call, so forms and viewed are filled when it returns.
    contest.PROCESSMENUITEM("Prepare Statistics", b[0], b[1], b[2], b[3], b[4], &code);
    // The call goes through the functions bound from the module, so it has to come before the
    // module is freed.
    contest.CLOSECONTESTDATA();
    module.Free();

    // The viewer appears once although bnProcess was clicked three times: the two failed attempts
    // gave a message instead.
    EXPECT_EQ(forms, (std::vector<std::string>{"Statistics Selection Dialog", "Results of Log Analysis"}));
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Please specify a Save To file to contain results",
                                                           "The report file " + File("NoFolder/Report.txt") +
                                                               " could not be written: it was not saved."}));
    EXPECT_EQ(Read("Logs/Report.txt"), all);
    EXPECT_EQ(viewed, all);
    // The checks above compare two runs of the same report code; this one ties the result to fixed
    // words and callsigns.
    EXPECT_NE(all.find("Note: No location was found for the following callsigns\nQQ2XX\nDL1ABC\n"), std::string::npos);
}

TEST_F(TStatsDialog, SixReportFormWritesItsReportsInOrderAndAnEmptySelectionGivesAnEmptyFile)
{
    cfw::TfmSelectStatistics dialog(cfw::CallMultStatisticsOptions());
    dialog.LogFileName = File("Logs/Test.log");
    dialog.PreviewFileName = File("Logs/TempStatsPreview.txt");
    dialog.ContestName = "CWops Test";
    // Controls for reports that the options do not offer are never made, so their pointers stay
    // null.
    EXPECT_EQ(dialog.ckbQsoByLocation, nullptr);
    EXPECT_EQ(dialog.bbHourlyRate, nullptr);
    EXPECT_EQ(dialog.size(), QSize(743, 355));

    // Returning true with a path stands for a file chosen by the user, and false for a cancelled
    // dialog.
    cfw::SetStatisticsSaveDialogHookForTests([&](std::string& path) {
        path = File("Logs/Calls.txt");
        return true;
    });
    dialog.bnBrowse->click();
    EXPECT_EQ(dialog.ebSaveTo->text().toStdString(), File("Logs/Calls.txt"));
    int viewers = 0;
    SetShowModalHookForTests([&](TForm* form) {
        if (form->findChild<QPlainTextEdit*>("moView") == nullptr) return UnexpectedForm(form);
        ++viewers;
        // The viewer is opened just for the empty selection further down, so an empty pane is
        // right here.
        EXPECT_EQ(Child<QPlainTextEdit>(form, "moView")->toPlainText().toStdString(), "");
        return static_cast<int>(mrCancel);
    });
    dialog.bnCheckAll->click();
    dialog.ckbViewOnCompletion->setChecked(false);
    dialog.bnProcess->click();
    EXPECT_EQ(Read("Logs/Calls.txt"), Golden("calls.txt"));
    EXPECT_EQ(viewers, 0);

    // With nothing selected the file is still written, which empties the one just filled, and the
    // viewer shows it.
    dialog.bnClearAll->click();
    dialog.ckbViewOnCompletion->setChecked(true);
    dialog.bnProcess->click();
    EXPECT_EQ(Read("Logs/Calls.txt"), "");
    EXPECT_EQ(viewers, 1);

    // The best-rate preview of a log without QSO lines: its message, and an empty pane.
    Write("Logs/Test.log", "HDR: nothing logged\n");
    // The old text makes it visible that the preview clears the pane even when it has nothing to
    // show.
    dialog.moPreview->setPlainText("old");
    dialog.bbBestSixtyRate->click();
    EXPECT_EQ(dialog.gbPreview->title().toStdString(), "  Preview Best 60/30/10 Minute Rates  ");
    EXPECT_EQ(dialog.moPreview->toPlainText().toStdString(), "");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Error: File is not a valid log file for this process"});
}

// Process/Save and a preview write their file in one step: on a full disk the file written before
// stays byte for byte, with a message that names it; a write that goes through holds the reports whole.
TEST_F(TStatsDialog, AFailedWriteLeavesTheEarlierFileWhole)
{
    cfw::TfmSelectStatistics dialog(cfw::PartyStatisticsOptions());
    dialog.LogFileName = File("Logs/Test.log");
    dialog.PreviewFileName = File("Logs/TempStatsPreview.txt");
    dialog.ebSaveTo->setText(QString::fromStdString(File("Logs/Report.txt")));
    dialog.bnCheckAll->click();
    dialog.ckbViewOnCompletion->setChecked(false);
    // No continent lookup is set here, since the dialog was built from the same plain options.
    cfw::TStatisticsReports expected(File("Logs/Test.log"), cfw::PartyStatisticsOptions());
    std::string all;
    for (auto r : cfw::PartyStatisticsOptions().Reports) all += expected.ReportText(r);
    const struct {
        QAbstractButton* Button;
        const char* File;
        std::string Whole;
    } cases[] = {{dialog.bnProcess, "Logs/Report.txt", all},
                 {dialog.bbBSPreview, "Logs/TempStatsPreview.txt", expected.ReportText(cfw::srBandScore)}};
    // These 31 bytes are also the size limit below, so any longer report fails to fit. The
    // carriage returns would reveal a file that had been rewritten as text.
    const std::string earlier = "an earlier report\r\nkept whole\r\n";
    for (const auto& c : cases) {
        Write(c.File, earlier);
        messages->Clear();
        {
            // The inner block ends the limit right after the click, so the second click further
            // down can write the whole report.
            TFileSizeLimit fullDisk(earlier.size());
            c.Button->click();
        }
        EXPECT_EQ(Read(c.File), earlier) << c.File;
        EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The report file " + File(c.File) +
                                                               " could not be written: it was not saved."});
        // A failed write must not leave its temporary file behind in the folder.
        for (const auto& entry : fs::directory_iterator(File("Logs")))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        messages->Clear();
        c.Button->click();
        EXPECT_EQ(Read(c.File), c.Whole) << c.File;
        EXPECT_TRUE(messages->Texts().empty()) << c.File;
    }
}

TEST_F(TStatsDialog, ViewerSavesItsTextReloadsAfterACancelAndCopiesToTheClipboard)
{
    Write("Logs/Report.txt", "line one\nline two\n");
    cfw::TfmShowStats viewer;
    viewer.ViewFileName = File("Logs/Report.txt");
    viewer.LoadViewFile();
    viewer.moView->setPlainText("edited");
    cfw::SetStatisticsSaveDialogHookForTests([](std::string&) { return false; });
    viewer.bnSaveAs->click();
    // Cancelling Save As reloads the viewed file, so the edit is dropped.
    EXPECT_EQ(viewer.moView->toPlainText().toStdString(), "line one\nline two");

    viewer.moView->setPlainText("edited");
    cfw::SetStatisticsSaveDialogHookForTests([&](std::string& path) {
        path = File("Logs/Copy.txt");
        return true;
    });
    viewer.bnSaveAs->click();
    // What is saved is the text in the pane, not the file it came from, with a line break added at
    // the end.
    EXPECT_EQ(Read("Logs/Copy.txt"), "edited\n");

    Write("Logs/Empty.txt", "");
    viewer.ViewFileName = File("Logs/Empty.txt");
    viewer.LoadViewFile();
    // Something has to be on the clipboard first, or copying an empty text could not be told from
    // not copying at all.
    QApplication::clipboard()->setText("something");
    viewer.bnCopyToClipboard->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "");
    EXPECT_TRUE(messages->Texts().empty());
}

}  // namespace
}  // namespace frametest
