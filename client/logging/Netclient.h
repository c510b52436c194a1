// The network client's protocol state and socket: connecting to the logging server, sending records
// (or queueing them for reconciliation while not connected), taking reads apart into records and acting
// on each. Everything runs on the main thread; what the window shows goes out through TNetEvents.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/logging/LogArchive.h"
#include "client/logging/LogHost.h"
#include "client/logging/LogPaths.h"
#include "client/logging/Netprotocol.h"
#include "client/logging/Netrecon.h"
#include "platform/core/DateTime.h"

class QTcpSocket;
class QTimer;

namespace tovra::logging {

class TLogViewFile;
class TLogList;

// What the window and the core do for the records; an empty entry does nothing.
struct TNetEvents {
    std::function<void()> Connected, Disconnected;
    std::function<void(const std::string& reason)> ConnectFailed;
    // Reads: the text of a read for the status bar, and the memo of network messages kept short.
    std::function<void(const std::string& text)> ShowReceived;
    std::function<void()> TrimNetMessages;
    // Sign-in.
    std::function<std::string()> SelectedPosition, SelectedOperatorId;
    std::function<void()> PositionStatusChanged, OperatorStatusChanged;
    // The server gave the position asked for: it is the client's from here on, before the server's
    // catch-up that follows the answer, whose QSOs are told from the own ones by it.
    std::function<void(const std::string& position)> PositionTaken;
    std::function<void(const std::vector<std::string>&)> PositionsReceived, OperatorsReceived;
    std::function<void(bool matches, const std::string& record)> ContestMatch;
    // Alive check: the server called (arm the check); a new time-out in seconds.
    std::function<void()> ServerAlive;
    std::function<void(int seconds)> ServerTimeout;
    // Team operation.
    std::function<void(const std::string& line)> AddQsoToLog;  // a team QSO line, already scored
    std::function<void()> LogListChanged;                      // the log list changed in place or was reloaded
    std::function<void(size_t at)> ItemRevised;                // a team revision changed the list's item at
    std::function<void()> RefreshScore;                        // the score displays recomputed
    std::function<bool()> RecalcOnRevision;                    // "Recalc Score On Each Log Revision"
    std::function<void()> FocusQsoEntry;
    std::function<void(const std::string& record)> UpdateBandOps, ClearBandOps, NoteReceived, Spot, Rates, Gps;
    std::function<void(bool enabled)> SetClientEnabled, SpotsEnabled;
    // Field Day files: name and record size of the bonus (true) or GOTA file; "" when the module has none.
    std::function<std::string(bool bonus, int& size)> FieldDayFile;
    std::function<void()> RequestBonusUpdate;
    // Reconciliation and archive.
    std::function<void()> ShowReconRequest, CloseReconRequest, LogsCleared, FlushLogView;
    // The operator lets the server set the computer clock.
    std::function<bool()> ClockSyncAllowed;
    // A short notice for the operator (failures that are also written to the activity log).
    std::function<void(const std::string& text)> Notice;
};

class TNetClient {
public:
    static constexpr int DefaultPort = 49201;
    static constexpr int HeldRecordQuietMs = 250;  // a cut record is completed within this time or taken whole
    static constexpr double MaxClockStepDays = 1.0;
    // A forwarded queue the server has not confirmed within this time is forwarded again.
    static constexpr int ReconAckWaitMs = 30000;

    TNetClient(ILogHost& host, TLogArchive& archive, TLogFilePaths paths, std::string mergeFile);
    ~TNetClient();
    TNetClient(const TNetClient&) = delete;
    TNetClient& operator=(const TNetClient&) = delete;

    TNetEvents Events;
    // The main log list and its file, for team QSOs, revisions and deletions (optional).
    void SetLog(TLogList* list, TLogViewFile* file) {
        list_ = list;
        file_ = file;
    }

