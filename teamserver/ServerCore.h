// The team server's core: the team log (TeamLog.cpp), the positions' connections and every record
// they exchange (ServerCore.cpp). It knows nothing of sockets: the connection layer (Teamserver.cpp's
// listener, a test, a fuzz target) tells it of joins, received bytes, quiet spells and closed
// connections, and hands it each connection's writer.
#pragma once

#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovra::teamserver {

// The band in metres of a frequency in Hz, as the band-operators grid names its rows ("" outside).
std::string BandOfHz(long long hz);

// The team log: every QSO record the positions sent, in the order the server took them, one line each
// ("LOG_QSO:...", "REV_QSO:...", "RMV_QSO:..."). A record is on the disk (written and synced) before
// anyone hears of it, so a server killed at any moment restarts with every record it confirmed; a line
// cut by a crash (no line end) is dropped at the next start.
class TTeamLog {
public:
    struct TQso {
        std::string Id, Position, Payload;
        std::string Logged;  // the payload it was logged with
        bool Removed = false, Revised = false;
        std::time_t Time = 0;  // the QSO's own UTC time, or when the server took it
    };

    // Reads the team log from the file and goes on writing to it; a line the log could not take
    // (not a whole QSO record) is left in the file and counted in Skipped.
    bool Open(const std::string& path);
    size_t Skipped() const { return skipped_; }

    // Takes a record; false when it changes nothing (a QSO the log holds already, a change of a QSO it
    // does not hold). A taken record is on the disk when this answers.
    bool Take(const std::string& record, bool& written);

    // A QSO whose id the log holds, or held and saw removed, with another QSO under it: two QSOs were
    // given one id (a position's numbers started again, or two connections used one letter).
    bool Conflicts(const std::string& record) const;
    // The highest number the log gave a position's QSO ids (removed ones too), 0 for none.
    long long HighestNumber(const std::string& position) const;
    const std::vector<TQso>& Qsos() const { return qsos_; }
    // The times of the QSOs the log holds (removed ones left out), in order.
    const std::multiset<std::time_t>& Times() const { return times_; }
    static std::string IdOf(const std::string& payload);
    // The position letters of a QSO id ("15A" -> "A"): what follows its number; "" for an id without
    // a number.
    static std::string PositionOfId(const std::string& id);
    // A record the team log may hold: a QSO ("LOG_QSO:") or a revision ("REV_QSO:") whose QSO line is
    // well formed, or a removal ("RMV_QSO:"), each under the id of a position's QSO. A QSO line holds
    // the id, the operator (which a line may leave out), the radio, a frequency in kHz on a band, the
    // mode, the UTC date and time, and the exchange: the sent and the received part alike, a call and
    // one or two fields each. What a cut record leaves is none of these.
    static bool IsWhole(const std::string& record);

private:
    static long long NumberOfId(const std::string& id);
    static bool IsQsoLine(const std::vector<std::string>& words);
    // A QSO line's words (the same QSO forwarded again may differ in its blanks and line end only).
    static std::vector<std::string> Words(const std::string& text);
    bool Apply(const std::string& record);

    // The date ("yyyy-mm-dd") and time ("hhnn" or "hhnnss") of a QSO line, read as UTC; without them,
    // the moment the server takes it.
    static std::time_t TimeOf(const std::string& payload);

    std::string path_;
    int fd_ = -1;
    std::vector<TQso> qsos_;
    std::multiset<std::time_t> times_;
    std::map<std::string, size_t> index_;
    std::map<std::string, long long> highest_;  // by position
    size_t skipped_ = 0;
};

// How the server reaches a connection: Write answers false when the text did not go (the connection
// is broken); Close ends the connection and is called once, when the server forgets it.
struct TConnection {
    std::function<bool(std::string_view)> Write;
    std::function<void()> Close;
};

struct TClient {
    int Number = 0;
    TConnection Connection;
    std::string Input;        // bytes received and not yet read into records
    bool QuietDue = false;    // the connection has been quiet since its last bytes
    bool Left = false;        // the other side closed the connection
    bool Broken = false;      // a write to it failed
    bool Gone() const { return Left || Broken; }
    std::string Held, Position, OperatorId, Band;
    long long Hz = 0;  // the frequency it last reported on Band
    std::string Refused;      // the position last refused to it, which it hears as in use
    bool Refusing = false;    // the record under way is longer than MaxRecord: its bytes are dropped
    bool ContestOk = false;   // the connection said it runs the server's contest
    bool WantsGps = false;
    std::vector<std::string> Recon;  // forwarded queue lines of this client
    std::set<std::string> Asked;     // the positions whose last QSO it was asked for and has not told
    bool SignedIn() const { return !Position.empty(); }
};

// The longest record taken, as the client bounds what it takes; a longer one is refused whole.
constexpr size_t MaxRecord = 65536;
// What an event line shows of a record.
constexpr size_t MaxShown = 1000;

class TTeamServer {
public:
    std::string Contest = "TEST-CONTEST";
    std::string Positions = "A,B,C";
    std::string Operators = "K1AA,K2BB,K3CC";
    int TimeoutSeconds = 30;
    TTeamLog Log;

    // Each event line ("JOIN 1", "RECV 1 ;LOG_QSO:...").
    std::function<void(const std::string&)> Say = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    // The connection layer's calls. Each may come at any moment, also from inside a write the server
    // makes (a socket that finds its peer gone tells so at once): the server walks its connections only
    // in its own turn, so a call from inside a walk only notes what happened, and the turn that ends
    // the outermost call reads the received bytes and forgets the gone connections, after every walk.
    int Join(TConnection connection);
    void Receive(int client, std::string_view bytes);
    // The connection has been quiet since its last bytes: a record under way is taken whole.
    void Quiet(int client);
    void Leave(int client);
    size_t Connections() const { return clients_.size(); }

