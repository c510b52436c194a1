// Worker threads and the hand-over of calls to the main thread. A thread never frees itself:
// its owner stops it with StopThread, which keeps serving hand-overs while it waits, so a
// thread caught in Synchronize can always finish.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class TEvent;

class TThread {
public:
    TThread();
    // Stops a thread that is still running (terminate, release, wait); owners normally use StopThread.
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Runs Execute on a new thread; a second call does nothing.
    void Start();
    // Sets the terminate flag and cuts short a PauseFor and a hold.
    void Terminate();
    bool Terminated() const { return terminated_.load(); }
    // Waits until Execute has returned. On the main thread pending hand-overs are served meanwhile.
    void WaitFor();
    bool Started() const { return started_; }
    // True once Execute has returned (or threw).
    bool Finished() const { return finished_.load(); }
    // What escaped Execute, "" when nothing did.
    std::string FatalError() const;

    // Hold and release between two passes of a loop: Suspend asks the thread to hold at its next
    // HoldPoint and (when the thread runs) waits until it is there, serving hand-overs on the main
    // thread. Holds count: Resume releases one; the thread goes on when none is left.
    void Suspend();
    void Resume();
    bool Held() const;

    // Hands fn to the main thread and waits until it has run there. Runs fn at once when called on
    // the main thread or when no main loop is registered. An exception of fn is raised here.
    void Synchronize(std::function<void()> fn);
    // Hands fn to the main thread without waiting (at once when no main loop is registered).
    void Queue(std::function<void()> fn);

protected:
    virtual void Execute() = 0;
    // Waits up to ms milliseconds; false when cut short by Terminate (or the thread was already
    // told to stop), true when the whole pause passed.
    bool PauseFor(int ms);
    // Called by Execute between two passes: stays here while a hold is requested.
    void HoldPoint();

    // For destructors of derived classes: terminate, drop every hold and wait for the end, so that
    // Execute never runs on a half-destroyed object.
    void StopAndWait();

private:
    void Run();

    std::thread thread_;
    bool started_ = false;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    // holdCount_, parked_ and fatalError_ are guarded by the hand-over registry's lock, whose one
    // condition variable carries every change a waiter may be looking for.
    int holdCount_ = 0;
    bool parked_ = false;
    std::string fatalError_;
};

// The main-thread hand-over. A UI layer registers a wake function that posts a call of
// ServicePendingHandovers onto its loop; without one every hand-over runs on the calling thread.
void RegisterMainLoop(std::function<void()> wake);
// Serves what is still pending and goes back to running hand-overs at once.
void UnregisterMainLoop();
bool MainLoopRegistered();
// Runs every pending hand-over; on the main thread only (elsewhere it does nothing).
void ServicePendingHandovers();
bool IsMainThread();
void SetMainThreadToCurrent();
// The hand-over for code that runs on a thread of its own making (not a TThread); TThread's
// Synchronize and Queue are these.
void SynchronizeWithMainThread(std::function<void()> fn);
void QueueToMainThread(std::function<void()> fn);

// The one stop procedure: terminate, signal wakeEvent (may be null), wait for the end while
// serving hand-overs, delete the thread and clear the pointer. The caller closes the event after.
void StopThread(TThread*& thread, TEvent* wakeEvent);

// A TThread running a function object; handy for small workers and tests.
class TFunctionThread : public TThread {
public:
    explicit TFunctionThread(std::function<void(TFunctionThread&)> body) : body_(std::move(body)) {}
    ~TFunctionThread() override;
    using TThread::HoldPoint;
    using TThread::PauseFor;

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(TFunctionThread&)> body_;
};