    // ---- connection
    // Opens the connection to the configured server (a literal address); false, with the reason in
    // LastError, when the address or port is not one.
    bool Connect(const std::string& address, int port);
    void Disconnect();
    bool IsConnected() const { return connected_; }
    const std::string& LastError() const { return lastError_; }

    // ---- sending
    // Everything that must reach the server eventually: sent while connected, queued otherwise.
    void SendToServer(const std::string& text);
    // Records that only make sense now: dropped while not connected.
    void SendDirect(const std::string& record);
    void SendContest(const std::string& name) { SendDirect(";CONTEST:" + NeutralizePayload(name)); }
    void SendPosition(const std::string& letter);
    void SendCall(const std::string& id) { SendDirect(";CALL:" + NeutralizePayload(id)); }
    void SendMode(const std::string& mode) { SendDirect(";MODE:" + NeutralizePayload(mode)); }
    void SendFrequency(long long hz) { SendDirect(";FREQ:" + std::to_string(hz)); }
    void SendClientAlive();
    void SendEnableSpots(const std::string& text);
    void RequestBusyReconciliation();
    // True when nothing was sent (the caller need not wait for the server).
    bool RequestDisconnect();
    void SendClearBandOps(int band);
    void SendReleaseGps() { SendToServer(";RELEASE_GPS:"); }
    void SendStopGps();
    void SendFieldDayBonus() { SendFieldDayFile(true); }
    void SendFieldDayGota() { SendFieldDayFile(false); }

    // ---- receiving
    // What one read brought; whole records are acted on at once, a cut one when it is complete.
    void Receive(const std::string& bytes);
    // The sender has been quiet: a held record is taken as it stands.
    void FlushHeldRecord();
    // Acts on one record (the receiver's dispatch; also the replay of reconciliation revisions).
    void HandleRecord(const std::string& record);
    // While a resumed log is read back, the records that change the log (team QSOs, revisions,
    // removals, merges, archives) wait, so that the replay scores the file once and they then join it
    // as any team record does; releasing the hold acts on them in order.
    void HoldLogChanges(bool hold);
    size_t HeldLogChangeCount() const { return heldLog_.size(); }

    // ---- reconciliation and server requests
    // Forwards the queue and waits for the server's confirmation; without one it forwards again.
    void ForwardReconQueue();
    // The server confirmed the forwarded records: exactly those leave the queue, records queued since
    // stay. A confirmation with nothing forwarded empties nothing.
    void ClearReconQueue();
    bool IsAwaitingReconAck() const { return awaitingReconAck_; }
    // Records handed to the socket that the system has not taken yet.
    size_t UnsentCount() const { return unsent_.size(); }
    void SetReconAckWaitForTests(int ms);
    void RunBusyReconciliation();
    void HandleClearLogs(const std::string& record);

    // ---- state
    std::string LastSentText;
    bool BonusUpdatePending = false, GotaUpdatePending = false, ReleaseGpsPending = false;
    bool ContestMatches = true, PositionFree = true, OperatorIdFree = true;
    // How many answers to a position or operator identifier the server has given in this run.
    int PositionAnswers = 0, OperatorIdAnswers = 0;
    std::string PositionsInUse, OperatorIdsInUse;
    TDateTime LastServerData;
    int ServerTimeoutSeconds = 0;
    bool IsServerTimedOut(TDateTime localNow) const;
    // Rechecks of the selected position and operator identifier against the in-use lists.
    void UpdatePositionStatus();
    void UpdateOperatorIdStatus();

private:
    void Dispatch(TInbound kind, const std::string& record);
    void HandleInOrder(std::vector<std::string> records);
    void Write(const std::string& record, bool queueWhenLost);
    void QueueForReconciliation(const std::string& record);
    void OnConnected();
    void OnDisconnected();
    void DropUnsent();
    void OnBytesWritten(long long bytes);
    void Reportable(const std::string& what, const std::string& detail);
    void HandleTeamQso(const std::string& record);
    // The team log's highest id of this position's letter (the letter alone: none): its next QSOs are
    // numbered above it, so a fresh copy or a position that started its numbers again gives no id
    // twice; the QSOs of the letter the team log lacks are offered to it.
    void TakeTeamQsoIdNumber(const std::string& record);
    void HandleTeamChange(const std::string& record, bool remove);
    void SaveFieldDayFile(const std::string& record, bool bonus);
    void SendFieldDayFile(bool bonus);
    void SynchronizeClock(const std::string& record);
    void SaveServerReconRecord(const std::string& record);
    void MergeAndReload(const std::vector<TSortQso>& qsos);
    void ReloadLogList();
    std::string Position() const;
    std::string OperatorId() const;
    // The positions sent and not yet answered, oldest first: the server answers each in turn.
    std::deque<std::string> askedPositions_;
    std::string takenPosition_;  // the position the server gave this connection last
    // The list's item with this id (the first one), or -1; kept up to date as the list grows, rebuilt
    // when it shrank or was reloaded, so a team record costs the same with 100 or 20,000 QSOs.
    long FindListId(const std::string& id);

