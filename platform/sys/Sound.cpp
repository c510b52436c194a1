// WAV play and record by running aplay and arecord. A recording is one arecord process that is
// ended with SIGINT, on which arecord completes the file's header.
#include "platform/sys/Sound.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/ChildProcess.h"

namespace {

std::mutex soundLock;
std::string playerTool = "aplay";
std::string recorderTool = "arecord";
bool toolsReplaced = false;  // stand-ins bring their own "device"

struct TRecording {
    pid_t pid = -1;
    std::string path;
    bool temporary = false;
} recording;

// A recorder that cannot open its device ends at once; one that records is still there after this.
constexpr int RecorderStartCheckMs = 300;
constexpr int RecorderStopWaitMs = 5000;

bool IsWavFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char header[12] = {};
    ssize_t n = read(fd, header, sizeof header);
    close(fd);
    return n == 12 && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
}

std::string ListedDevices() {
    // A /proc file reports no size, so it is read as a stream.
    std::ifstream in("/proc/asound/pcm");
    if (!in) return "";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool DeviceListed(const char* direction) {
    {
        std::lock_guard<std::mutex> g(soundLock);
        if (toolsReplaced) return true;
    }
    return ListedDevices().find(direction) != std::string::npos;
}

std::string Player() {
    std::lock_guard<std::mutex> g(soundLock);
    return playerTool;
}

// Ends a running recorder and answers whether it wrote its file. Called with soundLock held.
bool EndRecorder(TRecording& rec) {
    if (rec.pid <= 0) return false;
    int status = 0;
    kill(rec.pid, SIGINT);
    bool ended = tovra_sys::WaitChild(rec.pid, RecorderStopWaitMs, status);
    if (!ended) {
        kill(rec.pid, SIGKILL);
        tovra_sys::WaitChild(rec.pid, -1, status);
    }
    rec.pid = -1;
    const bool cleanEnd = ended && (WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT));
    return cleanEnd && FileSizeOf(rec.path) >= 44 && IsWavFile(rec.path);
}

}  // namespace

TWavResult PlayWav(const std::string& path, bool wait) {
    std::string file = FindFileCaseInsensitive(NormalizePath(path));
    if (file.empty() || !IsWavFile(file)) return wavOpenFailed;
    if (file[0] != '/') file = "./" + file;  // never read as an option
    const std::string player = Player();
    if (!tovra_sys::ProgramAvailable(player) || !DeviceListed("playback")) return wavOpenFailed;
    pid_t pid = tovra_sys::SpawnChild(player, {"-q", file}, true);
    if (pid < 0) return wavOpenFailed;
    if (!wait) {
        tovra_sys::ReapInBackground(pid);
        return wavOk;
    }
    int status = 0;
    if (!tovra_sys::WaitChild(pid, -1, status)) return wavPlayFailed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? wavOk : wavPlayFailed;
}

bool PlayWavFile(const std::string& path, bool wait) { return PlayWav(path, wait) == wavOk; }

bool StartWavRecording(const std::string& path) {
    const bool device = DeviceListed("capture");
    std::lock_guard<std::mutex> g(soundLock);
    if (recording.pid > 0) {
        EndRecorder(recording);
        if (recording.temporary) unlink(recording.path.c_str());
    }
    recording = TRecording{};
    if (!device || !tovra_sys::ProgramAvailable(recorderTool)) return false;

    std::string target = NormalizePath(path);
    if (target.empty()) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tovra-recording-XXXXXX.wav";
        int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) return false;
        close(fd);
        target = pattern;
        recording.temporary = true;
    }
    if (target[0] != '/') target = "./" + target;
    pid_t pid = tovra_sys::SpawnChild(
        recorderTool, {"-q", "-t", "wav", "-f", "S16_LE", "-r", "22050", "-c", "1", target}, true);
    if (pid < 0) {
        if (recording.temporary) unlink(target.c_str());
        recording = TRecording{};
        return false;
    }
    int status = 0;
    if (tovra_sys::WaitChild(pid, RecorderStartCheckMs, status)) {
        // It ended already: no device, device busy, or the file could not be written.
        if (recording.temporary) unlink(target.c_str());
        recording = TRecording{};
        return false;
    }
    recording.pid = pid;
    recording.path = target;
    return true;
}

bool StopWavRecording() {
    std::lock_guard<std::mutex> g(soundLock);
    if (recording.pid <= 0) return false;
    return EndRecorder(recording);
}

bool WavRecording() {
    std::lock_guard<std::mutex> g(soundLock);
    return recording.pid > 0;
}

std::string WavRecordingPath() {
    std::lock_guard<std::mutex> g(soundLock);
    return recording.path;
}

bool HasSoundDevice() {
    {
        std::lock_guard<std::mutex> g(soundLock);
        if (toolsReplaced) return true;  // stand-ins count as having a device
    }
    const std::string pcm = ListedDevices();
    return pcm.find("playback") != std::string::npos || pcm.find("capture") != std::string::npos;
}

void SetSoundToolsForTests(const std::string& player, const std::string& recorder) {
    std::lock_guard<std::mutex> g(soundLock);
    playerTool = player.empty() ? "aplay" : player;
    recorderTool = recorder.empty() ? "arecord" : recorder;
    toolsReplaced = !player.empty() || !recorder.empty();
}
