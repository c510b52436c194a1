// Test helpers for the application core: a throw-away installation folder that the core takes as
// its program folder, a settable clock, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"

class AppcoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/appcore_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        SetProgramFolderForTests(home_);
        now_ = EncodeDate(2024, 10, 12) + EncodeTime(14, 5, 9, 0);
        SetTestClock([this] { return now_; }, 0);
    }
    void TearDown() override {
        ResetClock();
        SetProgramFolderForTests("");
        std::filesystem::remove_all(home_);
    }

    std::string Path(const std::string& relative) const { return home_ + "/" + relative; }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
    std::vector<std::string> Lines(const std::string& relative) const {
        std::vector<std::string> lines;
        std::istringstream in(Read(relative));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // A complete installation: configuration, one contest with its files, and the device list.
    void WriteMinimalInstallation(const std::string& ini = "ACTIVITYLOGS_ON_OFF=OFF\n") const {
        Write("TovraClient.ini", ini);
        Write("ContestDefns/Contests.dat", "CONTEST=NA-SPRINT-CW,Sprint.dll,Sprint.def\n");
        Write("ContestDefns/Sprint.dll", "");
        Write("ContestDefns/Sprint.def", "");
        Write("Devices/Devices.dat", "RADIO=K3,K3.dll,38400\nKEYER=WinKey,WinKey.dll,1200\n");
    }
    void Advance(double minutes) { now_ = now_.Val + minutes / 1440.0; }

    std::string home_;
    TDateTime now_;
    TMessageRecorder messages_;
};
