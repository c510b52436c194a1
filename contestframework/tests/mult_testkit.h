// Shared helpers of the multiplier tests: a scratch folder for generated sources and a recorder of
// the messages and notes a model gives.
#pragma once

#include "contestframework/MultModel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace multtest {

inline std::string FixtureDefinition() { return std::string(MULT_TEST_DATA) + "/home/Contests/StParty.def"; }

class TScratchDir {
public:
    TScratchDir()
    {
        char pattern[] = "/tmp/tovra_mult_XXXXXX";
        root_ = ::mkdtemp(pattern);
    }
    ~TScratchDir() { std::filesystem::remove_all(root_); }
    const std::string& Root() const { return root_; }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    std::string Write(const std::string& relative, const std::string& text) const
    {
        const std::string path = Path(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string root_;
};

struct TRecorder {
    std::vector<std::string> shown;
    std::vector<std::string> notes;
    void Attach(cfw::TMultModel& model)
    {
        model.SetMessageSink([this](const std::string& t) { shown.push_back(t); });
        model.SetNoteSink([this](const std::string& t) { notes.push_back(t); });
    }
};

// A contest of one definition and its source files in a scratch folder ("home/Contests/Test.def",
// sources under "home/Mults/").
struct TMiniContest {
    TScratchDir dir;
    TRecorder recorder;
    cfw::TMultModel model;

    void Source(const std::string& name, const std::string& text) { dir.Write("home/Mults/" + name, text); }
    bool Open(const std::string& definition, bool inside)
    {
        recorder.Attach(model);
        model.SetMultInsideFlag(inside);
        const std::string path = dir.Write("home/Contests/Test.def", definition);
        return model.OpenMultSources(path, inside);
    }
};

}  // namespace multtest
