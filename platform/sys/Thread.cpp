// TThread and the main-thread hand-over registry. One lock and one condition variable serve the
// registry and every thread's hold and end state: the main thread often waits for "the thread
// ended, or a hand-over arrived", and one condition makes that wait simple and free of lost wakes.
#include "platform/sys/Thread.h"

#include <cxxabi.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "platform/sys/Event.h"

namespace {

struct THandover {
    std::function<void()> fn;
    bool waited = false;
    bool done = false;
    std::exception_ptr error;
};

struct TRegistry {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<THandover>> pending;
    std::function<void()> wake;
    bool registered = false;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<TWorkerNote*> workers;
};

// Never destroyed: threads that outlive main() may still hand over while the process ends.
TRegistry& Registry() {
    static TRegistry* registry = [] {
        auto* made = new TRegistry;
        // A forked child (a test's stand-in for a killed program) finds the lock free: a worker
        // that starts in it enters the list of workers.
        pthread_atfork([] { Registry().lock.lock(); }, [] { Registry().lock.unlock(); },
                       [] { Registry().lock.unlock(); });
        return made;
    }();
    return *registry;
}

void EnterLocked(TRegistry& r, TWorkerNote* note) {
    r.workers.push_back(note);
}

void LeaveLocked(TRegistry& r, TWorkerNote* note) {
    r.workers.erase(std::remove(r.workers.begin(), r.workers.end(), note), r.workers.end());
}

// Whether an event is signalled now (without taking its signal).
bool Signalled(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}

// The library is loaded on the main thread, so this records it before anything else runs.
const bool mainThreadNoted = (Registry(), true);

void RunHandover(THandover& h) {
    try {
        h.fn();
    } catch (...) {
        if (h.waited) {
            h.error = std::current_exception();
        } else {
            std::fprintf(stderr, "Tovra: an exception escaped a queued main-thread call\n");
        }
    }
}

// Runs the pending hand-overs on the calling thread.
void DrainPending() {
    TRegistry& r = Registry();
    std::deque<std::shared_ptr<THandover>> batch;
    {
        std::lock_guard<std::mutex> g(r.lock);
        batch.swap(r.pending);
    }
    for (auto& entry : batch) {
        std::shared_ptr<THandover> h = std::move(entry);
        RunHandover(*h);
        {
            // Let go of it before the waiter can go on, so the waiter ends the hand-over's life
            // (and that of an exception it carries) on its own thread.
            std::lock_guard<std::mutex> g(r.lock);
            h->done = true;
            h.reset();
        }
        r.changed.notify_all();
    }
}

// Posts h; false (nothing posted) when no main loop is registered.
bool Post(const std::shared_ptr<THandover>& h) {
    TRegistry& r = Registry();
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (!r.registered) return false;
        r.pending.push_back(h);
        // Called under the lock so that an unregistering loop is never woken afterwards; a wake only
        // posts a call onto the loop and never calls back into the registry.
        if (r.wake) r.wake();
    }
    r.changed.notify_all();
    return true;
}

// Waits until ready() holds (checked under the registry lock); the main thread serves hand-overs
// meanwhile so that the thread it waits for can never be stuck handing one over.
template <class Pred>
void WaitServing(Pred ready) {
    TRegistry& r = Registry();
    const bool serve = IsMainThread();
    for (;;) {
        if (serve) DrainPending();
        std::unique_lock<std::mutex> g(r.lock);
        r.changed.wait(g, [&] { return ready() || (serve && !r.pending.empty()); });
        if (ready()) return;
    }
}

}  // namespace

void RegisterMainLoop(std::function<void()> wake) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.wake = std::move(wake);
    r.registered = true;
}

void UnregisterMainLoop() {
    TRegistry& r = Registry();
    {
        std::lock_guard<std::mutex> g(r.lock);
        r.registered = false;
        r.wake = nullptr;
    }
    // Whoever waits for a hand-over posted before this point gets it served now.
    DrainPending();
}

bool MainLoopRegistered() {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.registered;
}

void ServicePendingHandovers() {
    if (IsMainThread()) DrainPending();
}

bool IsMainThread() {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.mainThread == std::this_thread::get_id();
}

void SetMainThreadToCurrent() {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.mainThread = std::this_thread::get_id();
}

bool HandoversPending() {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    return !r.pending.empty();
}

// ---- the workers

TWorkerNote::~TWorkerNote() { Leave(); }

void TWorkerNote::Enter(std::string name) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    tid_ = static_cast<int>(gettid());
    name_ = std::move(name);
    if (!entered_) EnterLocked(r, this);
    entered_ = true;
}

void TWorkerNote::Leave() {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    if (entered_) LeaveLocked(r, this);
    entered_ = false;
    atRest_ = false;
}

std::vector<TWorkerState> WorkerThreads() {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> g(r.lock);
    std::vector<TWorkerState> states;
    states.reserve(r.workers.size());
    for (const TWorkerNote* note : r.workers) {
        const int fd = note->restFd_.load();
        states.push_back({note->tid_, note->name_, note->atRest_.load() && (fd < 0 || !Signalled(fd))});
    }
    return states;
}

// ---- TThread ----

TThread::TThread() { (void)mainThreadNoted; }

TThread::~TThread() { StopAndWait(); }

