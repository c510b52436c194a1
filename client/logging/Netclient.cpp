// The network client: connection, sending and queueing, the receiver and the action of every record.
#include "client/logging/Netclient.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "client/logging/LogText.h"
#include "client/logging/LogViewFile.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Netrecon.h"
#include "client/logging/Revision.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace tovra::logging {

namespace {

// Holds the TCP conversation with the logging server and turns received records into log changes,
// queue changes and calls of the window's Events. Incoming bytes pass the assembler, the pending_
// list, the filters of HandleRecord and the switch in Dispatch. Outgoing QSO records go into the
// reconciliation queue file before the socket, and leave it on their echo, an acknowledged
// forwarding or a refusal. The list, its file and the host's score must stay in step, so the
// handlers keep a fixed order of writing, recalculating and reloading. Events may be unset, and
// such a call does nothing.
template <typename F, typename... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

// "192.168.001.010" as the address it names; "" for anything that is not four numbers of 0..255.
std::string LiteralIPv4(const std::string& text) {
    const std::vector<std::string> parts = SplitWords(Trim(text), ".");
    // Both tests are needed: the dots are counted in the text itself, so one dot too many refuses
    // it even if the split passes over an empty piece.
    if (parts.size() != 4 || std::count(text.begin(), text.end(), '.') != 3) return {};
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return {};
        const int value = std::atoi(part.c_str());
        if (value > 255) return {};
        out += (out.empty() ? "" : ".") + std::to_string(value);
    }
    return out == "0.0.0.0" ? std::string() : out;
}

// The fields of "POSITIONS:" or "OPERATORS:" after the keyword.
std::vector<std::string> ListFields(const std::string& record) {
    // Without a colon, npos + 1 wraps round to 0 and the whole text is split.
    const size_t colon = record.find(':');
    std::vector<std::string> fields;
    for (const std::string& f : SplitWords(std::string_view(record).substr(colon + 1), ":,")) {
        const std::string value = Trim(f);
        if (!value.empty()) fields.push_back(value);
    }
    return fields;
}

// The UTC time of a daytime-service text ("JJJJJ YY-MM-DD HH:MM:SS ..."); false when it is not one.
bool DaytimeTextUtc(const std::string& text, TDateTime& utc) {
    // The first word is not looked at. "JJJJJ 24-03-09 18:05:07" gives 9 March 2024, 18:05:07, as
    // the two-digit year counts from 2000; a month, day or hour out of range fails in the encoding
    // and leaves utc untouched.
    const std::vector<std::string> words = SplitWords(text, " ");
    if (words.size() < 3) return false;
    const std::vector<std::string> d = SplitWords(words[1], "-"), t = SplitWords(words[2], ":");
    if (d.size() != 3 || t.size() != 3) return false;
    TDateTime date, time;
    if (!TryEncodeDate(2000 + std::atoi(d[0].c_str()), std::atoi(d[1].c_str()), std::atoi(d[2].c_str()), date) ||
        !TryEncodeTime(std::atoi(t[0].c_str()), std::atoi(t[1].c_str()), std::atoi(t[2].c_str()), 0, time))
        return false;
    utc = CombineDateTime(date, time);
    return true;
}

// The queue file's reconciliation lines, each of `gone` taking one of them out: gone names whole lines
// (as forwarded), or with byRecord the records they keep (as echoed).
std::vector<std::string> QueueLinesWithout(const std::vector<std::string>& lines, const std::vector<std::string>& gone,
                                           bool byRecord) {
    // A count per text, not a set: if gone names a line twice and the file holds it three times,
    // the first two go and the third stays.
    std::unordered_map<std::string, int> left;
    for (const std::string& g : gone) ++left[g];
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        // Lines without the queue's mark are left out of the result too, so a rewrite from it does
        // not carry them on.
        if (line.find(";RECON:") == std::string::npos) continue;
        // By whole line, the file's line is cut to kReconLineLength before it is looked up, so the
        // texts in gone must be no longer than that to match.
        const auto it = left.find(byRecord ? RecordOfQueueLine(line) : Cut(line, kReconLineLength));
        if (it != left.end() && it->second > 0) {
            --it->second;
            continue;
        }
        kept.push_back(line);
    }
    return kept;
}

}  // namespace

