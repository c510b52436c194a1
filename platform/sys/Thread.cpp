// TThread and the main-thread hand-over registry. One lock and one condition variable serve the
// registry and every thread's hold and end state: the main thread often waits for "the thread
// ended, or a hand-over arrived", and one condition makes that wait simple and free of lost wakes.
#include "platform/sys/Thread.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>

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
};

// Never destroyed: threads that outlive main() may still hand over while the process ends.
TRegistry& Registry() {
    static TRegistry* registry = new TRegistry;
    return *registry;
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
    r.changed.notify_all();
    r.changed.wait(g, [this] { return holdCount_ == 0 || terminated_.load(); });
    parked_ = false;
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
