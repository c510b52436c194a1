// The summary sheet run of the party module: the loader's path, the area lines, and one run each with the
// built Tallet.so, with a module that exports only OPENTALLET, with a missing and a broken module.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contests/vindle/results/Sumlib.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace vindle {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VindleSummaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = (fs::temp_directory_path() / ("vindle-summary-" + std::to_string(getpid()))).string() + "/";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ + "zzzTallet.txt") << "CALLUSED=W3DE\nCATEGORY=Single Op Mobile\nUSER_IS_INSIDE=YES\n"
                                                 "FINAL_SCORE_WOBONUS=100\nNUM_CTYS_QSO_WITH_MOBILE=2\n"
                                                 "NUM_MULTS_STATES=1\nNUM_MULTS_CANADA=0\nNUM_MULTS_DX=0\n";
        std::ofstream(dir_ + "template.txt") << "<CALLUSED,NUM_QPSTATE_CTYS>Call ^ counties ^\n";
        std::ofstream(dir_ + "party.log")
            << "QSO:1A OP Left 7025 CW 2026-10-03 170000 W3DE 599 NCC K1ABC 599 KNT\n";
    }
    void TearDown() override
    {
        SetShowModalHookForTests({});
        unsetenv("TOVRA_STUB_JOURNAL");
        unsetenv("TOVRA_STUB_ANSWERS");
        fs::remove_all(dir_);
    }

    std::unique_ptr<TTallet> Run(const std::string& modulePath)
    {
        auto run = std::make_unique<TTallet>(modulePath, "zzzTallet.txt", dir_ + "template.txt", "VINDLE-QSO-PARTY",
                                             dir_, dir_ + "party.log");
        for (const char* county : {"KNT=Kent", "NCC=New Castle", "SXC=Sussex"}) run->AddCounty(county);
        run->WriteCounties();
        run->AddUSState("CT=Connecticut");
        run->WriteUSStates();
        run->WriteCanProvinces();
        return run;
    }

    std::string dir_;
    TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};

TEST_F(VindleSummaryTest, LoaderPathKeepsItsCaseAndGainsTheExtensionOnlyWhenItLacksOne)
{
    const struct {
        const char* Given;
        const char* Kept;
    } cases[] = {{"Modules\\Sheet.dll", "Modules\\Sheet.dll"},
                 {"Modules\\Sheet", "Modules\\Sheet.DLL"},
                 {"Modules\\Sheet.Dll", "Modules\\Sheet.Dll"}};
    for (const auto& c : cases) EXPECT_EQ(TSumLib(c.Given).ModulePath(), c.Kept);
    TSumLib lib("nowhere\\Sheet.dll");
    EXPECT_FALSE(lib.BindExports());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Must first load summary sheet DLL library"});
    EXPECT_FALSE(lib.Load());
    EXPECT_EQ(lib.CallOpen("a", "b", "c", "d", "e"), 0);
    EXPECT_FALSE(lib.CallClose());
}

TEST_F(VindleSummaryTest, AreaLinesAreAppendedOnEveryWrite)
{
    TTallet run("x.dll", "zzzTallet.txt", "t", "c", dir_, "log");
    const std::string before = ReadAll(run.SummaryDataPath());
    run.AddCounty("ABC=Sample");
    for (int i = 0; i < 3; ++i) run.WriteCounties();
    run.WriteCanProvinces();
    EXPECT_EQ(ReadAll(run.SummaryDataPath()), before + "COUNTY=ABC=Sample\nCOUNTY=ABC=Sample\nCOUNTY=ABC=Sample\n");
}

TEST_F(VindleSummaryTest, RunWithTheBuiltModule)
{
    fs::copy_file(std::string(VINDLE_MODULE_DIR) + "/Tallet.so", dir_ + "Tallet.so");
    SetShowModalHookForTests([this](TForm* form) {
        form->findChild<QLineEdit*>("ebSaveTo")->setText(QString::fromStdString(dir_ + "sheet.txt"));
        form->findChild<QPushButton*>("bnOk")->click();
        return form->ModalResult();
    });
    auto run = Run(dir_ + "Tallet.dll");
    EXPECT_EQ(run->Open(), 0) << messages_.LastText();
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
    EXPECT_EQ(run->BindingReport().Text(), dir_ + "Tallet.dll\n");
    // The county lines reached the module: the log worked one of the three counties.
    EXPECT_EQ(ReadAll(dir_ + "sheet.txt"), "Call W3DE counties 1\n");
    EXPECT_NE(ReadAll(dir_ + "zzzTallet.txt").find("COUNTY=KNT=Kent\nCOUNTY=NCC=New Castle\nCOUNTY=SXC=Sussex\n"
                                                   "USSTATE=CT=Connecticut\n"),
              std::string::npos);
    run->Release();
    run->Release();

    // A run the module reports as failed (a strict number missing) is a failure here too.
    std::ofstream(dir_ + "zzzTallet.txt", std::ios::trunc) << "USER_IS_INSIDE=YES\n";
    auto failed = Run(dir_ + "Tallet.dll");
    EXPECT_EQ(failed->Open(), kTalletRunFailed);
    EXPECT_EQ(messages_.LastText(), "The summary data item NUM_MULTS_STATES is missing or not a whole number -- aborting");
}

TEST_F(VindleSummaryTest, ModuleWithOnlyOpenTallet)
{
    const std::string journal = dir_ + "journal.txt";
    setenv("TOVRA_STUB_JOURNAL", journal.c_str(), 1);
    std::ofstream(dir_ + "answers.txt") << "OPENTALLET.ok=1\n";
    setenv("TOVRA_STUB_ANSWERS", (dir_ + "answers.txt").c_str(), 1);
    const std::string module = std::string(TOVRA_DOUBLES_DIR) + "/StubSummaryOpenOnly.dll";
    auto run = Run(module);
    EXPECT_EQ(run->Open(), 0);
    EXPECT_EQ(run->BindingReport().Text(), module + "\nVERSIONNO\nCLOSETALLET\n");
    run->Release();
    const std::string calls = ReadAll(journal);
    EXPECT_NE(calls.find("|OPENTALLET|summaryDataName=zzzTallet.txt|templateFile=" + dir_ + "template.txt|"
                         "contestName=VINDLE-QSO-PARTY|directory=" + dir_ + "|logFile=" + dir_ + "party.log"),
              std::string::npos)
        << calls;
    EXPECT_EQ(calls.find("CLOSETALLET"), std::string::npos);

    // Without an ok answer the run failed.
    std::ofstream(dir_ + "answers.txt", std::ios::trunc) << "\n";
    EXPECT_EQ(Run(module)->Open(), kTalletRunFailed);
}

TEST_F(VindleSummaryTest, MissingOrBrokenModule)
{
    EXPECT_EQ(Run(dir_ + "Missing.dll")->Open(), 1);
    EXPECT_EQ(messages_.LastText(), "Unable to find Summary DLL file " + dir_ + "Missing.dll");
    // The stored name is the one looked for, not the name with an extension added.
    std::ofstream(dir_ + "Sheet.DLL") << "x";
    EXPECT_EQ(Run(dir_ + "Sheet")->Open(), 1);
    EXPECT_EQ(messages_.LastText(), "Unable to find Summary DLL file " + dir_ + "Sheet");
    std::ofstream(dir_ + "Broken.so") << "not a library";
    auto broken = Run(dir_ + "Broken.dll");
    EXPECT_EQ(broken->Open(), 2);
    EXPECT_EQ(messages_.LastText(), "Failure loading the summary sheet Library");
    broken->Release();
}

}  // namespace
}  // namespace vindle