// The timers and the socket report to lambdas that hold this pointer, so the client must stay
// where it was made; it owns all three objects.
TNetClient::TNetClient(ILogHost& host, TLogArchive& archive, TLogFilePaths paths, std::string mergeFile)
    : host_(host), archive_(archive), paths_(std::move(paths)), mergeFile_(std::move(mergeFile)),
      socket_(std::make_unique<QTcpSocket>()), quiet_(std::make_unique<QTimer>()) {
    // Receive starts this timer again with each read that leaves a partial record held, so it
    // fires only once the server has been quiet for the whole interval.
    quiet_->setSingleShot(true);
    quiet_->setInterval(HeldRecordQuietMs);
    QObject::connect(quiet_.get(), &QTimer::timeout, quiet_.get(), [this] { FlushHeldRecord(); });
    reconAck_ = std::make_unique<QTimer>();
    reconAck_->setSingleShot(true);
    reconAck_->setInterval(ReconAckWaitMs);
    QObject::connect(reconAck_.get(), &QTimer::timeout, reconAck_.get(), [this] {
        // An acknowledgement clears the flag and stops the timer. Otherwise the queue is forwarded
        // again, which starts the timer anew as long as the connection stands.
        if (!awaitingReconAck_) return;
        host_.WriteActivityLog("NO ACK_RECON_MSGS FROM THE SERVER: THE QUEUE IS FORWARDED AGAIN");
        ForwardReconQueue();
    });
    QTcpSocket* s = socket_.get();
    QObject::connect(s, &QTcpSocket::connected, s, [this] { OnConnected(); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [this] { OnDisconnected(); });
    QObject::connect(s, &QTcpSocket::bytesWritten, s, [this](qint64 n) { OnBytesWritten(n); });
    QObject::connect(s, &QTcpSocket::readyRead, s, [this] {
        const QByteArray bytes = socket_->readAll();
        Receive(bytes.toStdString());
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, s, [this](QAbstractSocket::SocketError) {
        const std::string reason = socket_->errorString().toStdString();
        host_.WriteActivityLog("NETWORK SOCKET ERROR: " + reason);
        // The state before the error picks the event: a lost connection reports Disconnected, a
        // failed attempt reports ConnectFailed with the reason.
        const bool wasConnected = connected_;
        DropUnsent();
        socket_->abort();
        connected_ = false;
        if (wasConnected) Call(Events.Disconnected);
        if (!wasConnected) Call(Events.ConnectFailed, reason);
    });
}

TNetClient::~TNetClient() {
    // The socket goes with the client; no event of it may reach a half-destroyed client.
    socket_->disconnect();
    // The call above is QObject's disconnect, which cuts the signals and not the link, so this
    // abort no longer runs OnDisconnected.
    socket_->abort();
}

// ---- connection

bool TNetClient::Connect(const std::string& address, int port) {
    // True says only that the attempt has begun; the result comes later through OnConnected or the
    // socket's error handler. A refusal leaves the present connection alone, because the checks
    // come before the abort.
    lastError_.clear();
    const std::string literal = LiteralIPv4(address);
    // The address is checked first and its message wins when both are wrong. The port range
    // matters because of the later cast to 16 bits, which would turn 65536 into 0.
    if (literal.empty()) lastError_ = "Not a server IP address: " + address;
    else if (port <= 0 || port > 65535) lastError_ = "Not a server port: " + std::to_string(port);
    if (!lastError_.empty()) {
        host_.WriteActivityLog("NETWORK CONNECT REFUSED: " + lastError_);
        return false;
    }
    DropUnsent();
    socket_->abort();
    // Half a record of the old connection must not be joined to the first bytes of the new one.
    assembler_.Clear();
    host_.WriteActivityLog("CONNECTING TO SERVER " + literal + ":" + std::to_string(port));
    socket_->connectToHost(QHostAddress(QString::fromStdString(literal)), static_cast<quint16>(port));
    return true;
}

void TNetClient::OnConnected() {
    // Set first, since SendDirect drops what it is given while this is false.
    connected_ = true;
    // Answers are matched to questions by their order, so a question left from the last connection
    // would take the first answer of this one. Clearing offered_ below lets a QSO be offered once
    // again on each connection.
    askedPositions_.clear();
    takenPosition_.clear();
    offered_.clear();
    // The contest name goes out before the Connected event, so whatever its handler sends comes
    // after it.
    SendDirect(";CLIENT:" + NeutralizePayload(host_.ContestName()));
    Call(Events.Connected);
}

void TNetClient::Disconnect() {
    // A socket still connecting counts as well, so giving up an attempt also raises the event.
    const bool was = connected_ || socket_->state() != QAbstractSocket::UnconnectedState;
    // Cleared before the socket closes: OnDisconnected then returns after its clean-up, and the
    // event is raised here instead of there.
    connected_ = false;
    // A closing socket still delivers what it has taken; an abort would throw it away, and the
    // server's side would lose the records it had not read yet.
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        // unsent_ is kept while the socket drains; OnBytesWritten shortens it, and OnDisconnected
        // queues what is left of it.
        socket_->disconnectFromHost();
    } else {
        DropUnsent();
        socket_->abort();
    }
    if (was) Call(Events.Disconnected);
}

void TNetClient::DropUnsent() {
    // What the system never took goes to the reconciliation queue rather than being lost. The QSO
    // records are there already, since they went in before they were sent.
    for (const TUnsent& u : unsent_)
        if (u.Queue) QueueForReconciliation(u.Record);
    unsent_.clear();
    // No echo can arrive for a record of the lost connection. Its line is still in the queue file,
    // which the next forwarding sends.
    sentPending_.clear();
}

// The clean-up runs for a close from either side; the log line and the event are for a close this
// client did not ask for.
void TNetClient::OnDisconnected() {
    DropUnsent();
    if (!connected_) return;
    host_.WriteActivityLog("SERVER CLOSED THE CONNECTION");
    connected_ = false;
    Call(Events.Disconnected);
}

// The count covers bytes, not records. With records of 30 and 50 bytes waiting, a report of 40
// removes the first and leaves 40 of the second, which still counts as unsent and would be queued
// whole.
void TNetClient::OnBytesWritten(long long bytes) {
    while (bytes > 0 && !unsent_.empty()) {
        TUnsent& front = unsent_.front();
        const long long taken = std::min(bytes, front.Remaining);
        front.Remaining -= taken;
        bytes -= taken;
        if (front.Remaining == 0) unsent_.pop_front();
    }
}

// ---- sending

void TNetClient::Write(const std::string& record, bool queueWhenLost) {
    // The socket buffers the bytes, so a full count means accepted, not sent; the record therefore
    // waits in unsent_ until OnBytesWritten has accounted for it.
    const qint64 written = socket_->write(record.data(), static_cast<qint64>(record.size()));
    if (written != static_cast<qint64>(record.size())) {
        host_.WriteActivityLog("NETWORK WRITE FAILED: " + Cut(record, 60));
        if (queueWhenLost) QueueForReconciliation(record);
        return;
    }
    unsent_.push_back({record, written, queueWhenLost});
}

// For records that mean something only on the present connection, such as the sign-in or a
// position question: offline they are dropped, not queued.
void TNetClient::SendDirect(const std::string& record) {
    if (!connected_) return;
    Write(OutboundRecord(record), false);
}

void TNetClient::SendToServer(const std::string& text) {
    LastSentText = Cut(text, kReconLineLength);
    const std::string record = OutboundRecord(text);
    // Offline, every kind of record goes into the queue file, which is why several callers test
    // connected_ themselves before they come here.
    if (!connected_) {
        QueueForReconciliation(record);
        return;
    }
    // A QSO record is kept for the server before it leaves: whatever happens next (a kill, a lost
    // connection, a record the system never takes), the next sign-in forwards it until its echo.
    const bool qso = IsQsoRecordKind(ClassifyRecord(std::string_view(record).substr(1)));
    if (qso) {
        QueueForReconciliation(record);
        // Kept without the leading ";", the form in which HandleRecord compares the echo with it.
        sentPending_.push_back(record.substr(1));
        // The list is bounded and the oldest entry gives way. An echo of that one is then treated
        // like any team record, and its queue line waits for the forwarding's acknowledgement.
        if (sentPending_.size() > MaxUnechoed) sentPending_.pop_front();
    }
    // A QSO record is already in the queue file, so a failed write must not add it a second time;
    // other records are queued only on such a loss.
    Write(record, !qso);
    if (BonusUpdatePending) SendFieldDayBonus();
    if (GotaUpdatePending) SendFieldDayGota();
}

// The line is stamped with local time. A failure reaches the operator as well as the activity log,
// since this file is what carries the record over to the next sign-in.
void TNetClient::QueueForReconciliation(const std::string& record) {
    if (!archive_.AppendServerReconQueue(ReconQueueLine(NowLocal(), record)))
        Reportable("The record could not be kept for the server", Cut(record, 60));
}

void TNetClient::SendPosition(const std::string& letter) {
    const std::string position = NeutralizePayload(Trim(letter)).substr(0, 1);
    if (!connected_) return;
    // The question is noted before it is sent, because the answer is paired with the oldest one
    // noted. An empty letter keeps its place here too, so the later answers stay paired; Dispatch
    // then takes no position from it.
    askedPositions_.push_back(position);
    SendDirect(";POSITION:" + position);
}

// Runs on each sign of life from the server, so updates left pending go out here even when no
// other record is sent.
void TNetClient::SendClientAlive() {
    if (!connected_) return;
    SendDirect(";CLIENT_ALIVE:");
    if (BonusUpdatePending) SendFieldDayBonus();
    if (GotaUpdatePending) SendFieldDayGota();
    if (ReleaseGpsPending) {
        // Cleared before the send, so that one request gives one release.
        ReleaseGpsPending = false;
        SendReleaseGps();
    }
}

void TNetClient::SendEnableSpots(const std::string& text) {
    // Sent only while connected: offline, SendToServer would queue the request and forward it at a
    // later sign-in.
    if (connected_) SendToServer(";ENABLE_SPOTS:" + text);
}

void TNetClient::RequestBusyReconciliation() {
    if (connected_) SendToServer(";REQ_BUSY_RECON:");
}

// True tells the caller that there is no connection to wait for; false means the request went out
// and the connection still stands.
bool TNetClient::RequestDisconnect() {
    if (!connected_) return true;
    SendToServer(";REQ_DISCONNECT:");
    return false;
}

void TNetClient::SendClearBandOps(int band) {
    if (connected_ && band > 0) SendToServer(";CLEAR_BANDOPS:" + std::to_string(band));
}

// A stop takes the place of a release still waiting. Unlike the requests above it has no
// connection test, so offline it goes into the queue.
void TNetClient::SendStopGps() {
    ReleaseGpsPending = false;
    SendToServer(";STOP_GPS:");
}

// The pending flag is cleared first because SendToServer, called at the end, looks at both flags
// again and would start the same update over.
void TNetClient::SendFieldDayFile(bool bonus) {
    (bonus ? BonusUpdatePending : GotaUpdatePending) = false;
    int size = 0;
    const std::string file = Events.FieldDayFile ? Events.FieldDayFile(bonus, size) : std::string();
    // Without a file name nothing is sent, and the flag stays cleared.
    if (file.empty()) return;
    std::vector<std::string> lines;
    ReadLines(file, lines);
    // Only whole lines go: a receiver takes a record only when its last line is complete.
    const size_t limit = static_cast<size_t>(std::max(0, size)) + 8;
    // The keyword counts against the limit. With a size of 100 the limit is 108 characters:
    // ";FDGOTA:" takes 8 and leaves 100 for the lines, ";FDBONUS:" takes 9 and leaves 99. Each
    // line's "$" counts too.
    std::string record = bonus ? ";FDBONUS:" : ";FDGOTA:";
    for (const std::string& line : lines) {
        const std::string part = NeutralizePayload(line) + "$";
        if (record.size() + part.size() > limit) {
            host_.WriteActivityLog("FIELD DAY UPDATE CUT TO ITS WHOLE LINES: " + file);
            break;
        }
        record += part;
    }
    SendToServer(record);
    Call(Events.ShowReceived, FormatDateTime("dd-mmm-yyyy hh:nn", NowLocal()) +
                                  (bonus ? " FDBonusUpdate sent" : " FDGotaUpdate sent"));
}

// ---- receiving

void TNetClient::Receive(const std::string& bytes) {
    // Any bytes count as a sign of life, even half a record; IsServerTimedOut measures from here.
    LastServerData = NowLocal();
    Call(Events.TrimNetMessages);
    Call(Events.ShowReceived, Trim(bytes));
    std::vector<std::string> records;
    // Yields the records that are complete by now; the rest stays in the assembler for the next
    // read.
    assembler_.Feed(bytes, records);
    if (const int refused = assembler_.TakeRefusedCount(); refused > 0)
        host_.WriteActivityLog("SERVER RECORD LONGER THAN " + std::to_string(TRecordAssembler::MaxRecord) +
                               " CHARACTERS REFUSED: " + std::to_string(refused));
    // start() on a running timer begins its interval again, so a record that arrives in pieces is
    // not flushed between them.
    if (assembler_.HasHeld()) quiet_->start();
    else quiet_->stop();
    HandleInOrder(std::move(records));
}

// Takes a record whose end was not recognised as complete after the quiet interval, and hands it
// on like the others.
void TNetClient::FlushHeldRecord() {
    std::string record = assembler_.TakeHeld();
    if (!record.empty()) HandleInOrder({std::move(record)});
}

void TNetClient::HandleInOrder(std::vector<std::string> records) {
    for (std::string& r : records) pending_.push_back(std::move(r));
    // A handler may lead back here, for example through HoldLogChanges. The inner call only adds
    // its records and returns; the outer loop takes them in turn, so no handler runs in the middle
    // of another.
    if (dispatching_) return;
    dispatching_ = true;
    while (!pending_.empty()) {
        // Moved out before the pop, as the handler may add to pending_ while it still uses the
        // record.
        const std::string record = std::move(pending_.front());
        pending_.pop_front();
        HandleRecord(record);
    }
    dispatching_ = false;
    // The echoes of one read take their records out of the queue file in one rewrite.
    if (!echoed_.empty()) TakeEchoedOutOfQueue();
}

void TNetClient::HoldLogChanges(bool hold) {
    holdLog_ = hold;
    if (hold) return;
    // Emptied before the replay: if a hold is set again meanwhile, the records are collected
    // afresh in heldLog_ and not lost with the old list.
    std::vector<std::string> held = std::move(heldLog_);
    heldLog_.clear();
    HandleInOrder(std::move(held));
}

void TNetClient::HandleRecord(const std::string& record) {
    const TInbound kind = ClassifyRecord(record);
    // The activity log gets the first 80 characters; nothing else is told of an unknown record.
    if (kind == TInbound::Unknown) {
        host_.WriteActivityLog("UNKNOWN SERVER RECORD DROPPED: " + Cut(record, 80));
        return;
    }
    // The server's echo of a record this connection sent (also one of a letter it has left since): the
    // team log has it, and the queue lets it go.
    if (IsQsoRecordKind(kind) && !sentPending_.empty()) {
        // The text must match exactly, and one echo settles one entry, so two equal records wait
        // for two echoes.
        const auto echoed = std::find(sentPending_.begin(), sentPending_.end(), record);
        if (echoed != sentPending_.end()) {
            sentPending_.erase(echoed);
            echoed_.push_back(record);
            return;
        }
    }
    // The server's highest own id waits too: the resume's replay sets the numbers first, and the QSOs
    // offered to the server are the log's as the resume read it back.
    if (holdLog_ && (kind == TInbound::LogQso || kind == TInbound::RevQso || kind == TInbound::RmvQso ||
                     kind == TInbound::ClrLogs || kind == TInbound::AckBusyRecon || kind == TInbound::LoadReconMsgs ||
                     kind == TInbound::LastOwnQsoId)) {
        // Echoes were sorted out above, so they are settled even during a hold. What waits here
        // keeps its order of arrival and passes through this method again when the hold ends.
        heldLog_.push_back(record);
        return;
    }
    // A failing handler must not take the connection or the next records with it.
    try {
        Dispatch(kind, record);
    } catch (const std::exception& e) {
        Reportable("A server record could not be handled", Cut(record, 40) + ": " + e.what());
    } catch (...) {
        Reportable("A server record could not be handled", Cut(record, 40));
    }
}

void TNetClient::Reportable(const std::string& what, const std::string& detail) {
    host_.WriteActivityLog("NETWORK: " + what + ": " + detail);
    Call(Events.Notice, what + ": " + detail);
}

void TNetClient::Dispatch(TInbound kind, const std::string& record) {
    switch (kind) {
    case TInbound::LogQso: HandleTeamQso(record); break;
    case TInbound::RevQso: HandleTeamChange(record, false); break;
    case TInbound::RmvQso: HandleTeamChange(record, true); break;
    case TInbound::SaveReconMsg: SaveServerReconRecord(record); break;
    case TInbound::LoadReconMsgs: Call(Events.ShowReconRequest); break;
    case TInbound::AckBusyRecon: RunBusyReconciliation(); break;
    case TInbound::AckReconMsgs: ClearReconQueue(); break;
    case TInbound::ClrLogs: HandleClearLogs(record); break;
    case TInbound::LastQsoId: {
        std::string answer;
        // An answer goes out only when the archive could form one from the record.
        if (archive_.FormatLastQsoIdMessage(record, answer)) SendToServer(answer);
        break;
    }
    case TInbound::SendReconMsgs: ForwardReconQueue(); break;
    case TInbound::LastOwnQsoId: TakeTeamQsoIdNumber(record); break;
    case TInbound::SubmitScore: SendToServer(archive_.FormatScoreMessage(59)); break;
    case TInbound::FdBonus: SaveFieldDayFile(record, true); break;
    case TInbound::FdGota: SaveFieldDayFile(record, false); break;
    case TInbound::DisableClients: Call(Events.SetClientEnabled, false); break;
    case TInbound::EnableClients: Call(Events.SetClientEnabled, true); break;
    // The server's order closes the link the same way as the operator's own disconnect, so records
    // already accepted are still delivered.
    case TInbound::DisconnectClients: Disconnect(); break;
    case TInbound::SrvrAlive:
        Call(Events.ServerAlive);
        SendClientAlive();
        break;
    case TInbound::UpdateBandOps: Call(Events.UpdateBandOps, record); break;
    case TInbound::ClearBandOps: Call(Events.ClearBandOps, record); break;
    case TInbound::ContestMismatch:
    case TInbound::ContestMatch:
        ContestMatches = kind == TInbound::ContestMatch;
        Call(Events.ContestMatch, ContestMatches, record);
        break;
    case TInbound::SynchTime: SynchronizeClock(record); break;
    case TInbound::NetTimeout: {
        int seconds = 0;
        // A record without a number leaves the present timeout in force.
        if (!ParseTimeoutSeconds(record, seconds)) {
            host_.WriteActivityLog("NET_TIMEOUT WITHOUT A NUMBER IGNORED: " + Cut(record, 40));
            break;
        }
        ServerTimeoutSeconds = seconds;
        Call(Events.ServerTimeout, seconds);
        break;
    }
    case TInbound::SendNote:
        // The queue is put right before the note is shown, so a handler that looks at the queue
        // sees it without the refused record.
        TakeRefusedOutOfQueue(record);
        Call(Events.NoteReceived, record);
        break;
    case TInbound::PositionFree:
    case TInbound::PositionBusy:
        PositionFree = kind == TInbound::PositionFree;
        ++PositionAnswers;
        // An answer without an open question still updates PositionFree and the count, but takes
        // no position.
        if (!askedPositions_.empty()) {
            const std::string asked = askedPositions_.front();
            askedPositions_.pop_front();
            if (PositionFree && !asked.empty()) {
                // The operator may have closed the dialog on the new position before the answer came.
                const std::string before = takenPosition_.empty() ? host_.OperatorPosition() : takenPosition_;
                takenPosition_ = asked;
                Call(Events.PositionTaken, asked);
                // A second "free" for the letter already held must not set the numbering again;
                // only a change of letter does.
                if (!SameText(asked, before)) NumberForPosition(asked);
            }
        }
        Call(Events.PositionStatusChanged);
        break;
    case TInbound::PosInUse:
        // The text is kept from the colon on, the colon included, and cut to 26 characters.
        PositionsInUse = Cut(record.substr(record.find(':')), 26);
        UpdatePositionStatus();
        break;
    case TInbound::SubmitPosition:
        // Only a client without a free position asks again, so a position already granted is not
        // requested twice.
        if (!PositionFree) SendPosition(Position());
        break;
    case TInbound::CallFree:
    case TInbound::CallBusy:
        OperatorIdFree = kind == TInbound::CallFree;
        ++OperatorIdAnswers;
        Call(Events.OperatorStatusChanged);
        break;
    case TInbound::OpIdsInUse:
        OperatorIdsInUse = Cut(record.substr(record.find(':')), 199);
        UpdateOperatorIdStatus();
        break;
    case TInbound::SubmitCall:
        if (!OperatorIdFree) SendCall(OperatorId());
        break;
    case TInbound::Operators: Call(Events.OperatorsReceived, ListFields(record)); break;
    case TInbound::Positions: {
        std::vector<std::string> positions = ListFields(record);
        // unique removes neighbours only, so the sort must ignore case just as the comparison
        // does. "B", "A", "b" becomes A and one of the two spellings of B.
        std::sort(positions.begin(), positions.end(),
                  [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
        positions.erase(std::unique(positions.begin(), positions.end(),
                                    [](const std::string& a, const std::string& b) { return SameText(a, b); }),
                        positions.end());
        Call(Events.PositionsReceived, positions);
        break;
    }
    case TInbound::SpotsEnabled: Call(Events.SpotsEnabled, true); break;
    case TInbound::SpotsDisabled: Call(Events.SpotsEnabled, false); break;
    case TInbound::Spot: Call(Events.Spot, record); break;
    case TInbound::Rates: Call(Events.Rates, record); break;
    case TInbound::Gps: Call(Events.Gps, record); break;
    case TInbound::Unknown: break;
    }
}

// The position chosen in the window goes before the host's when the window supplies one. The
// operator id has no such second source and is then empty.
std::string TNetClient::Position() const {
    return Events.SelectedPosition ? Events.SelectedPosition() : host_.OperatorPosition();
}
std::string TNetClient::OperatorId() const {
    return Events.SelectedOperatorId ? Events.SelectedOperatorId() : std::string();
}

// Works out the answer from the last list of used positions instead of asking the server. With no
// position chosen the flag stays as it was.
void TNetClient::UpdatePositionStatus() {
    const std::string position = Position();
    if (position.empty()) return;
    PositionFree = !InUseListHas(PositionsInUse, position);
    Call(Events.PositionStatusChanged);
}

void TNetClient::UpdateOperatorIdStatus() {
    const std::string id = OperatorId();
    if (id.empty()) return;
    OperatorIdFree = !InUseListHas(OperatorIdsInUse, id);
    Call(Events.OperatorStatusChanged);
}

bool TNetClient::IsServerTimedOut(TDateTime localNow) const {
    // TDateTime counts days, so the difference is turned into seconds. With a timeout of 60,
    // silence of exactly 60 seconds is still in time and 61 is not.
    return (localNow.Val - LastServerData.Val) * SecondsPerDay > ServerTimeoutSeconds;
}

// ---- team records

void TNetClient::TakeTeamQsoIdNumber(const std::string& record) {
    // The record carries the highest id the team log has of this position. For position A with the
    // next number at 10, "12A" raises it to 13; with the next number at 20 it stays, since
    // numbering here only goes up.
    const std::string position = host_.OperatorPosition();
    const std::string id = Trim(record.substr(record.find(':') + 1));
    if (position.empty()) return;
    // The letter alone: the team log holds none of this position's QSOs.
    const long long number = SameText(id, position) ? 0 : OwnIdNumber(id, position[0]);
    // A negative number is no id of this letter. The upper bound keeps number + 1 within an int.
    if (number < 0 || number >= 2147483647) return;
    if (number + 1 > host_.NextQsoIdNumber()) {
        host_.WriteActivityLog("QSO IDS GO ON ABOVE THE TEAM LOG'S " + std::to_string(number) + position);
        host_.SetQsoIdNumber(static_cast<int>(number + 1));
    }
    OfferMissingOwnQsos(number);
}

// Each letter has its own numbering, so unlike the method above this one may also set a lower
// number. A log without QSOs of the letter starts at 1.
void TNetClient::NumberForPosition(const std::string& position) {
    if (list_ == nullptr || position.empty()) return;
    const char letter = position[0];
    long long highest = 0;
    for (const TLogItem& item : list_->Items) highest = std::max(highest, OwnIdNumber(item.Id(), letter));
    // A removed QSO's id stays spent.
    std::vector<std::string> revisions;
    // Removed QSOs are no longer in the list and are found here only. An unreadable revision log
    // leaves the highest number of the list.
    if (!paths_.RevisionLog.empty() && ReadLines(paths_.RevisionLog, revisions))
        for (const std::string& line : revisions)
            if (line.rfind("RMV_QSO:", 0) == 0 || line.rfind("REV_QSO:", 0) == 0)
                highest = std::max(highest, OwnIdNumber(QsoIdOfLine(line), letter));
    if (highest >= 2147483647) return;
    host_.WriteActivityLog("QSO IDS OF POSITION " + position + " GO ON AT " + std::to_string(highest + 1));
    host_.SetQsoIdNumber(static_cast<int>(highest + 1));
}

// Sends the QSOs numbered above the team log's highest; with highest at 12, 13A and 14A are
// offered and 12A is not. The host's position must not be empty, which the caller has checked.
void TNetClient::OfferMissingOwnQsos(long long highest) {
    if (list_ == nullptr || !connected_) return;
    const std::string position = host_.OperatorPosition();
    // What the queue holds goes with its forwarding; it is not offered twice.
    std::vector<std::string> queued;
    for (const std::string& line : ReconQueueRecords(paths_.MsgForSvrReconLog))
        queued.push_back(UpperCase(TeamRecordId(RecordOfQueueLine(line))));
    std::vector<std::string> lines;
    for (const TLogItem& item : list_->Items) {
        const std::string id = UpperCase(item.Id());
        if (OwnIdNumber(id, position[0]) <= highest || !IsOwnQsoRecord("LOG_QSO:" + id, position)) continue;
        if (std::find(offered_.begin(), offered_.end(), id) != offered_.end()) continue;
        // Noted even when the queue holds the QSO, so a later record on this connection does not
        // offer it a second time.
        offered_.push_back(id);
        if (std::find(queued.begin(), queued.end(), id) != queued.end()) continue;
        lines.push_back(TLogList::QsoLine(item));
    }
    if (lines.empty()) return;
    host_.WriteActivityLog("QSOS THE TEAM LOG LACKS OFFERED AGAIN: " + std::to_string(lines.size()));
    // Sent after the list has been gone through, since sending also writes to the queue file that
    // was read above.
    for (const std::string& line : lines) SendToServer(";LOG_" + line);
}

// Decides whether a record with this position's own letter, coming from the server, may change the
// log: not while a newer local record for the same QSO is still waiting.
bool TNetClient::TakesOwnLetterRecord(const std::string& record) {
    const std::string id = TeamRecordId(record);
    if (id.empty()) return false;
    // The queue's records not yet echoed are this position's newest word on their QSOs.
    std::vector<std::string> echoed = echoed_;
    for (const std::string& line : ReconQueueRecords(paths_.MsgForSvrReconLog)) {
        const std::string queued = RecordOfQueueLine(line);
        if (const auto e = std::find(echoed.begin(), echoed.end(), queued); e != echoed.end()) {
            echoed.erase(e);
            continue;
        }
        // A line left after that is unconfirmed; if it concerns the same QSO, the server's version
        // is older and is refused.
        if (IsQsoRecordKind(ClassifyRecord(queued)) && SameText(TeamRecordId(queued), id)) return false;
    }
    return true;
}

void TNetClient::HandleTeamQso(const std::string& record) {
    if (IsOwnQsoRecord(record, host_.OperatorPosition()) && !TakesOwnLetterRecord(record)) return;
    const std::string line = TeamRecordLogLine(record);
    // The length is tested on the finished log line, before anything is parsed or scored.
    if (line.size() > MaxLogLineLength) {
        host_.WriteActivityLog("TEAM QSO LINE TOO LONG REFUSED: " + Cut(record, 60));
        return;
    }
    TLogItem item;
    if (!TLogList::ParseQsoLine(line, item)) {
        host_.WriteActivityLog("TEAM QSO WITHOUT A LOG LINE DROPPED: " + Cut(record, 60));
        return;
    }
    // The server may hand a QSO again (a reconnect, a reconciliation): it is scored and listed once.
    if (FindListId(item.Id()) >= 0) return;
    // A call this log can not hold would leave it at the next resume: such a QSO stays out now, unscored.
    if (list_ != nullptr && list_->Roles.RcvdCall >= 0 &&
        list_->Roles.RcvdCall < static_cast<int>(item.SubItems.size()) &&
        !strfcns::IsLogCall(item.SubItems[list_->Roles.RcvdCall].c_str())) {
        host_.WriteActivityLog("TEAM QSO WITH A CALL THE LOG CAN NOT HOLD DROPPED: " + Cut(line, 100));
        return;
    }
    host_.PerformScoringSequenceOnLogLine(line);
    // With this handler set, the window does the listing and storing, and nothing below may add
    // the QSO again.
    if (Events.AddQsoToLog) {
        Events.AddQsoToLog(line);
        return;
    }
    if (list_ == nullptr) return;
    list_->Items.push_back(std::move(item));
    // This writes the last item of the list, so the item must have been added before.
    if (file_ != nullptr) file_->AppendLastLogEntry();
    Call(Events.LogListChanged);
}

// Gives the position in the list or -1, ignoring case. The index grows with the list: with 100
// items indexed and 3 appended, the next search adds just those 3.
long TNetClient::FindListId(const std::string& id) {
    if (list_ == nullptr || id.empty()) return -1;
    auto& items = list_->Items;
    // Items are appended at the end; anything else (a deletion, a reload) shows in the size or the
    // last indexed item, and the index starts again.
    if (items.size() < indexed_ || (indexed_ > 0 && items[indexed_ - 1].Id() != lastIndexedId_)) {
        idIndex_.clear();
        indexed_ = 0;
    }
    // emplace keeps the first entry of an id, so with duplicates the earliest item is found, as in
    // the slow search below.
    for (; indexed_ < items.size(); ++indexed_) idIndex_.emplace(UpperCase(items[indexed_].Id()), indexed_);
    lastIndexedId_ = indexed_ > 0 ? items[indexed_ - 1].Id() : std::string();
    const auto it = idIndex_.find(UpperCase(id));
    if (it == idIndex_.end()) return -1;
    // The item found is compared once more, because an index entry may point at an item that has
    // since changed its place.
    if (it->second < items.size() && SameText(items[it->second].Id(), id)) return static_cast<long>(it->second);
    // The list changed in a way the checks above could not see: look the slow way once.
    idIndex_.clear();
    // With the count at 0 the next call builds the index anew.
    indexed_ = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (SameText(items[i].Id(), id)) return static_cast<long>(i);
    return -1;
}

void TNetClient::HandleTeamChange(const std::string& record, bool remove) {
    if (list_ == nullptr || (IsOwnQsoRecord(record, host_.OperatorPosition()) && !TakesOwnLetterRecord(record))) return;
    if (!remove && record.size() > MaxLogLineLength) {
        host_.WriteActivityLog("TEAM QSO REVISION TOO LONG REFUSED: " + Cut(record, 60));
        return;
    }
    // A change for a QSO that is not in the list has nothing to act on and is dropped without a
    // message.
    const long at = FindListId(TeamRecordId(record));
    if (at < 0) return;
    auto found = list_->Items.begin() + at;
    if (remove) {
        list_->Items.erase(found);
        // The revision log keeps the team's removals beside this position's: a removed id is spent,
        // not missing.
        if (!paths_.RevisionLog.empty() && !AppendLineDurable(paths_.RevisionLog, record))
            host_.WriteActivityLog("TEAM REMOVAL NOT KEPT IN THE REVISION LOG: " + Cut(record, 60));
    } else {
        // Extra fields beyond the list's columns are dropped: the line always fits its columns.
        const std::vector<std::string> columns = TeamRecordColumns(record);
        // The first caption belongs to the item's own text, not to its sub-items. With 12
        // captions, therefore, at most 11 columns are taken over; without captions every column
        // is.
        const size_t n = list_->Captions.empty() ? columns.size() : list_->Captions.size() - 1;
        for (size_t i = 0; i < columns.size() && i < n; ++i) {
            // Columns the record does not bring keep their old text, and a short item grows to
            // take the new ones.
            if (i < found->SubItems.size()) found->SubItems.Set(i, columns[i]);
            else found->SubItems.push_back(columns[i]);
        }
    }
    if (!remove && Events.ItemRevised) Events.ItemRevised(static_cast<size_t>(at));
    // Asked once, so that the save and the recalculation below act on the same answer.
    const bool recalc = Events.RecalcOnRevision && Events.RecalcOnRevision();
    // A recalculation reads the file: it is written before it.
    if (file_ != nullptr && !file_->SaveLogViewFile(!recalc && !remove))
        Reportable("The log view file could not be written", file_->Path());
    Call(Events.LogListChanged);
    // A removed or recalculated QSO takes its points out only through a recalculation from the file.
    if (recalc || remove) host_.RecalculateScore();
    Call(Events.FocusQsoEntry);
}

void TNetClient::SaveFieldDayFile(const std::string& record, bool bonus) {
    Call(Events.ShowReceived, FormatDateTime("dd-mmm-yyyy hh:nn", NowLocal()) +
                                  (bonus ? " Processing FD Bonus info" : " Processing FD GOTA info"));
    int size = 0;
    const std::string file = Events.FieldDayFile ? Events.FieldDayFile(bonus, size) : std::string();
    if (file.empty()) {
        host_.WriteActivityLog("FIELD DAY RECORD WITHOUT A FIELD DAY FILE IGNORED: " + Cut(record, 40));
        return;
    }
    // The bytes after the first colon are the file's new lines, each closed by "$": "a$b$" gives
    // the two lines a and b. An empty payload passes the check below.
    const std::string payload = record.substr(record.find(':') + 1);
    // Every line of a whole record ends with "$"; a record cut in its last line leaves the file as it is.
    if (!payload.empty() && payload.back() != '$') {
        Reportable("A Field Day update arrived cut and was not applied", Cut(record, 40));
        return;
    }
    std::vector<std::string> lines = SplitWords(payload, ":$");
    // Replaces the file's whole content, so an update must carry all its lines, not just those
    // that changed.
    if (!RewriteLinesWhole(file, lines)) {
        Reportable("The Field Day file could not be written", file);
        return;
    }
    if (bonus) Call(Events.RequestBonusUpdate);
}

// The clock is touched only after the permission, the NIST mark, a readable time and the size of
// the step have been checked in turn; a failure at any of them leaves it alone.
void TNetClient::SynchronizeClock(const std::string& record) {
    const size_t colon = record.find(':');
    const size_t close = record.find(')', colon);
    // The text runs up to and including the ")". In "X:abc)de" the colon is at 1 and the bracket
    // at 5, so 4 characters from 2 on give "abc)". Without a bracket it runs to the end.
    const std::string text = record.substr(colon + 1, close == std::string::npos ? std::string::npos : close - colon);
    if (!(Events.ClockSyncAllowed && Events.ClockSyncAllowed())) {
        host_.WriteActivityLog("SERVER CLOCK SYNCHRONIZATION IGNORED (NOT ALLOWED): " + Cut(text, 60));
        return;
    }
    if (Trim(text).empty()) return;
    if (text.find("NIST") == std::string::npos) {
        Call(Events.Notice, "Synchronizing string is not a NIST string");
        return;
    }
    TDateTime utc;
    if (!DaytimeTextUtc(text, utc)) {
        Call(Events.Notice, "Synchronizing string is not a NIST string");
        return;
    }
    // Both times are in UTC and the difference is in days; a step either way beyond the limit is
    // refused.
    if (std::fabs(utc.Val - NowUtc().Val) > MaxClockStepDays) {
        Reportable("The server's time is too far from this computer's clock and was not set",
                   FormatDateTime("yyyy-mm-dd hh:nn:ss", utc) + " UTC");
        return;
    }
    switch (strfcns::SetClockFromNistText(text.c_str())) {
    case strfcns::kClockSet: host_.WriteActivityLog("CLOCK SET FROM SERVER: " + Cut(text, 60)); break;
    case strfcns::kNotTimeServiceText: Call(Events.Notice, "Synchronizing string is not a NIST string"); break;
    default: Reportable("The computer clock could not be set", "no permission to set the clock"); break;
    }
}

// ---- reconciliation

void TNetClient::ForwardReconQueue() {
    if (!connected_) return;  // forwarded records would only be queued again inside themselves
    // A copy of what was sent is kept, because the acknowledgement names no records and lines may
    // join the file before it comes.
    forwardedRecon_ = ReconQueueRecords(paths_.MsgForSvrReconLog);
    awaitingReconAck_ = true;
    for (const std::string& line : forwardedRecon_) SendToServer(line);
    // Marks the end of the forwarding and goes out even for an empty queue, so that the server can
    // acknowledge that as well.
    SendToServer(";END_OF_RECON_MSGS:");
    reconAck_->start();
}

void TNetClient::SetReconAckWaitForTests(int ms) { reconAck_->setInterval(ms); }

void TNetClient::ClearReconQueue() {
    // Without a forwarding of its own the client can not know what was confirmed, so it removes
    // nothing. A second acknowledgement ends here too.
    if (!awaitingReconAck_) {
        host_.WriteActivityLog("ACK_RECON_MSGS WITHOUT A FORWARDED QUEUE: THE QUEUE IS KEPT");
        return;
    }
    reconAck_->stop();
    awaitingReconAck_ = false;
    const std::vector<std::string> forwarded = std::move(forwardedRecon_);
    forwardedRecon_.clear();
    // The forwarded records leave the queue, each once; what was queued after the forwarding stays
    // (an echo may have taken a forwarded one out already).
    std::vector<std::string> lines;
    ReadLines(paths_.MsgForSvrReconLog, lines);
    // Compared by whole line, its time stamp included, so an equal record queued at another time
    // is kept.
    const std::vector<std::string> kept = QueueLinesWithout(lines, forwarded, false);
    // An emptied queue is made anew as an empty file instead of being rewritten with no lines.
    if (kept.empty()) {
        archive_.DeleteServerReconQueue();
        archive_.CreateServerReconQueue();
    } else if (!RewriteLinesWhole(paths_.MsgForSvrReconLog, kept)) {
        Reportable("The confirmed records could not be taken out of the reconciliation queue",
                   paths_.MsgForSvrReconLog);
    }
}

void TNetClient::TakeEchoedOutOfQueue() {
    const std::vector<std::string> echoed = std::move(echoed_);
    echoed_.clear();
    std::vector<std::string> lines;
    // Without a readable queue there is nothing to take out; a line that stays is forwarded at the
    // next sign-in.
    if (!ReadLines(paths_.MsgForSvrReconLog, lines)) return;
    const std::vector<std::string> kept = QueueLinesWithout(lines, echoed, true);
    // The kept lines hold marked lines only, so they are compared with the number of marked lines.
    // With 5 marked and 1 other line, 5 kept means that nothing matched, and the file is left
    // alone.
    const size_t queued = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find(";RECON:") != std::string::npos;
    }));
    if (kept.size() == queued) return;  // none of them is queued (an archive emptied the queue)
    std::string text;
    for (const std::string& line : kept) text += line + "\n";
    // Off the main thread: a record left in the queue by a failed rewrite is only forwarded once more.
    if (!ReplaceFileInBackground(paths_.MsgForSvrReconLog, std::move(text)))
        host_.WriteActivityLog("ECHOED RECORDS NOT TAKEN OUT OF THE RECONCILIATION QUEUE");
}

