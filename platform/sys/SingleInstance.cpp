// Single instance: flock on "<name>.lock" and a unix stream socket "<name>.sock" in a folder only
// this user can reach. The socket only ever carries one line each way ("FORWARD <words>", "OK <words>");
// a peer of another user is ignored.
#include "platform/sys/SingleInstance.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

namespace {

// Whoever gets the flock is the first copy: it binds the socket and runs a listener thread. A copy
// that finds the lock held can connect to that socket, send one line and read one back. The lock
// alone decides who is first, so failing to set up the socket costs only the exchange, not the
// place. Acquire must run before TellFirstToComeForward, since it sets the socket path and the
// answer both rest on.
std::mutex folderLock;
std::string testFolder;

constexpr char RequestWord[] = "FORWARD";
constexpr char ReplyWord[] = "OK";
constexpr size_t MaxLine = 8192;
constexpr int RequestWaitMs = 2000;
constexpr int ConnectRetryMs = 2000;

// lstat does not follow a link, so a symbolic link in the folder's place is refused even if it
// leads to a private folder. Mode 0700 passes; 0750 fails because 0750 & 077 leaves 050.
bool PrivateFolderOfOurs(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

// Only letters, digits, ".", "-" and "_" reach a file name.
std::string SafeName(const std::string& name) {
    std::string s;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        s += ok ? c : '_';
    }
    // An empty name becomes "_" and ".x" becomes "_.x", so the result is never empty, "." or "..",
    // nor a hidden file.
    if (s.empty() || s[0] == '.') s = "_" + s;
    return s;
}

bool MakeAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The terminating zero must fit too, so a path exactly as long as sun_path is refused rather
    // than cut to another file's name.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A line of the exchange: the word, then the words said with it, on one line.
std::string ExchangeLine(const char* word, const std::string& words) {
    std::string line = word;
    if (!words.empty()) {
        line += ' ';
        // The cut keeps the whole line below MaxLine: "FORWARD " and the newline add 9 to at most
        // 8160 characters, which makes 8169.
        line.append(words, 0, MaxLine - 32);
    }
    // A line break inside the words would end the line early for the reader, so it becomes a space
    // before the real newline is added.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line + "\n";
}

// The words said after the word of a line read; false when the line does not begin with the word.
bool WordsAfter(const std::string& line, const char* word, std::string& words) {
    const size_t length = std::strlen(word);
    if (line.compare(0, length, word) != 0) return false;
    // With the word "OK", the line "OK at home\n" gives "at home", and a bare "OK\n" gives empty
    // words and still counts as an answer.
    words = line.substr(length);
    const size_t end = words.find('\n');
    if (end != std::string::npos) words.resize(end);
    if (!words.empty() && words[0] == ' ') words.erase(0, 1);
    return true;
}

// Reads up to the first newline or until timeoutMs ran out.
std::string ReadLine(int fd, int timeoutMs) {
    std::string text;
    // One deadline covers the whole line, so a peer that sends a byte now and then cannot stretch
    // the wait. Whatever has arrived by then is returned, possibly nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (text.size() < MaxLine) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[64];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos) break;
    }
    return text;
}

