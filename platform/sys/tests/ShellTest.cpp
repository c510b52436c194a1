// Shell open and program start: only http/https addresses and existing files are opened, and
// arguments reach a started program literally (no shell in between).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "TempDir.h"
#include "platform/sys/Shell.h"
#include "platform/core/tests/HangBound.h"

namespace {

// Drives ShellOpenTarget, ShellOpen and StartProcess against files in a temporary folder made for
// each test. The open hook records what ShellOpen passes on in opened and answers with hookAnswer,
// so a test sees both the address and the reported result. A second hook, set by one test only,
// records program starts. The last test sets no start hook, runs a real script and reads back its
// arguments through a fifo.
constexpr int Bound = kHangBoundMs;  // only reached when something is broken

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        // The hook captures this, so TearDown has to clear it before the fixture is destroyed.
        SetShellOpenHookForTests([this](const std::string& t) {
            opened.push_back(t);
            return hookAnswer;
        });
    }
    void TearDown() override {
        SetShellOpenHookForTests(nullptr);
        SetStartProcessHookForTests(nullptr);
    }
    std::string MakeScript(const std::string& name, const std::string& body) {
        std::string p = dir.Write(name, "#!/bin/sh\n" + body);
        chmod(p.c_str(), 0755);
        return p;
    }

    TTempDir dir;
    std::vector<std::string> opened;
    bool hookAnswer = true;
};

TEST_F(ShellTest, OnlyWebAddressesAndExistingFilesAreOpened) {
    const std::string notes = dir.Write("Documents/Notes.pdf", "%PDF");
    dir.Write("Documents/Folder/x.txt", "x");
    struct {
        std::string target;
        std::string accepted;  // "" = refused
    } cases[] = {
        {"http://example.com/rules.html", "http://example.com/rules.html"},
        {"HTTPS://Example.com/?a=1&b=2", "HTTPS://Example.com/?a=1&b=2"},
        {"  https://example.com/page  ", "https://example.com/page"},
        {notes, notes},
        {dir.Path() + "\\documents\\NOTES.PDF", notes},  // stored form, other case
        {"http://", ""},
        {"https://example.com/\n--help", ""},
        {"ftp://example.com/file", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:op@example.com", ""},
        {"www.example.com", ""},
        {dir.File("Documents/Missing.pdf"), ""},
        {dir.File("Documents/Folder"), ""},
        {"--help", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // ShellOpen appends through the hook, so the list is emptied for each row; otherwise the
        // second accepted row would see two entries.
        opened.clear();
        EXPECT_EQ(ShellOpenTarget(c.target), c.accepted) << c.target;
        EXPECT_EQ(ShellOpen(c.target), !c.accepted.empty()) << c.target;
        if (c.accepted.empty())
            EXPECT_TRUE(opened.empty()) << c.target;
        else
            EXPECT_EQ(opened, std::vector<std::string>{c.accepted}) << c.target;
    }
}

TEST_F(ShellTest, AFailedOpenIsReportedAsFailure) {
    hookAnswer = false;
    EXPECT_FALSE(ShellOpen("https://example.com"));
    // One entry shows that the hook was reached exactly once: the failure is its answer, not a
    // refusal of the address.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ShellTest, StartProcessTakesOnlyExistingExecutables) {
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    SetStartProcessHookForTests([&](const std::string& path, const std::vector<std::string>& args) {
        started.emplace_back(path, args);
        return true;
    });
    const std::string program = MakeScript("Roamer", "exit 0\n");
    // Written without the execute bit that MakeScript sets, so this existing file must be refused,
    // also when asked for as Roamer.dat.exe.
    const std::string data = dir.Write("Roamer.dat", "x");
    struct {
        std::string path;
        bool accepted;
    } cases[] = {
        {program, true},
        {dir.Path() + "\\ROAMER", true},
        {dir.Path() + "\\Roamer.exe", true},  // the stored name of a program
        {dir.Path() + "\\roamer.EXE", true},
        {dir.Path() + "\\Roamer.dat.exe", false},  // not executable
        {data, false},  // not executable
        {dir.File("Missing"), false},
        {dir.Path(), false},
        {"", false},
    };
    for (const auto& c : cases) {
        started.clear();
        EXPECT_EQ(StartProcess(c.path, {"-x"}), c.accepted) << c.path;
        // Has to be an ASSERT, because started[0] below needs an element.
        ASSERT_EQ(started.size(), c.accepted ? 1u : 0u) << c.path;
        if (c.accepted) {
            // The hook must see the stored path, not the requested one: a request for \roamer.EXE
            // arrives as /Roamer.
            EXPECT_EQ(started[0].first, program);
            EXPECT_EQ(started[0].second, std::vector<std::string>{"-x"});
        }
    }
}

TEST_F(ShellTest, StartedProgramsGetTheirArgumentsLiterally) {
    const std::string fifo = dir.File("args.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets this open return before there is a writer. With the read end already open,
    // the script's own open for writing does not block.
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string program = MakeScript("echo-args", "out=$1; shift; printf '%s|' \"$@\" > \"$out\"\n");
    // The script takes the first argument as its output file and prints each other one followed by
    // a bar. Those others hold characters that a shell would split, expand or run.
    const std::vector<std::string> args{fifo, "a b;c", "$(id)", "*", "`id`"};
    ASSERT_TRUE(StartProcess(program, args));

    std::string got;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        ASSERT_GT(poll(&p, 1, Bound), 0) << "the program did not write";
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
        // Output may come in pieces, so only an empty read together with a hang-up, when the
        // writer has closed, ends the loop.
        if (n == 0 && (p.revents & POLLHUP)) break;
    }
    close(fd);
    EXPECT_EQ(got, "a b;c|$(id)|*|`id`|");
}

}  // namespace
