// Test helpers for the contest host: a throw-away installation whose contest modules are copies of
// the interface doubles, with the doubles' journal and answers files in the same folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "interfaces/tests/DoubleFiles.h"

#include "client/core/tests/appcore_fixture.h"

class ContestHostTest : public AppcoreTest {
protected:
    void SetUp() override {
        AppcoreTest::SetUp();
        journal_ = Path("journal.txt");
        answers_ = Path("answers.txt");
        PointStubFilesAt(home_);
    }
    void TearDown() override {
        StopStubFiles();
        AppcoreTest::TearDown();
    }

    // Puts a copy of a double into ContestDefns as <name>.so (listed as <name>.dll).
    void InstallModule(const std::string& name, const std::string& stub = "StubContestAll") const {
        std::filesystem::create_directories(Path("ContestDefns"));
        std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/" + stub + ".so",
                                   Path("ContestDefns/" + name + ".so"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // An installation offering one contest whose module is a copy of the double.
    void WriteContestInstallation(const std::string& stub = "StubContestAll",
                                  const std::string& definition = "") const {
        WriteMinimalInstallation();
        Write("ContestDefns/Contests.dat", "CONTEST=OH-QP,Vindle.dll,Vindle.def\n");
        Write("ContestDefns/Vindle.def", definition);
        InstallModule("Vindle", stub);
    }
    // Answers that let the double open: the restart file and the contest data are accepted.
    std::vector<std::string> OpeningAnswers() const { return {"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=1"}; }
    void WriteAnswers(const std::vector<std::string>& lines) const { tovra::doubles::WriteDoubleAnswers(answers_, lines); }
    std::vector<std::string> Journal() const { return tovra::doubles::ReadDoubleJournal(journal_); }
    // The export names of the journal, in call order.
    std::vector<std::string> CalledExports() const {
        std::vector<std::string> names;
        for (const std::string& line : Journal()) {
            size_t first = line.find('|');
            size_t second = line.find('|', first + 1);
            names.push_back(
                line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        }
        return names;
    }
    // The journal lines of one export.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> lines;
        for (const std::string& line : Journal())
            if ((line + "|").find("|" + name + "|") != std::string::npos) lines.push_back(line);
        return lines;
    }
    void ClearJournal() const { std::filesystem::remove(journal_); }

    std::string journal_, answers_;
};