void WriteAll(int fd, const std::string& text) {
    size_t len = text.size(), done = 0;
    while (done < len) {
        // MSG_NOSIGNAL turns a peer that has already hung up into an error return; a plain send
        // would raise SIGPIPE, which ends the process by default.
        ssize_t n = send(fd, text.data() + done, len - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

class TSingleInstance::TListener : public TThread {
public:
    TListener(int listenFd, std::function<void(const std::string&)> onBringForward, std::string words)
        : listenFd_(listenFd), onBringForward_(std::move(onBringForward)), words_(std::move(words)) {}
    // The thread must end here, while the members Execute uses still exist; the base destructor
    // runs only after they are gone.
    ~TListener() override { StopAndWait(); }
    TEvent stop;

protected:
    void Execute() override {
        while (!Terminated()) {
            // The poll has no timeout, so Terminate alone does not wake it; the stop event must be
            // signalled as well.
            pollfd p[2] = {{listenFd_, POLLIN, 0}, {stop.Fd(), POLLIN, 0}};
            int r = poll(p, 2, -1);
            if (r < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // Stop is looked at before the socket, so a connection arriving together with it is
            // not served.
            if (p[1].revents || Terminated()) return;
            if (p[0].revents & POLLIN) Serve();
        }
    }

private:
    void Serve() {
        // The listening socket does not block, so a caller that vanished between poll and accept
        // cannot hang the thread.
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        ucred peer{};
        socklen_t len = sizeof peer;
        const bool ours = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == getuid();
        std::string theirWords;
        if (ours && WordsAfter(ReadLine(fd, RequestWaitMs), RequestWord, theirWords)) {
            // The call takes copies of the function and the words, not the listener, so it can
            // still run after the listener is deleted. Queue does not wait for it, so with a main
            // loop running the reply is not held up by the main thread.
            if (onBringForward_) Queue([call = onBringForward_, theirWords] { call(theirWords); });
            WriteAll(fd, ExchangeLine(ReplyWord, words_));
        }
        close(fd);
    }

    int listenFd_;
    std::function<void(const std::string&)> onBringForward_;
    std::string words_;
};

std::string SingleInstanceFolder() {
    {
        std::lock_guard<std::mutex> g(folderLock);
        if (!testFolder.empty()) return testFolder;
    }
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && PrivateFolderOfOurs(runtime)) return runtime;
    const char* tmp = getenv("TMPDIR");
    std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string folder = base + "/tovra-" + std::to_string(getuid());
    // An existing folder is fine at this step, but may have been made by someone else, so it
    // passes the same owner and mode check as a new one.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
    return PrivateFolderOfOurs(folder) ? folder : "";
}

void SetSingleInstanceFolderForTests(const std::string& folder) {
    std::lock_guard<std::mutex> g(folderLock);
    testFolder = folder;
}

TSingleInstance::~TSingleInstance() { Release(); }

bool TSingleInstance::Acquire(const std::string& name,
                              std::function<void(const std::string& theirWords)> onBringForward,
                              const std::string& words) {
    Release();
    const std::string folder = SingleInstanceFolder();
    // Set before anything can fail: each early return below leaves this copy first, except when
    // another one holds the lock.
    isFirst_ = true;
    if (folder.empty()) return true;
    const std::string base = folder + "/" + SafeName(name);
    socketPath_ = base + ".sock";
    // O_CLOEXEC matters for the lock: a started program that inherited the descriptor would keep
    // it locked after this copy ended.
    lockFd_ = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return true;
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. Only EWOULDBLOCK means another copy holds the
        // lock; other errors let this one run as first.
        const bool held = errno == EWOULDBLOCK;
        close(lockFd_);
        lockFd_ = -1;
        isFirst_ = !held;
        return isFirst_;
    }
    // Emptied only once the lock is held, so a later copy cannot wipe the running one's process
    // number.
    if (ftruncate(lockFd_, 0) == 0) {
        const std::string pid = std::to_string(getpid()) + "\n";
        (void)!write(lockFd_, pid.data(), pid.size());
    }
    // A socket file left by a copy that died is ours to replace: we hold the lock now.
    unlink(socketPath_.c_str());
    sockaddr_un addr{};
    if (!MakeAddress(socketPath_, addr)) return true;
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return true;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 8) != 0) {
        close(listenFd_);
        listenFd_ = -1;
        return true;
    }
    // The listener only borrows the descriptor; Release closes it after the thread has ended.
    auto* listener = new TListener(listenFd_, std::move(onBringForward), words);
    listener_ = listener;
    listener->Start();
    return true;
}

bool TSingleInstance::TellFirstToComeForward(const std::string& words, std::string* firstWords) {
    // The first copy has nobody to ask, and without a socket path Acquire never got as far as
    // finding a folder.
    if (isFirst_ || socketPath_.empty()) return false;
    sockaddr_un addr{};
    if (!MakeAddress(socketPath_, addr)) return false;
    // The first copy may hold the lock but not listen yet; give it a moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ConnectRetryMs);
    for (;;) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            WriteAll(fd, ExchangeLine(RequestWord, words));
            std::string answer;
            const bool answered = WordsAfter(ReadLine(fd, RequestWaitMs), ReplyWord, answer);
            close(fd);
            if (answered && firstWords != nullptr) *firstWords = answer;
            return answered;
        }
        // Saved because close may overwrite it. ENOENT means the socket file is not there yet,
        // ECONNREFUSED that nobody listens on it; such cases are tried again about every 20 ms
        // until the deadline, others end at once.
        const int e = errno;
        close(fd);
        if ((e != ENOENT && e != ECONNREFUSED && e != EAGAIN) || std::chrono::steady_clock::now() >= deadline)
            return false;
        poll(nullptr, 0, 20);
    }
}

void TSingleInstance::Release() {
    if (listener_) {
        auto* listener = static_cast<TListener*>(listener_);
        // Terminate comes before the signal so that the woken thread finds itself ended.
        // StopThread then waits, deletes the listener and clears the pointer; on the main thread
        // it also runs queued calls meanwhile, so onBringForward may still be called here.
        listener->Terminate();
        listener->stop.Signal();
        StopThread(listener_, nullptr);
    }
    // Only a copy that listens removes the socket file, so a later copy leaves the first one's
    // alone. It goes before the lock is dropped; otherwise the next copy could bind its own socket
    // and lose it to this unlink.
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        unlink(socketPath_.c_str());
    }
    // The lock file stays: removing it while others may have it open would let two copies lock
    // two different files. Closing drops the lock.
    if (lockFd_ >= 0) {
        close(lockFd_);
        lockFd_ = -1;
    }
    isFirst_ = false;
}