    ILogHost& host_;
    TLogArchive& archive_;
    TLogFilePaths paths_;
    std::string mergeFile_;
    TLogList* list_ = nullptr;
    TLogViewFile* file_ = nullptr;
    std::unordered_map<std::string, size_t> idIndex_;
    size_t indexed_ = 0;
    std::string lastIndexedId_;
    std::unique_ptr<QTcpSocket> socket_;
    std::unique_ptr<QTimer> quiet_;
    std::unique_ptr<QTimer> reconAck_;
    std::vector<std::string> forwardedRecon_;
    bool awaitingReconAck_ = false;
    TRecordAssembler assembler_;
    bool connected_ = false;
    std::string lastError_;
    // Records handed to the socket and not yet taken by the system, with whether they may be queued.
    struct TUnsent {
        std::string Record;
        long long Remaining;
        bool Queue;
    };
    std::deque<TUnsent> unsent_;
    // A QSO record (logged, revised, removed) is in the reconciliation queue file before it is sent,
    // and leaves it when the server echoes it: the echo says the team log took it. A kill or a lost
    // connection at any moment between leaves it in the queue for the next sign-in; the server takes
    // a record it holds already only once. sentPending_: the records (without their ";") sent on
    // this connection and not echoed yet, the newest MaxUnechoed of them; echoed_: those echoed since
    // the queue file was last rewritten without them.
    static constexpr size_t MaxUnechoed = 1000;
    std::deque<std::string> sentPending_;
    std::vector<std::string> echoed_;
    void TakeEchoedOutOfQueue();
    // A record the server's note says it refused (another position's id, another QSO under the id,
    // not a whole QSO) leaves the queue for the missed server messages: forwarded again, it would be
    // refused again and keep the queue from being confirmed.
    void TakeRefusedOutOfQueue(const std::string& note);
    // Whether a record of this position's letter that is no echo changes the log: the team log's
    // record of a QSO this computer does not hold (a replacement computer, a position taken over),
    // unless a record of the same id still waits in the queue (this position's own change is newer).
    bool TakesOwnLetterRecord(const std::string& record);
    // The server's highest id of this position's letter: every QSO of the letter in the log above it
    // is offered again (sent as logged), once per connection.
    void OfferMissingOwnQsos(long long highest);
    // A position taken instead of another numbers its QSOs after this log's highest id of its letter
    // (the server's highest id of the letter may raise it): the other letter's numbers do not go on.
    void NumberForPosition(const std::string& position);
    std::vector<std::string> offered_;
    static bool IsQsoRecordKind(TInbound kind) {
        return kind == TInbound::LogQso || kind == TInbound::RevQso || kind == TInbound::RmvQso;
    }
    // Records of a read wait here while an earlier one is still being acted on (a modal message lets
    // the next read in), so every record is handled whole and in order.
    std::deque<std::string> pending_;
    bool dispatching_ = false;
    bool holdLog_ = false;
    std::vector<std::string> heldLog_;
};

}  // namespace tovra::logging