void TNetClient::TakeRefusedOutOfQueue(const std::string& note) {
    // "SENDNOTE:<position>,SERVER,Refused LOG_QSO:12A: why" or "...,SERVER,QSO 12A was not taken: why".
    const std::vector<std::string> fields = SplitWords(note, ",");
    if (fields.size() < 3 || fields[1] != "SERVER") return;
    const std::vector<std::string> words = SplitWords(fields[2], " ");
    std::string keyword, id;
    // From "Refused LOG_QSO:12A: why" the second word is "LOG_QSO:12A:"; its first colon ends the
    // keyword "LOG_QSO:", and the closing colon is taken off the id, leaving 12A.
    if (words.size() >= 2 && words[0] == "Refused") {
        const size_t colon = words[1].find(':');
        if (colon == std::string::npos) return;
        keyword = words[1].substr(0, colon + 1);
        id = words[1].substr(colon + 1);
        while (!id.empty() && id.back() == ':') id.pop_back();
    } else if (words.size() >= 4 && words[0] == "QSO" && words[2] == "was" && words[3] == "not") {
        // This form of the note names no keyword; it speaks of the QSO itself, so its logging
        // record is meant.
        keyword = "LOG_QSO:";
        id = words[1];
    }
    if (id.empty() || !IsQsoRecordKind(ClassifyRecord(keyword))) return;
    std::vector<std::string> lines, kept, refused;
    if (!ReadLines(paths_.MsgForSvrReconLog, lines)) return;
    for (const std::string& line : lines) {
        const std::string record = RecordOfQueueLine(line);
        // Keyword and id must both match: a refused revision of 12A leaves the queued logging
        // record of 12A where it is.
        if (record.rfind(keyword, 0) == 0 && SameText(TeamRecordId(record), id)) refused.push_back(line);
        else if (line.find(";RECON:") != std::string::npos) kept.push_back(line);
    }
    for (auto it = sentPending_.begin(); it != sentPending_.end();)
        it = it->rfind(keyword, 0) == 0 && SameText(TeamRecordId(*it), id) ? sentPending_.erase(it) : it + 1;
    // sentPending_ was cleared of the record above in either case, since no echo of it will come.
    if (refused.empty()) return;
    // The server will never take it: it leaves the queue, which would otherwise stay unconfirmed for
    // good, and is kept with the missed server messages; the operator has the server's note.
    host_.WriteActivityLog("REFUSED BY THE SERVER, KEPT IN THE MISSED SERVER MESSAGES: " + keyword + id + " (" +
                           Cut(fields[2], 100) + ")");
    // The record is stored in its new place first. If that fails the queue is not touched, so a
    // failure at either step can leave the record in both files but not in neither.
    if (!AppendLinesDurable(paths_.MissedServerMsgLog, refused) || !RewriteLinesWhole(paths_.MsgForSvrReconLog, kept))
        Reportable("A record the server refused could not be taken out of the reconciliation queue", keyword + id);
}

