// Helpers of the framework tests: a message recorder and a scratch folder per test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "contestframework/FwMessages.h"

namespace cfwtest {

// Records every message the framework shows while it lives.
class MessageCapture {
public:
    explicit MessageCapture(bool answer = false) {
        cfw::SetFwMessageHookForTests([this](const std::string& text, const std::string& caption) {
            texts.push_back(text);
            captions.push_back(caption);
        }, [answer] { return answer; });
    }
    ~MessageCapture() { cfw::SetFwMessageHookForTests(nullptr); }
    std::vector<std::string> texts;
    std::vector<std::string> captions;
};

// A fresh folder below the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("cfw_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& contents) const {
        std::ofstream out(File(name), std::ios::binary);
        out << contents;
        return File(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

inline std::string DataFile(const std::string& name) { return std::string(FRAMEWORK_TEST_DATA) + "/" + name; }

}  // namespace cfwtest
