// Single instance: a second start (a real second process) tells the first to come forward and exits
// 0; a lock left by a killed process does not block the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include "TempDir.h"
#include "platform/sys/ChildProcess.h"
#include "platform/sys/Event.h"
#include "platform/sys/SingleInstance.h"
#include "platform/core/tests/HangBound.h"

namespace {

// Checks the single-instance lock between objects in one process and against a real second
// process, which RunProbe starts on the same folder and name. The first copy's callback signals
// broughtForward, and the tests wait for that event because the call arrives on another thread.
// The fixture points the lock folder at a temporary one before any Acquire. The folder test at the
// end stands apart from the fixture and steers the choice through environment variables.
constexpr int Bound = kHangBoundMs;  // only reached when something is broken

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        SetSingleInstanceFolderForTests(dir.Path());
    }
    void TearDown() override { SetSingleInstanceFolderForTests(""); }

    // Runs the probe program and answers its wait status (-1 when it did not end in time).
    int RunProbe(const std::vector<std::string>& extra = {}) {
        // These become the probe's argv[1] and argv[2]; an extra "crash" lands in argv[3].
        std::vector<std::string> args{dir.Path(), "Tovraclient"};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_t pid = tovra_sys::SpawnChild(PROBE_PROGRAM, args, false);
        if (pid < 0) return -1;
        int status = 0;
        if (!tovra_sys::WaitChild(pid, Bound, status)) {
            kill(pid, SIGKILL);
            // The killed child still has to be waited for, or it would stay behind as a zombie.
            tovra_sys::WaitChild(pid, -1, status);
            // On Linux -1 counts as neither exited nor signalled, so the callers' WIFEXITED and
            // WIFSIGNALED checks fail on it.
            return -1;
        }
        return status;
    }

    TTempDir dir;
    // Lives in the fixture so that it outlasts the TSingleInstance locals whose callbacks signal
    // it.
    TEvent broughtForward;
};

TEST_F(SingleInstanceTest, ASecondStartBringsTheFirstForwardAndExitsZero) {
    TSingleInstance first;
    ASSERT_TRUE(first.Acquire("Tovraclient", [this](const std::string&) { broughtForward.Signal(); }));
    EXPECT_TRUE(first.IsFirst());
    // The second round shows that the first copy still listens after it has answered once.
    for (int start = 1; start <= 2; ++start) {
        int status = RunProbe();
        ASSERT_TRUE(WIFEXITED(status)) << "start " << start;
        // The probe returns 0 only when its Acquire was refused; had it got the lock, it would
        // return 2.
        EXPECT_EQ(WEXITSTATUS(status), 0) << "start " << start;
        EXPECT_TRUE(broughtForward.Wait(Bound)) << "start " << start;
    }
}

TEST_F(SingleInstanceTest, ASecondCopyInTheSameProcessIsRefusedToo) {
    TSingleInstance first;
    ASSERT_TRUE(first.Acquire("Tovraclient", [this](const std::string&) { broughtForward.Signal(); }));
    TSingleInstance second;
    // A POSIX record lock belongs to the process and would not refuse this by itself, so the case
    // needs its own check.
    EXPECT_FALSE(second.Acquire("Tovraclient", nullptr));
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(second.TellFirstToComeForward());
    EXPECT_TRUE(broughtForward.Wait(Bound));
    EXPECT_FALSE(first.TellFirstToComeForward()) << "the first copy has nobody to tell";

    // Other names are other programs.
    TSingleInstance other;
    EXPECT_TRUE(other.Acquire("Roamer", nullptr));

    first.Release();
    TSingleInstance third;
    EXPECT_TRUE(third.Acquire("Tovraclient", nullptr)) << "free once the first let go";
}

TEST_F(SingleInstanceTest, TheTwoCopiesTellEachOtherWhereTheyRun) {
    // Declared before first, so it still exists while first is being destroyed. The listener
    // writes it before signalling, and the test reads it only after the wait.
    std::string heard;
    TSingleInstance first;
    ASSERT_TRUE(first.Acquire("Tovraclient", [this, &heard](const std::string& words) {
        heard = words;
        broughtForward.Signal();
    }, "/stations/first/"));
    TSingleInstance second;
    ASSERT_FALSE(second.Acquire("Tovraclient", nullptr, "/stations/second/"));
    std::string answer;
    ASSERT_TRUE(second.TellFirstToComeForward("/stations/with a\nline end/", &answer));
    // The answer is the text the first copy gave to Acquire, not anything the second one sent.
    EXPECT_EQ(answer, "/stations/first/");
    ASSERT_TRUE(broughtForward.Wait(Bound));  // no main loop here: the call runs on the listener
    EXPECT_EQ(heard, "/stations/with a line end/") << "the words stay one line";
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledCopyDoesNotBlockAStart) {
    int status = RunProbe({"crash"});
    // A probe that found the lock taken would exit with 3 instead of dying by the signal, so this
    // also proves that it held the lock.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // Both files outlive the killed copy, so the next Acquire must not take their mere existence
    // for a running copy.
    EXPECT_TRUE(std::filesystem::exists(dir.File("Tovraclient.lock")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Tovraclient.sock")));

    TSingleInstance next;
    ASSERT_TRUE(next.Acquire("Tovraclient", [this](const std::string&) { broughtForward.Signal(); }));
    status = RunProbe();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(broughtForward.Wait(Bound)) << "the stale socket file was replaced";
}

TEST_F(SingleInstanceTest, NamesNeverLeaveTheFolder) {
    TSingleInstance instance;
    ASSERT_TRUE(instance.Acquire("../../etc/Tovra client", nullptr));
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().parent_path(), std::filesystem::path(dir.Path()));
    // Slashes and the space become underscores, and one more stands before the leading dots.
    EXPECT_TRUE(std::filesystem::exists(dir.File("_.._.._etc_Tovra_client.lock")));
}

TEST(SingleInstanceFolderTest, OnlyAPrivateRuntimeFolderIsUsed) {
    TTempDir base;
    ASSERT_FALSE(base.Path().empty());
    const std::string privateDir = base.File("private");
    const std::string sharedDir = base.File("shared");
    ASSERT_EQ(mkdir(privateDir.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(sharedDir.c_str(), 0700), 0);
    // mkdir's mode is cut by the umask (0777 with umask 022 gives 0755), so the open mode is set
    // separately.
    ASSERT_EQ(chmod(sharedDir.c_str(), 0777), 0);

    const char* oldRuntime = getenv("XDG_RUNTIME_DIR");
    const char* oldTmp = getenv("TMPDIR");
    // Copied because the setenv calls below may invalidate the pointers from getenv.
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", base.Path().c_str(), 1);
    // With user id 1000 this is tovra-1000 inside base, so it is removed along with base.
    const std::string fallback = base.File("tovra-" + std::to_string(getuid()));

    struct {
        const char* runtime;
        std::string expected;
    } cases[] = {
        {privateDir.c_str(), privateDir},
        {sharedDir.c_str(), fallback},  // others could write there
        {"relative/dir", fallback},
        {"", fallback},
    };
    for (const auto& c : cases) {
        setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        EXPECT_EQ(SingleInstanceFolder(), c.expected) << c.runtime;
    }
    struct stat st{};
    // The test never creates this folder itself; SingleInstanceFolder has to have made it, open to
    // its owner only.
    ASSERT_EQ(stat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    if (savedRuntime.empty()) unsetenv("XDG_RUNTIME_DIR"); else setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    if (savedTmp.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", savedTmp.c_str(), 1);
}

}  // namespace