void TThread::StopAndWait() {
    if (!started_) return;
    Terminate();
    {
        std::lock_guard<std::mutex> g(Registry().lock);
        holdCount_ = 0;
    }
    Registry().changed.notify_all();
    WaitFor();
}

void TThread::Start() {
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void TThread::Run() {
    note_.Enter(TypeName(typeid(*this)));
    std::string error;
    try {
        Execute();
    } catch (const std::exception& e) {
        error = e.what();
        if (error.empty()) error = "exception";
    } catch (...) {
        error = "exception";
    }
    TRegistry& r = Registry();
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (note_.entered_) LeaveLocked(r, &note_);
        note_.entered_ = false;
        SetRestLocked(false);
        fatalError_ = error;
        finished_ = true;
    }
    r.changed.notify_all();
}

void TThread::Terminate() {
    TRegistry& r = Registry();
    {
        std::lock_guard<std::mutex> g(r.lock);
        terminated_ = true;
        SetRestLocked(false);
    }
    r.changed.notify_all();
}

void TThread::WaitFor() {
    if (!started_) return;
    if (thread_.get_id() == std::this_thread::get_id()) return;  // a thread cannot wait for itself
    WaitServing([this] { return finished_.load(); });
    if (thread_.joinable()) thread_.join();
}

std::string TThread::FatalError() const {
    std::lock_guard<std::mutex> g(Registry().lock);
    return fatalError_;
}

void TThread::Suspend() {
    {
        std::lock_guard<std::mutex> g(Registry().lock);
        ++holdCount_;
    }
    if (!started_) return;  // it holds at its first HoldPoint once started
    if (thread_.get_id() == std::this_thread::get_id()) {
        HoldPoint();
        return;
    }
    WaitServing([this] { return parked_ || finished_.load() || holdCount_ == 0; });
}

void TThread::Resume() {
    TRegistry& r = Registry();
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (holdCount_ > 0) --holdCount_;
        if (holdCount_ == 0 && parked_) SetRestLocked(false);
    }
    r.changed.notify_all();
}

bool TThread::Held() const {
    std::lock_guard<std::mutex> g(Registry().lock);
    return holdCount_ > 0;
}

void TThread::HoldPoint() {
    TRegistry& r = Registry();
    std::unique_lock<std::mutex> g(r.lock);
    if (holdCount_ == 0 || terminated_) return;
    parked_ = true;
    SetRestLocked(true);
    r.changed.notify_all();
    r.changed.wait(g, [this] { return holdCount_ == 0 || terminated_.load(); });
    parked_ = false;
    SetRestLocked(false);
}

void TThread::SetRestLocked(bool atRest, int fd) {
    note_.restFd_ = atRest ? fd : -1;
    note_.atRest_ = atRest;
}

bool TThread::RestFor(int ms) {
    {
        std::lock_guard<std::mutex> g(Registry().lock);
        if (!terminated_) SetRestLocked(true);
    }
    const bool passed = PauseFor(ms);
    std::lock_guard<std::mutex> g(Registry().lock);
    SetRestLocked(false);
    return passed;
}

bool TThread::RestOn(TEvent& event, int timeoutMs) {
    const int fd = event.Fd();
    if (fd < 0) return event.Wait(timeoutMs);
    {
        std::lock_guard<std::mutex> g(Registry().lock);
        if (!terminated_) SetRestLocked(true, fd);
    }
    // The rest ends before the signal is taken: the list sees either the signal or a busy thread.
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        r = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (r < 0 && errno == EINTR);
    {
        std::lock_guard<std::mutex> g(Registry().lock);
        SetRestLocked(false);
    }
    return r > 0 && event.Wait(0);
}

bool TThread::PauseFor(int ms) {
    TRegistry& r = Registry();
    std::unique_lock<std::mutex> g(r.lock);
    bool cut = r.changed.wait_for(g, std::chrono::milliseconds(ms < 0 ? 0 : ms),
                                  [this] { return terminated_.load(); });
    return !cut;
}

void SynchronizeWithMainThread(std::function<void()> fn) {
    if (!fn) return;
    if (IsMainThread()) {
        fn();
        return;
    }
    auto h = std::make_shared<THandover>();
    h->fn = std::move(fn);
    h->waited = true;
    if (!Post(h)) {
        h->fn();
        return;
    }
    TRegistry& r = Registry();
    {
        std::unique_lock<std::mutex> g(r.lock);
        r.changed.wait(g, [&] { return h->done; });
    }
    if (h->error) std::rethrow_exception(h->error);
}

void QueueToMainThread(std::function<void()> fn) {
    if (!fn) return;
    if (IsMainThread()) {
        fn();
        return;
    }
    auto h = std::make_shared<THandover>();
    h->fn = std::move(fn);
    if (!Post(h)) RunHandover(*h);
}

void TThread::Synchronize(std::function<void()> fn) { SynchronizeWithMainThread(std::move(fn)); }

void TThread::Queue(std::function<void()> fn) { QueueToMainThread(std::move(fn)); }

void StopThread(TThread*& thread, TEvent* wakeEvent) {
    if (!thread) return;
    thread->Terminate();
    if (wakeEvent) wakeEvent->Signal();
    thread->WaitFor();
    delete thread;
    thread = nullptr;
}

TFunctionThread::~TFunctionThread() { StopAndWait(); }
