// Shared helpers of the summary sheet tests: a scratch folder, small files, the fixtures.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tallet::test {

// Gives the tests paths to the fixtures, byte-exact reading and writing of files, and a scratch
// folder that lives as long as its object. Fixtures are copied into the scratch folder before a
// test changes them, so the originals stay as they are.
inline std::string Fixture(const std::string& name) { return std::string(TALLET_TEST_DATA) + "/" + name; }

inline std::string ReadAll(const std::string& path)
{
    // Binary mode keeps CRLF as it is for exact comparisons. A file that cannot be opened reads as
    // an empty string, without an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The final newline adds no empty line: "a\nb\n" gives two lines. A carriage return stays at the
// end of its line.
inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TScratch {
public:
    // The process id keeps test programs running at the same time apart; within one process,
    // objects alive together need different names.
    explicit TScratch(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("tallet-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TScratch() { std::filesystem::remove_all(path_); }
    std::string Dir() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        WriteAll(File(name), text);
        return File(name);
    }
    std::string CopyFixture(const std::string& fixture, const std::string& name) const
    {
        return Write(name, ReadAll(Fixture(fixture)));
    }

private:
    std::filesystem::path path_;
};

}  // namespace tallet::test
