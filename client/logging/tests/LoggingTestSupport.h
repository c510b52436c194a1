// Shared by the logging tests: a temporary home folder, file helpers and a host that records calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/logging/LogHost.h"
#include "client/logging/LogPaths.h"
#include "client/logging/LogText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace logging_test {

using namespace tovra::logging;

inline std::string DataFile(const std::string& name) { return std::string(LOGGING_TEST_DATA) + "/" + name; }

inline std::string ReadText(const std::string& path) {
    std::string text;
    ReadFileText(path, text);
    return text;
}

inline std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    ReadLines(path, lines);
    return lines;
}

inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Records what the logging code asks of the rest of the client.
class TFakeLogHost : public ILogHost {
public:
    std::vector<std::string> Calls;     // "EXPORT|argument" in call order
    std::vector<std::string> Activity;
    std::string Contest = "VINDLE-QSO-PARTY";
    std::string Position = "A";
    std::vector<std::string> Items = {"Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentQTH",
                                      "RcvdCall", "RcvdRST", "RcvdQTH"};
    int Score = 0, Mults = 0;
    bool Gps = false;
    std::string GpsText;

    void WriteActivityLog(const std::string& text) override { Activity.push_back(text); }
    std::string ContestName() const override { return Contest; }
    std::string OperatorPosition() const override { return Position; }
    std::vector<std::string> FullLogItems() override { return Items; }
    void SetLogFileName(const std::string& path) override { Calls.push_back("SETLOGFILENAME|" + path); }
    void InitCategoryPointsFromLogView(const std::string& path) override {
        Calls.push_back("INITCATPOINTSFROMLOGVIEWFILE|" + path);
    }
    void PerformScoringSequenceOnLogLine(const std::string& line) override { Calls.push_back("REPLAY|" + line); }
    void SetQsoIdNumber(int n) override { Calls.push_back("SETQSOIDNUMBER|" + std::to_string(n)); }
    int KeptQsoIdNumber() override { return KeptId; }
    int KeptId = 0;
    void FillWorkedCallsList() override { Calls.push_back("FILLWORKEDCALLS|"); }
    bool WorkedCallsListCurrent() override { return ListCurrent; }
    bool ListCurrent = false;
    int GetTotalScore() override { return Score; }
    int GetMultCount() override { return Mults; }
    void UpdateExchangeInfoFromCSV(const std::string& record) override { Calls.push_back("EXCHANGE|" + record); }
    void ResetRateMeter() override { Calls.push_back("RESETRATEMETER|"); }
    void OpenDupeData() override { Calls.push_back("OPENDUPEDATA|"); }
    void SetQsoNumber(int n) override { Calls.push_back("QSONUMBER|" + std::to_string(n)); }
    void RecalculateScore() override { Calls.push_back("RECALC|"); }
    void SetStartupStatus(int s) override { Calls.push_back("STARTSTATUS|" + std::to_string(s)); }
    void ReplayProgress(int lines) override { Progress = lines; }
    int Progress = 0;
    bool GpsInUse() const override { return Gps; }
    bool GetGPSDateTime(std::string& text) override {
        text = GpsText;
        return !GpsText.empty();
    }

    std::vector<std::string> CallsNamed(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& call : Calls)
            if (call.rfind(name + "|", 0) == 0) out.push_back(call.substr(name.size() + 1));
        return out;
    }
};

// A fresh home folder per test, a fixed clock (2 May 2026 12:00 UTC, local = UTC) and a message recorder.
class TLoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        home_ = (std::filesystem::temp_directory_path() / ("tovra_logging_" + std::to_string(::getpid()) + "_" + name))
                    .string();
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        paths_ = TLogFilePaths::InFolder(home_);
        SetTestClock([this] { return now_; }, 0);
    }
    void TearDown() override {
        ResetClock();
        SetRewriteFaultForTests(nullptr);
        SetCopyFaultForTests(nullptr);
        // The writer thread finishes what it has under way in the folder first.
        WaitForLogSync();
        std::filesystem::remove_all(home_);
    }
    void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(WriteFileAtomic(path, text)); }
    std::string Home(const std::string& name) const { return home_ + "/" + name; }

    std::string home_;
    TLogFilePaths paths_;
    TDateTime now_ = EncodeDate(2026, 5, 2) + EncodeTime(12, 0, 0, 0);
    TFakeLogHost host_;
    TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};

}  // namespace logging_test
