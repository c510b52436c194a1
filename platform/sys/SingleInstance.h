// One running copy per user: a lock file decides who is first, and a local socket beside it lets a
// later start ask the first copy to come forward, each telling the other a line of words. The program ends (exit code 0) when it is not
// first. A lock left by a copy that died never blocks a start: the kernel drops it with the process.
#pragma once

#include <functional>
#include <string>

class TThread;

class TSingleInstance {
public:
    TSingleInstance() = default;
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this is the first copy running under name. The first copy then listens: each later
    // start makes it call onBringForward with the later start's words, handed to the main thread, and
    // is answered with `words` (where each copy runs, say). When the lock cannot be made at all (no
    // private folder), the copy runs as first rather than not at all.
    bool Acquire(const std::string& name, std::function<void(const std::string& theirWords)> onBringForward,
                 const std::string& words = {});
    bool IsFirst() const { return isFirst_; }
    // From a later copy: asks the first one to come forward, telling it `words`; true when it answered,
    // and then firstWords (when given) holds the first one's words.
    bool TellFirstToComeForward(const std::string& words = {}, std::string* firstWords = nullptr);
    // Stops listening and gives up the lock (also done by the destructor).
    void Release();

private:
    bool isFirst_ = false;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::string socketPath_;
    TThread* listener_ = nullptr;
    class TListener;
};

// The per-user private folder of the lock and socket: $XDG_RUNTIME_DIR when it is ours and private,
// else /tmp/tovra-<uid> (made with mode 0700); "" when neither can be had.
std::string SingleInstanceFolder();
// Tests use a folder of their own; "" restores the normal choice.
void SetSingleInstanceFolderForTests(const std::string& folder);
