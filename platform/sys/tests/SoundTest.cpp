// WAV play and record failure reporting, with stand-in programs in place of aplay and arecord.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "TempDir.h"
#include "platform/sys/Sound.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        // An unnamed recording goes to the temporary folder: this test's own, removed with it.
        const char* tmp = getenv("TMPDIR");
        // The optional keeps an unset TMPDIR apart from one set to an empty text, so TearDown can
        // restore either.
        savedTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", dir.Path().c_str(), 1);
        // The length 16 is needed because the literal holds zero bytes and would otherwise end
        // after five characters. With 28 zeros added the file has 44 bytes.
        wav = dir.Write("TovraNewMult.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0'));
        // Writes a 44-byte WAV file to its last argument and records until interrupted.
        recorder = Script("fake-arecord",
                          "for a; do out=$a; done\n"
                          "printf 'RIFF\\044\\000\\000\\000WAVE' > \"$out\"\n"
                          "head -c 32 /dev/zero >> \"$out\"\n"
                          "exec tail -f /dev/null\n");
    }
    void TearDown() override {
        StopWavRecording();
        SetSoundToolsForTests("", "");
        if (savedTmp) setenv("TMPDIR", savedTmp->c_str(), 1);
        else unsetenv("TMPDIR");
    }
    std::string Script(const std::string& name, const std::string& body) {
        std::string p = dir.Write(name, "#!/bin/sh\n" + body);
        chmod(p.c_str(), 0755);
        return p;
    }

    TTempDir dir;
    std::optional<std::string> savedTmp;
    std::string wav;
    // The script ends with exec, so tail takes over the shell's process id and a signal to the
    // started process reaches it directly.
    std::string recorder;
};

TEST_F(SoundTest, PlayingReportsWhatFailed) {
    const std::string notWav = dir.Write("notes.txt", "hello, this is no sound at all");
    // /bin/true and /bin/false ignore the file and only exit with 0 or 1. The open failures paired
    // with /bin/true must therefore come from the check of the file, not from the player.
    struct {
        const char* what;
        std::string player;
        std::string file;
        TWavResult result;
    } cases[] = {
        {"plays", "/bin/true", wav, wavOk},
        {"found without case", "/bin/true", dir.File("tovranewmult.WAV"), wavOk},
        {"device fails", "/bin/false", wav, wavPlayFailed},
        {"missing file", "/bin/true", dir.File("Missing.wav"), wavOpenFailed},
        {"not a WAV file", "/bin/true", notWav, wavOpenFailed},
        {"no player", dir.File("no-such-player"), wav, wavOpenFailed},
    };
    for (const auto& c : cases) {
        SetSoundToolsForTests(c.player, "");
        EXPECT_EQ(PlayWav(c.file, true), c.result) << c.what;
        EXPECT_EQ(PlayWavFile(c.file, true), c.result == wavOk) << c.what;
    }
}

TEST_F(SoundTest, ARecordingRunsUntilStopped) {
    SetSoundToolsForTests("", recorder);
    const std::string target = dir.File("test.wav");
    ASSERT_TRUE(StartWavRecording(target));
    EXPECT_TRUE(WavRecording());
    EXPECT_EQ(WavRecordingPath(), target);
    EXPECT_TRUE(StopWavRecording());
    EXPECT_FALSE(WavRecording());
    // The script writes 12 bytes with printf and 32 with head, 44 together.
    EXPECT_EQ(std::filesystem::file_size(target), 44u);
    EXPECT_FALSE(StopWavRecording()) << "nothing left to stop";
}

TEST_F(SoundTest, ANewRecordingReplacesTheRunningOne) {
    SetSoundToolsForTests("", recorder);
    ASSERT_TRUE(StartWavRecording(""));
    // Kept as a copy, since the next start changes the current path.
    const std::string first = WavRecordingPath();
    EXPECT_TRUE(std::filesystem::exists(first));
    // Started without a stop in between: the running recording has to be ended by this call.
    ASSERT_TRUE(StartWavRecording(""));
    EXPECT_FALSE(std::filesystem::exists(first)) << "an unnamed recording is discarded";
    const std::string second = WavRecordingPath();
    EXPECT_NE(second, first);
    EXPECT_TRUE(StopWavRecording());
    EXPECT_EQ(std::filesystem::path(second).parent_path(), std::filesystem::path(dir.Path()));
}

TEST_F(SoundTest, ARecorderThatCannotStartIsAFailure) {
    // One tool starts but exits at once with an error, the other does not exist; both must look
    // the same to the caller.
    for (const std::string& tool : {std::string("/bin/false"), dir.File("no-such-recorder")}) {
        SetSoundToolsForTests("", tool);
        EXPECT_FALSE(StartWavRecording(dir.File("x.wav"))) << tool;
        EXPECT_FALSE(WavRecording()) << tool;
        EXPECT_FALSE(StopWavRecording()) << tool;
    }
}

}  // namespace