// Only keeps the record in a file; RunBusyReconciliation later reads the file and applies what it
// holds.
void TNetClient::SaveServerReconRecord(const std::string& record) {
    std::string line;
    if (!ServerReconLine(record, line)) {
        host_.WriteActivityLog("SAVE_RECON_MSG WITH TOO FEW FIELDS IGNORED: " + Cut(record, 60));
        return;
    }
    if (!archive_.AppendServerReconMessage(line)) Reportable("A reconciliation record could not be kept", line);
}

// Applies what the server collected while this client was busy: first the QSOs in one merge, then
// the revisions and removals one by one, because a change finds its QSO only once that is in the
// list.
void TNetClient::RunBusyReconciliation() {
    std::vector<std::string> lines;
    ReadLines(paths_.ReconMsgFromSvrLog, lines);
    std::vector<TSortQso> qsos, revisions;
    for (const std::string& line : lines) {
        if (line.find("_QSO:") == std::string::npos) continue;
        TSortQso record;
        // A line that can not be read is skipped and logged, and the others still go on.
        if (!ParseSortQso(line, record)) {
            host_.WriteActivityLog("RECONCILIATION LINE WITHOUT ITS FIELDS SKIPPED: " + Cut(line, 60));
            continue;
        }
        if (line.find("LOG_QSO:") != std::string::npos) qsos.push_back(std::move(record));
        else if (line.find("REV_QSO:") != std::string::npos || line.find("RMV_QSO:") != std::string::npos)
            revisions.push_back(std::move(record));
    }
    auto byTime = [](const TSortQso& a, const TSortQso& b) { return CompareReconRecordsByTime(a, b) < 0; };
    // The sort is stable, so records with equal times keep the order in which they came; two
    // revisions of one QSO in the same second then end with the later one.
    std::stable_sort(qsos.begin(), qsos.end(), byTime);
    std::stable_sort(revisions.begin(), revisions.end(), byTime);
    // Own QSOs the server hands back are in the log already.
    qsos.erase(std::remove_if(qsos.begin(), qsos.end(),
                              [&](const TSortQso& q) {
                                  return IsOwnQsoRecord("LOG_QSO:" + q.Payload, host_.OperatorPosition());
                              }),
               qsos.end());
    if (!qsos.empty()) MergeAndReload(qsos);
    for (const TSortQso& r : revisions) {
        // The keyword is put back before the payload, so HandleTeamChange gets the same form as
        // from the network and applies the same checks.
        if (r.Keyword.find("REV_QSO") != std::string::npos) HandleTeamChange("REV_QSO:" + r.Payload, false);
        else if (r.Keyword.find("RMV_QSO") != std::string::npos) HandleTeamChange("RMV_QSO:" + r.Payload, true);
    }
    // Sent after the changes were applied, so the server is told of the end only when the log has
    // been worked on.
    if (connected_) SendToServer(";RELEASE_BUSY_RECON:");
    Call(Events.CloseReconRequest);
    archive_.DeleteServerReconMessages();
    archive_.CreateServerReconMessages();
}

