// Helpers of the module frame's tests: a private installation laid out from the fixture, a fixed
// clock, the message recorder, and a frame object as a module would derive it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "FrameTestOptions.h"
#include "contestframework/ModuleFrame.h"
#include "platform/core/DateTime.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace frametest {

namespace fs = std::filesystem;

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "moduleframe_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// What one text of a module gives the operator and the diagnostics: a "DEBUG:" text is a diagnostic
// line and no box, any other text one box, "" neither.
inline std::vector<std::string> AsBox(const std::string& text)
{
    if (text.empty() || text.rfind("DEBUG:", 0) == 0) return {};
    return {text};
}
inline std::vector<std::string> AsDiagnostic(const std::string& text)
{
    if (text.rfind("DEBUG:", 0) != 0) return {};
    return {text};
}

inline char* Text(const std::string& s) { return const_cast<char*>(s.c_str()); }

// A copy of an installation (the frame's fixture unless another is named) as the program folder, the
// UTC clock at a fixed moment, the messages and the diagnostic lines recorded.
class TFrameHome : public ::testing::Test {
public:
#ifdef FRAME_TEST_DATA
    TFrameHome() : TFrameHome(std::string(FRAME_TEST_DATA) + "/home") {}
#endif
    explicit TFrameHome(std::string installation) : installation_(std::move(installation)) {}

    // 12 Jan 2026 (a Monday) 12:00 UTC.
    static TDateTime Now() { return TDateTime{EncodeDate(2026, 1, 12).Val + 0.5}; }

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home = (fs::temp_directory_path() /
                ("frame_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid())))
                   .string();
        fs::remove_all(home);
        fs::copy(installation_, home, fs::copy_options::recursive);
        SetProgramFolderForTests(home + "/");
        SetTestClock([] { return Now(); }, 0);
        messages = std::make_unique<TBoxWatcher>(TBoxWatcher::kReadAfterwards);
        diagnostics.clear();
        previousWriter_ = SetDiagnosticWriter([this](const std::string& text) { diagnostics.push_back(text); });
    }

    void TearDown() override
    {
        SetDiagnosticWriter(previousWriter_);
        messages.reset();
        ResetClock();
        SetProgramFolderForTests("");
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }

    std::string File(const std::string& name) const { return home + "/" + name; }
    std::string Definition() const { return File("ContestDefns/Frame.def"); }
    void Append(const std::string& name, const std::string& text) const { std::ofstream(File(name), std::ios::app) << text; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string home;
    std::unique_ptr<TBoxWatcher> messages;
    std::vector<std::string> diagnostics;  // what went to the diagnostics, never to a box

private:
    std::string installation_;
    std::function<void(const std::string&)> previousWriter_;
};

}  // namespace frametest
