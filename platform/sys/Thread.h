// Worker threads and the hand-over of calls to the main thread. A thread never frees itself:
// its owner stops it with StopThread, which keeps serving hand-overs while it waits, so a
// thread caught in Synchronize can always finish. Every worker can be seen from outside with
// whether it rests (WorkerThreads), so that a watcher can wait for what a step set going.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class TEvent;

// A worker seen from outside: its kernel thread id, its name and whether it rests now.
struct TWorkerState {
    int Tid = 0;
    std::string Name;
    bool AtRest = false;
};

// A worker thread as the list of workers knows it. A TThread has one of its own; a long-lived
// thread of the program's own making that is no TThread holds one and enters it as it begins.
class TWorkerNote {
public:
    TWorkerNote() = default;
    ~TWorkerNote();
    TWorkerNote(const TWorkerNote&) = delete;
    TWorkerNote& operator=(const TWorkerNote&) = delete;

    // On the worker thread: the list learns its thread id under `name` until Leave (or the note goes).
    void Enter(std::string name);
    void Leave();
    // True while the worker waits between two passes with nothing handed to it. The worker sets
    // it in its wait, under the lock that guards its work; whoever hands it work clears it under
    // that lock, so that the list never shows a worker at rest with work waiting for it.
    void SetAtRest(bool atRest) { atRest_.store(atRest); }

private:
    friend class TThread;
    friend std::vector<TWorkerState> WorkerThreads();
    int tid_ = 0;
    std::string name_;
    std::atomic<bool> atRest_{false};
    // The event whose signal ends the rest (-1: none); a signalled one means the worker is woken.
    std::atomic<int> restFd_{-1};
    bool entered_ = false;  // guarded by the hand-over registry's lock
};

// Every TThread whose Execute runs now and every thread that entered a TWorkerNote.
std::vector<TWorkerState> WorkerThreads();
// Whether a hand-over to the main thread waits to be served.
bool HandoversPending();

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
    // The waits of a long-lived loop between two passes, where the thread rests (see WorkerThreads):
    // RestOn is event.Wait(timeoutMs) and RestFor is PauseFor(ms). A thread that only waits out a
    // delay before its work uses PauseFor: it does not rest, it is busy.
    bool RestOn(TEvent& event, int timeoutMs);
    bool RestFor(int ms);

    // For destructors of derived classes: terminate, drop every hold and wait for the end, so that
    // Execute never runs on a half-destroyed object.
    void StopAndWait();

private:
    void Run();
    // Marks the thread at rest (woken by a signal of the event fd, if one is given) or busy; under
    // the registry's lock.
    void SetRestLocked(bool atRest, int fd = -1);

    std::thread thread_;
    TWorkerNote note_;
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
    using TThread::RestFor;
    using TThread::RestOn;

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(TFunctionThread&)> body_;
};