void TNetClient::MergeAndReload(const std::vector<TSortQso>& qsos) {
    // The list's last changes must be in the file before the merge reads it.
    Call(Events.FlushLogView);
    std::vector<TSortQso> byQsoTime = qsos;
    // The caller ordered the records by their own time; the merge gets them by the time of the
    // QSO.
    std::stable_sort(byQsoTime.begin(), byQsoTime.end(),
                     [](const TSortQso& a, const TSortQso& b) { return CompareSortQsoByQsoTime(a, b) < 0; });
    // The merge writes to a file of its own, so the log view file is untouched until the archive
    // has been made.
    TMergeQsos merge(paths_.LogViewFile, mergeFile_, std::move(byQsoTime), host_.ContestName(), TMergeTarget::LogView);
    if (!merge.Merge()) {
        Reportable("The reconciliation merge could not be written", mergeFile_);
        return;
    }
    // The removals (this position's and the team's it took) go on into the revision log that the
    // archive starts anew: the ids of the removed QSOs stay spent for the rest of the contest.
    std::vector<std::string> removals, revisions;
    // Read before ArchiveLogs, which starts the revision log anew and would leave no removals to
    // carry over.
    if (ReadLines(paths_.RevisionLog, revisions))
        for (const std::string& line : revisions)
            if (line.rfind("RMV_QSO:", 0) == 0) removals.push_back(line);
    const TArchiveResult archived =
        archive_.ArchiveLogs(FormatDateTime("mm/dd/yyyy hhnnss", NowLocal()) + ":Pre-merge");
    // Stops before the log view file is replaced: without an archive there would be no copy of the
    // log as it was.
    if (!archived.Archived) {
        Reportable("The logs could not be archived before the merge; the log was left as it was", archived.Failure);
        return;
    }
    for (const std::string& line : removals) AppendLineDurable(paths_.RevisionLog, line);
    std::string merged;
    if (!ReadFileText(mergeFile_, merged) || !RewriteFileWhole(paths_.LogViewFile, merged)) {
        Reportable("The merged log could not replace the log view file", archived.Folder);
        return;
    }
    // The host must be pointed at the merged file before it recalculates from it, and the list is
    // reloaded afterwards, so file, score and list agree before the display is refreshed.
    host_.SetLogFileName(paths_.LogViewFile);
    host_.RecalculateScore();
    ReloadLogList();
    Call(Events.RefreshScore);
}

// The list's last changes are flushed first, so that the archive contains them. If archiving
// fails, the list is not reloaded and stays as it was.
void TNetClient::HandleClearLogs(const std::string& record) {
    Call(Events.FlushLogView);
    const TArchiveResult archived = archive_.ArchiveLogs(record);
    if (!archived.Archived) {
        Reportable("The logs were not archived and stay as they are", archived.Failure);
        return;
    }
    ReloadLogList();
}

void TNetClient::ReloadLogList() {
    // The list is what the next write puts into the file: it must hold what the file now holds.
    if (file_ != nullptr) file_->LoadLogViewFile(&host_);
    // Raised after a merge as well as after a clearing, so a handler must not take it to mean that
    // the log is empty.
    Call(Events.LogsCleared);
}

}  // namespace tovra::logging
