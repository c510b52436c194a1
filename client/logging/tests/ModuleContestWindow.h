// A contest of a plug-in contest module opened in the running window from the demo installation's
// contest list: the module copied in, "&New Contest" as the outside station K2OUT (or the station a
// test names, inside at a fixed place), the left radio
// logging on the given frequency and mode, the contest's own messages loaded; then QSOs typed into the
// entry line and logged with Enter, as the operator works a caller.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Editmsg.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

class TModuleContestWindowTest : public InstallationTest {
public:
    using TStrings = std::vector<std::string>;
    explicit TModuleContestWindowTest(const char* folder) : InstallationTest(folder) {}

protected:
    // Installs the demo with `module` (a built "<module>.so" of CONTEST_MODULE_DIR), starts the window
    // and opens the contest `name`; a later modal form nobody expects fails the test, as a box does.
    void StartContest(const std::string& module, const std::string& name, int hz = 7025000, const char* mode = "CW",
                      const std::string& call = "K2OUT", bool inside = false)
    {
        // The folder the fixture's own set-up made gives way to the contest's.
        if (!home_.empty()) std::filesystem::remove_all(home_);
        ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
        InstallDemoParty(home_);
        std::filesystem::copy_file(std::string(CONTEST_MODULE_DIR) + "/" + module + ".so",
                                   Path("ContestDefns/" + module + ".so"),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
        ASSERT_NO_FATAL_FAILURE(OpenContest(name, hz, mode, call, inside));
    }
    void TearDown() override
    {
        messages_.WatchForms();
        CloseCoreAndWindow(core_, window_);
        messages_.VerifyExpectedShown();
        InstallationTest::TearDown();
    }

    // "&New Contest" as the operator picks the contest; the wizard question is declined. Any other
    // box or form the opening shows fails the test with its text or name.
    void OpenContest(const std::string& name, int hz, const char* mode, const std::string& call = "K2OUT",
                     bool inside = false)
    {
        messages_.OnForm("fmNewContest", [name, call, inside](TForm*) {
            TfmNewContest& d = *fmNewContest;
            d.cbContests->setCurrentIndex(d.cbContests->findText(QString::fromStdString(name)));
            d.cbContestsChange();
            d.ebCallUsed->setText(QString::fromStdString(call));
            (inside ? d.rbInsideFixed : d.rbOutside)->setChecked(true);
            d.bnOpen->click();
            return static_cast<int>(mrNone);
        });
        // The opening asks for the operator's identifier; the operator closes that dialog. Another call
        // than the demo station's goes into the messages when the program offers it.
        messages_.OnForm("fmSetUserID", [](TForm*) { return static_cast<int>(mrCancel); });
        const std::string callUsed = CallUsedQuestion("K2OUT", call);
        if (call != "K2OUT") messages_.ExpectMessage(callUsed, mrYes);
        messages_.ExpectMessage(kWizardQuestion, mrNo);
        window_->NewContest1->trigger();
        messages_.ForgetForm("fmNewContest");
        messages_.ForgetForm("fmSetUserID");
        ASSERT_TRUE(core_->IsContestOpen()) << name << ": " << testing::PrintToString(messages_.Texts());
        messages_.VerifyExpectedShown();
        messages_.ForgetSeen();
        core_->RadioPair->Right.SetLogging(false);
        core_->RadioPair->Left.SetLogging(true);
        core_->RadioPair->Left.SetFrequency(hz);
        core_->RadioPair->Left.SetMode(mode);
        window_->ebLeftFreq->setText(QString::number(hz / 1000) + ".00");
        window_->pnLeftMode->setText(mode);
        // The contest's own messages send the serial number: "Load Default Messages", then Save.
        messages_.OnForm("fmEditMsg", [](TForm*) {
            fmEditMsg->bnSave->click();
            return static_cast<int>(mrNone);
        });
        if (call != "K2OUT") messages_.ExpectMessage(callUsed, mrYes);
        window_->MessagePanels->LoadDefaultMessages1->trigger();
        messages_.ForgetForm("fmEditMsg");
        for (const std::string& text : messages_.Texts()) ASSERT_EQ(text, callUsed);
        messages_.VerifyExpectedShown();
        messages_.ForgetSeen();
    }

    void Type(const std::string& text)
    {
        window_->ebLeftQSOEntry->clear();
        for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
    }
    void Enter()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
    }
    // Answers a caller: his call and exchange typed, Enter sends ours, Enter logs.
    void Work(const std::string& entry)
    {
        core_->LeftEnterKeyProcessor->SetState(1);
        Type(entry);
        Enter();
        Enter();
    }
    TStrings CheckRow() const
    {
        TStrings cells;
        for (int c = 1; c < window_->sgCheck->columnCount(); ++c) {
            const QTableWidgetItem* item = window_->sgCheck->item(1, c);
            cells.push_back(item != nullptr ? item->text().toStdString() : "");
        }
        return cells;
    }
    TStrings QsoLines() const
    {
        TStrings lines;
        for (const std::string& line : Lines("TovraClientLogView.log"))
            if (line.find("QSO:") != std::string::npos) lines.push_back(line);
        return lines;
    }

    TBoxWatcher messages_;
    TTovraClientApp* core_ = nullptr;
    TfmTovraClientMain* window_ = nullptr;
};