    // Calls every client this often, so that a quiet spell never looks like a lost server to them.
    void StartAlive(int ms);

    void Command(const std::string& line);

    // The team's rates from the team log: QSOs of the last ten minutes times 6, of the last sixty
    // minutes, and since the top of the hour projected to a whole hour (0 in the hour's first minute).
    std::string RatesRecord(std::time_t now) const;
    void SendRates() { SendSignedIn(RatesRecord(std::time(nullptr))); }
    void StartRates();

private:
    // A connection that took a position, at its sign-in and at every change of its position: it hears
    // the highest id of its letter and is asked for its last QSO of every position the team log has
    // heard of, its own letter too, whose answers bring it what it lacks. At the sign-in its queue is
    // asked for as well.
    void CatchUp(TClient& c, bool signingIn);
    // The answer to "LAST_QSOID:": the position holds that position's QSOs up to its last one as
    // they were when it took them. It gets every later QSO as the team log has it now (a removed one
    // logged and removed), and for the
    // earlier ones what changed: the latest revision of each revised QSO and the removal of each removed
    // one (a position that holds them so already changes nothing). A last id the team log does not know
    // brings every QSO of that position.
    void SendMissed(TClient& c, const std::string& last, const std::string& position);

    // Tells a connection why the server did not take what it sent: a note from the server, which the
    // position shows with the operators' notes. Its text holds no "," or ";".
    void Refuse(TClient& c, const std::string& why, std::string reason);

    // Two QSOs under one id: the team log keeps the first; the sender hears that its QSO was not
    // taken, and which number its next QSOs must pass.
    void RefuseConflict(TClient& c, const std::string& id);
    // The highest id the team log gave the position's letter (";LAST_OWN_QSOID:0A" when none): the
    // position numbers its next QSOs above it (a fresh copy or a restarted position would start again
    // at 1), and offers the QSOs of its own log above it that the team log lacks.
    void SendHighestId(TClient& c);
    TClient* ByNumber(int number);

    // A write that fails marks the connection broken; it is forgotten at the end of the turn.
    void Send(TClient& c, const std::string& text);
    void SendAll(const std::string& text);
    // The team's records go to its signed-in positions only.
    void SendSignedIn(const std::string& text);
    void SendOthers(const TClient& from, const std::string& text);

    // A call from outside: the outermost one ends with the server's turn.
    class TTurn {
    public:
        explicit TTurn(TTeamServer& server) : server_(server) { ++server_.depth_; }
        ~TTurn() {
            if (--server_.depth_ == 0) server_.Settle();
        }
        TTurn(const TTurn&) = delete;
        TTurn& operator=(const TTurn&) = delete;

    private:
        TTeamServer& server_;
    };

    // The server's turn: the received bytes are read and their records handled, the gone connections
    // forgotten, until nothing is left to do. Every walk of the connections is done before a connection
    // is forgotten; what a walk's writes bring (more bytes, more gone connections) waits for the next
    // round of the loop.
    void Settle();
    std::vector<int> Numbers() const;
    // The record under way of a quiet or closed connection (see Read); a quiet sender ends a refused one.
    void EndHeld(TClient& c, bool closed);
    // A record the team log keeps, or a forwarded queue line: these wait for their end.
    static bool TeamLogRecord(const std::string& held);

    // The client's records arrive whole or cut like any stream: a record runs from its ";" to the next
    // one, which is its end; nothing else marks it. A record that grows past MaxRecord is refused: its
    // bytes are dropped up to the next ";" (or until the sender is quiet), and the records after it are
    // taken as usual. Each record is handled as it is found; a handled record may leave the connection
    // gone, whose next records still count. The last record of a quiet sender is taken as it stands,
    // but for a record of the team log: that waits for its end, which the server asks a signed-in
    // sender for by calling it (";SRVR_ALIVE:", whose answer begins with ";"); one still under way
    // when its connection ends is refused, and its sender keeps it in its queue.
    void Read(int number, std::string_view rest);

    // Each client hears what the others hold, and a position refused to it as held: the client checks
    // its choice against this list.
    std::string InUse(const TClient& to, std::string TClient::*field) const;
    void SendInUse();
    bool Taken(const TClient& c, std::string TClient::*field, const std::string& value) const;
    bool Offered(const std::string& position) const;

    // What a connection may send before it has signed in: the sign-in itself, the alive answer, and
    // its wish for the server's GPS (which it hears once signed in; a client sends it with its first
    // alive answer).
    static bool SignInRecord(const std::string& keyword);
    static bool IsQsoRecord(const std::string& keyword);
    // A QSO id names the position that made it: its QSOs, revisions and removals come from there only.
    bool FromItsPosition(TClient& c, const std::string& keyword, const std::string& id);
    // A QSO record taken from a position, live or in its forwarded queue: false, and the sender told,
    // when it is not the position's own, not whole (TTeamLog::IsWhole) or a conflict.
    bool Acceptable(TClient& c, const std::string& record);
    void CheckContest(TClient& c, const std::string& contest);

    void Handle(TClient& c, const std::string& record);

    QTimer alive_, rates_;
    std::map<int, TClient> clients_;  // by number, in order of joining
    int joined_ = 0;
    int depth_ = 0;  // the calls from outside under way
    bool dropAck_ = false;
    bool silent_ = false;  // told to call nobody
};

}  // namespace tovra::teamserver
