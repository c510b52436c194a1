// The team server's core: the team log, the positions' connections and every record they exchange.
// It knows nothing of sockets: the connection layer (Teamserver.cpp's listener, a test, a fuzz target)
// tells it of joins, received bytes, quiet spells and closed connections, and hands it each
// connection's writer.
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tovra::teamserver {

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

    bool Open(const std::string& path) {
        path_ = path;
        if (path_.empty()) return true;
        std::string text;
        if (FILE* in = std::fopen(path_.c_str(), "rb")) {
            char buffer[65536];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
            std::fclose(in);
        }
        const size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
        for (size_t start = 0; start < whole;) {
            const size_t end = text.find('\n', start);
            Apply(text.substr(start, end - start));
            start = end + 1;
        }
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return false;
        // A torn last line goes; the next record starts on a line of its own.
        if (::ftruncate(fd_, static_cast<off_t>(whole)) != 0 || ::lseek(fd_, 0, SEEK_END) < 0) return false;
        return true;
    }

    // Takes a record; false when it changes nothing (a QSO the log holds already, a change of a QSO it
    // does not hold). A taken record is on the disk when this answers.
    bool Take(const std::string& record, bool& written) {
        written = true;
        if (!Apply(record)) return false;
        if (fd_ >= 0) {
            const std::string line = record + "\n";
            written = ::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fdatasync(fd_) == 0;
        }
        return true;
    }

    // A QSO whose id the log holds, or held and saw removed, with another QSO under it: two QSOs were
    // given one id (a position's numbers started again, or two connections used one letter).
    bool Conflicts(const std::string& record) const {
        if (record.rfind("LOG_QSO:", 0) != 0) return false;
        const std::string payload = record.substr(8);
        const auto known = index_.find(IdOf(payload));
        return known != index_.end() && Words(qsos_[known->second].Logged) != Words(payload);
    }
    // The highest number the log gave a position's QSO ids (removed ones too), 0 for none.
    long long HighestNumber(const std::string& position) const {
        const auto it = highest_.find(position);
        return it == highest_.end() ? 0 : it->second;
    }
    const std::vector<TQso>& Qsos() const { return qsos_; }
    // The times of the QSOs the log holds (removed ones left out), in order.
    const std::multiset<std::time_t>& Times() const { return times_; }
    static std::string IdOf(const std::string& payload) {
        const size_t start = payload.find_first_not_of(' ');
        if (start == std::string::npos) return "";
        return payload.substr(start, payload.find_first_of(" ,", start) - start);
    }
    // The position letters of a QSO id ("15A" -> "A"): what follows its number; "" for an id without
    // a number.
    static std::string PositionOfId(const std::string& id) {
        size_t at = 0;
        while (at < id.size() && id[at] >= '0' && id[at] <= '9') ++at;
        return at == 0 ? std::string() : id.substr(at);
    }

private:
    static long long NumberOfId(const std::string& id) {
        long long number = 0;
        for (size_t at = 0; at < id.size() && id[at] >= '0' && id[at] <= '9' && number < 1000000000000LL; ++at)
            number = number * 10 + (id[at] - '0');
        return number;
    }
    // A QSO line's words (the same QSO forwarded again may differ in its blanks and line end only).
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        for (size_t at = 0; at < text.size();) {
            const size_t start = text.find_first_not_of(" \r\n", at);
            if (start == std::string::npos) break;
            const size_t end = std::min(text.find_first_of(" \r\n", start), text.size());
            words.push_back(text.substr(start, end - start));
            at = end;
        }
        return words;
    }
    bool Apply(const std::string& record) {
        const size_t colon = record.find(':');
        if (colon == std::string::npos) return false;
        const std::string keyword = record.substr(0, colon + 1), payload = record.substr(colon + 1);
        const std::string id = IdOf(payload);
        if (id.empty()) return false;
        const auto known = index_.find(id);
        if (keyword == "LOG_QSO:") {
            // An id is given once: a QSO the log holds, or held and saw removed, is not logged again.
            if (known != index_.end()) return false;
            const TQso qso{id, PositionOfId(id), payload, payload, false, false, TimeOf(payload)};
            long long& highest = highest_[qso.Position];
            highest = std::max(highest, NumberOfId(id));
            times_.insert(qso.Time);
            index_[id] = qsos_.size();
            qsos_.push_back(qso);
            return true;
        }
        if (known == index_.end() || qsos_[known->second].Removed) return false;
        TQso& qso = qsos_[known->second];
        if (keyword != "REV_QSO:" && keyword != "RMV_QSO:") return false;
        times_.erase(times_.find(qso.Time));
        if (keyword == "REV_QSO:") {
            qso.Payload = payload;
            qso.Revised = true;
            qso.Time = TimeOf(payload);
            times_.insert(qso.Time);
        } else {
            qso.Removed = true;
        }
        return true;
    }

    // The date ("yyyy-mm-dd") and time ("hhnn" or "hhnnss") of a QSO line, read as UTC; without them,
    // the moment the server takes it.
    static std::time_t TimeOf(const std::string& payload) {
        const std::vector<std::string> words = Words(payload);
        auto digits = [](const std::string& w, size_t from, size_t count) {
            int value = 0;
            for (size_t k = from; k < from + count; ++k) {
                if (k >= w.size() || w[k] < '0' || w[k] > '9') return -1;
                value = value * 10 + (w[k] - '0');
            }
            return value;
        };
        for (size_t k = 0; k + 1 < words.size(); ++k) {
            const std::string& d = words[k];
            const std::string& t = words[k + 1];
            if (d.size() != 10 || d[4] != '-' || d[7] != '-' || (t.size() != 4 && t.size() != 6)) continue;
            std::tm tm{};
            tm.tm_year = digits(d, 0, 4) - 1900;
            tm.tm_mon = digits(d, 5, 2) - 1;
            tm.tm_mday = digits(d, 8, 2);
            tm.tm_hour = digits(t, 0, 2);
            tm.tm_min = digits(t, 2, 2);
            tm.tm_sec = t.size() == 6 ? digits(t, 4, 2) : 0;
            if (tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mday < 1 || tm.tm_hour < 0 || tm.tm_min < 0 || tm.tm_sec < 0)
                continue;
            return timegm(&tm);
        }
        return std::time(nullptr);
    }

    std::string path_;
    int fd_ = -1;
    std::vector<TQso> qsos_;
    std::multiset<std::time_t> times_;
    std::map<std::string, size_t> index_;
    std::map<std::string, long long> highest_;  // by position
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
    int Join(TConnection connection) {
        TTurn turn(*this);
        TClient& c = clients_[++joined_];
        c.Number = joined_;
        c.Connection = std::move(connection);
        Say("JOIN " + std::to_string(c.Number));
        return c.Number;
    }
    void Receive(int client, std::string_view bytes) {
        TTurn turn(*this);
        if (TClient* c = ByNumber(client); c != nullptr && !c->Left) c->Input.append(bytes);
    }
    // The connection has been quiet since its last bytes: a record under way is taken whole.
    void Quiet(int client) {
        TTurn turn(*this);
        if (TClient* c = ByNumber(client)) c->QuietDue = true;
    }
    void Leave(int client) {
        TTurn turn(*this);
        if (TClient* c = ByNumber(client)) c->Left = true;
    }
    size_t Connections() const { return clients_.size(); }

    // Calls every client this often, so that a quiet spell never looks like a lost server to them.
    void StartAlive(int ms) {
        if (ms <= 0) return;
        alive_.setInterval(ms);
        QObject::connect(&alive_, &QTimer::timeout, &alive_, [this] {
            TTurn turn(*this);
            SendAll(";SRVR_ALIVE:");
        });
        alive_.start();
    }

    void Command(const std::string& line) {
        TTurn turn(*this);
        if (line == "QUIT") QCoreApplication::quit();
        else if (line == "SILENT") alive_.stop();
        else if (line == "DROP_ACK") dropAck_ = true;
        else if (line.rfind("ALL ", 0) == 0) SendAll(line.substr(4));
        else if (line.rfind("GPS ", 0) == 0) {
            for (auto& [number, c] : clients_)
                if (c.WantsGps && c.SignedIn()) Send(c, ";GPS:" + line.substr(4));
        }
        else if (line.rfind("TO ", 0) == 0) {
            const size_t blank = line.find(' ', 3);
            if (blank == std::string::npos) return;
            if (TClient* c = ByNumber(std::stoi(line.substr(3, blank - 3)))) Send(*c, line.substr(blank + 1));
        } else if (line.rfind("SPLIT ", 0) == 0) {
            const size_t a = line.find(' ', 6), b = line.find(' ', a + 1);
            if (a == std::string::npos || b == std::string::npos) return;
            TClient* c = ByNumber(std::stoi(line.substr(6, a - 6)));
            const size_t n = std::stoul(line.substr(a + 1, b - a - 1));
            const std::string text = line.substr(b + 1);
            if (c == nullptr || n > text.size()) return;
            Send(*c, text.substr(0, n));
            const int number = c->Number;
            QTimer::singleShot(100, &alive_, [this, number, rest = text.substr(n)] {
                TTurn turn(*this);
                if (TClient* later = ByNumber(number)) Send(*later, rest);
            });
        }
    }

    // The team's rates from the team log: QSOs of the last ten minutes times 6, of the last sixty
    // minutes, and since the top of the hour projected to a whole hour (0 in the hour's first minute).
    std::string RatesRecord(std::time_t now) const {
        const std::time_t top = now - now % 3600;
        // Only the last hour's QSOs are walked, whatever the log's length. A position's clock a little
        // ahead of the server's (up to an hour) counts its QSOs as made now.
        const auto& times = Log.Times();
        const auto end = times.upper_bound(now + 3600);
        auto since = [&](std::time_t from) {
            return static_cast<long>(std::distance(times.upper_bound(from), end));
        };
        const long sixty = since(now - 3600), ten = since(now - 600), hour = since(top);
        const long passed = static_cast<long>(now - top);
        return ";RATES:" + std::to_string(6 * ten) + "," + std::to_string(sixty) + "," +
               std::to_string(passed >= 60 ? hour * 3600L / passed : 0);
    }
    void SendRates() { SendSignedIn(RatesRecord(std::time(nullptr))); }
    void StartRates() {
        rates_.setInterval(60000);
        QObject::connect(&rates_, &QTimer::timeout, &rates_, [this] {
            TTurn turn(*this);
            SendRates();
        });
        rates_.start();
    }

private:
    // A position that signed in: its queue is asked for, and it is asked for its last QSO of every
    // other position the team log has heard of, whose answers bring it what it missed.
    void CatchUp(TClient& c) {
        Send(c, ";SEND_RECON_MSGS:");
        std::vector<std::string> asked;
        for (const TTeamLog::TQso& q : Log.Qsos()) {
            if (q.Position == c.Position) continue;
            if (std::find(asked.begin(), asked.end(), q.Position) != asked.end()) continue;
            asked.push_back(q.Position);
            Send(c, ";LAST_QSOID:" + q.Position);
        }
    }
    // The answer to "LAST_QSOID:": the position holds the other position's QSOs up to its last one as
    // they were when it took them. It gets every later QSO as the team log has it now (a removed one
    // logged and removed), and for the
    // earlier ones what changed: the latest revision of each revised QSO and the removal of each removed
    // one (a position that holds them so already changes nothing). A last id the team log does not know
    // brings every QSO of that position.
    void SendMissed(TClient& c, const std::string& last, const std::string& position) {
        bool after = last == position;  // only the letter: the position holds none of them
        if (!after) {
            after = true;
            for (const TTeamLog::TQso& q : Log.Qsos())
                if (q.Id == last) after = false;
        }
        int logged = 0, revised = 0, removed = 0;
        for (const TTeamLog::TQso& q : Log.Qsos()) {
            if (q.Position != position) continue;
            if (after && q.Removed) {
                // Logged and removed while it was away: it hears both, as it would have, so that its
                // log knows the id as given out and removed, not as missing.
                Send(c, ";LOG_QSO:" + q.Logged), ++logged;
                Send(c, ";RMV_QSO:" + q.Id + " "), ++removed;
            } else if (after) {
                Send(c, ";LOG_QSO:" + q.Payload), ++logged;
            } else if (q.Removed) {
                Send(c, ";RMV_QSO:" + q.Id + " "), ++removed;
            } else if (q.Revised) {
                Send(c, ";REV_QSO:" + q.Payload), ++revised;
            }
            if (q.Id == last) after = true;
        }
        Say("CAUGHT UP " + std::to_string(c.Number) + " " + position + " " + std::to_string(logged) + " logged " +
            std::to_string(revised) + " revised " + std::to_string(removed) + " removed");
    }

    // Tells a connection why the server did not take what it sent: a note from the server, which the
    // position shows with the operators' notes. Its text holds no "," or ";".
    void Refuse(TClient& c, const std::string& why, std::string reason) {
        Say("REFUSED " + std::to_string(c.Number) + " " + why);
        for (char& ch : reason)
            if (ch == ',' || ch == ';') ch = ' ';
        Send(c, ";SENDNOTE:" + (c.Position.empty() ? std::string("TOALL") : c.Position) + ",SERVER," + reason);
    }

    // Two QSOs under one id: the team log keeps the first; the sender hears that its QSO was not
    // taken, and which number its next QSOs must pass.
    void RefuseConflict(TClient& c, const std::string& id) {
        Refuse(c, "conflict: LOG_QSO:" + id + " is another QSO in the team log",
               "QSO " + id + " was not taken: the team log holds another QSO under its id");
        SendHighestId(c);
    }
    // The highest id the team log gave the position's letter: the position numbers its next QSOs
    // above it (a fresh copy or a restarted position would start again at 1).
    void SendHighestId(TClient& c) {
        const long long highest = Log.HighestNumber(c.Position);
        if (highest > 0) Send(c, ";LAST_OWN_QSOID:" + std::to_string(highest) + c.Position);
    }
    TClient* ByNumber(int number) {
        const auto it = clients_.find(number);
        return it == clients_.end() ? nullptr : &it->second;
    }

    // A write that fails marks the connection broken; it is forgotten at the end of the turn.
    void Send(TClient& c, const std::string& text) {
        if (c.Gone()) return;
        if (!c.Connection.Write(text)) c.Broken = true;
    }
    void SendAll(const std::string& text) {
        for (auto& [number, c] : clients_) Send(c, text);
    }
    // The team's records go to its signed-in positions only.
    void SendSignedIn(const std::string& text) {
        for (auto& [number, c] : clients_)
            if (c.SignedIn()) Send(c, text);
    }
    void SendOthers(const TClient& from, const std::string& text) {
        for (auto& [number, c] : clients_)
            if (c.Number != from.Number && c.SignedIn()) Send(c, text);
    }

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
    void Settle() {
        ++depth_;
        for (bool busy = true; busy;) {
            busy = false;
            for (int number : Numbers()) {
                TClient* c = ByNumber(number);
                if (c == nullptr) continue;
                if (!c->Input.empty()) {
                    busy = true;
                    std::string bytes;
                    bytes.swap(c->Input);
                    Read(number, bytes);
                }
                c = ByNumber(number);
                if (c != nullptr && c->QuietDue) {
                    busy = true;
                    c->QuietDue = false;
                    EndHeld(*c);
                }
            }
            std::vector<int> gone;
            for (const auto& [number, c] : clients_)
                if (c.Gone()) gone.push_back(number);
            for (int number : gone) {
                // A closed connection's last record counts: clients send whole records.
                if (TClient* c = ByNumber(number); c != nullptr && c->Left) EndHeld(*c);
            }
            for (int number : gone) {
                const auto it = clients_.find(number);
                if (it == clients_.end()) continue;
                TConnection connection = std::move(it->second.Connection);
                clients_.erase(it);
                Say("LEFT " + std::to_string(number));
                if (connection.Close) connection.Close();
            }
            if (!gone.empty()) {
                busy = true;
                SendInUse();
            }
        }
        --depth_;
    }
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (const auto& [number, c] : clients_) numbers.push_back(number);
        return numbers;
    }
    // The record under way of a quiet or closed connection is taken; a quiet sender ends a refused one.
    void EndHeld(TClient& c) {
        if (c.Refusing) {
            c.Refusing = false;
            c.Held.clear();
            return;
        }
        if (c.Held.size() <= 1) return;
        std::string record;
        record.swap(c.Held);
        Handle(c, record);
    }

    // The client's records arrive whole or cut like any stream: a record runs from its ";" to the next
    // one. A record that grows past MaxRecord is refused: its bytes are dropped up to the next ";" (or
    // until the sender is quiet), and the records after it are taken as usual. Each record is handled
    // as it is found; a handled record may leave the connection gone, whose next records still count.
    void Read(int number, std::string_view rest) {
        while (!rest.empty()) {
            TClient* found = ByNumber(number);
            if (found == nullptr) return;
            TClient& c = *found;
            const size_t end = rest.find(';');
            const std::string_view piece = rest.substr(0, end);
            // Text before the first ";" is no record.
            if (!c.Held.empty() && !c.Refusing) {
                if (c.Held.size() + piece.size() > MaxRecord) {
                    Refuse(c, "record longer than " + std::to_string(MaxRecord) + " characters: " + c.Held.substr(0, 40),
                           "A record longer than " + std::to_string(MaxRecord) + " characters was refused");
                    c.Refusing = true;
                    c.Held.clear();
                    c.Held.shrink_to_fit();
                } else {
                    c.Held.append(piece);
                }
            }
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
            std::string record;
            if (!c.Refusing && c.Held.size() > 1) record.swap(c.Held);
            c.Held.assign(";");  // the ";" that ends a record begins the next one
            c.Refusing = false;
            if (!record.empty()) Handle(c, record);
        }
    }

    // Each client hears what the others hold, and a position refused to it as held: the client checks
    // its choice against this list.
    std::string InUse(const TClient& to, std::string TClient::*field) const {
        std::string list;
        for (const auto& [number, c] : clients_)
            if (c.Number != to.Number && !c.Gone() && !(c.*field).empty()) list += (list.empty() ? "" : ",") + c.*field;
        if (field == &TClient::Position && !to.Refused.empty()) list += (list.empty() ? "" : ",") + to.Refused;
        return list;
    }
    void SendInUse() {
        for (auto& [number, c] : clients_)
            Send(c, ";POS_IN_USE:" + InUse(c, &TClient::Position) + ";OPIDS_IN_USE:" + InUse(c, &TClient::OperatorId));
    }
    bool Taken(const TClient& c, std::string TClient::*field, const std::string& value) const {
        for (const auto& [number, other] : clients_)
            if (other.Number != c.Number && !other.Gone() && other.*field == value) return true;
        return false;
    }
    bool Offered(const std::string& position) const {
        for (size_t at = 0; at <= Positions.size();) {
            const size_t end = std::min(Positions.find_first_of(",:", at), Positions.size());
            if (!position.empty() && Positions.compare(at, end - at, position) == 0) return true;
            at = end + 1;
        }
        return false;
    }

    // The band in metres of a frequency in Hz, as the band-operators grid names its rows ("" outside).
    static std::string BandOfHz(long long hz) {
        struct TBand {
            long long Low, High;
            const char* Name;
        };
        static constexpr TBand bands[] = {
            {1800000, 2000000, "160"},    {3500000, 4000000, "80"},     {5330000, 5410000, "60"},
            {7000000, 7300000, "40"},     {10100000, 10150000, "30"},   {14000000, 14350000, "20"},
            {18068000, 18168000, "17"},   {21000000, 21450000, "15"},   {24890000, 24990000, "12"},
            {28000000, 29700000, "10"},   {50000000, 54000000, "6"},    {144000000, 148000000, "2"}};
        for (const TBand& b : bands)
            if (hz >= b.Low && hz <= b.High) return b.Name;
        return "";
    }
    // What a connection may send before it has signed in: the sign-in itself, the alive answer, and
    // its wish for the server's GPS (which it hears once signed in; a client sends it with its first
    // alive answer).
    static bool SignInRecord(const std::string& keyword) {
        static const char* const kinds[] = {"CLIENT:", "CONTEST:", "POSITION:", "CALL:", "CLIENT_ALIVE:",
                                            "REQ_DISCONNECT:", "RELEASE_GPS:", "STOP_GPS:"};
        for (const char* kind : kinds)
            if (keyword == kind) return true;
        return false;
    }
    static bool IsQsoRecord(const std::string& keyword) {
        return keyword == "LOG_QSO:" || keyword == "REV_QSO:" || keyword == "RMV_QSO:";
    }
    // A QSO id names the position that made it: its QSOs, revisions and removals come from there only.
    bool FromItsPosition(TClient& c, const std::string& keyword, const std::string& id) {
        if (TTeamLog::PositionOfId(id) == c.Position) return true;
        Refuse(c, "not the QSO's position: " + keyword + id,
               "Refused " + keyword + id + ": a QSO id of another position is changed only there");
        return false;
    }
    void CheckContest(TClient& c, const std::string& contest) {
        c.ContestOk = contest == Contest;
        Send(c, c.ContestOk ? std::string(";CONTEST_MATCH:")
                            : ";CONTEST_MISMATCH:Server runs " + Contest + " - this position runs " + contest);
    }

    void Handle(TClient& c, const std::string& record) {
        Say("RECV " + std::to_string(c.Number) + " " +
            (record.size() > MaxShown ? record.substr(0, MaxShown) + "..." : record));
        const size_t colon = record.find(':');
        if (colon == std::string::npos) return;
        const std::string keyword = record.substr(1, colon);
        const std::string payload = record.substr(colon + 1);
        // A connection that has not signed in to a position of this contest is answered nothing but
        // its sign-in.
        if (!c.SignedIn() && !SignInRecord(keyword)) {
            Say("REFUSED " + std::to_string(c.Number) + " not signed in: " + keyword);
            return;
        }
        if (IsQsoRecord(keyword) && !FromItsPosition(c, keyword, TTeamLog::IdOf(payload))) return;
        if (keyword == "CLIENT:") {
            CheckContest(c, payload);
            Send(c, ";POSITIONS:" + Positions + ";OPERATORS:" + Operators + ";NET_TIMEOUT:" +
                        std::to_string(TimeoutSeconds) + ";SRVR_ALIVE:");
        } else if (keyword == "CONTEST:") {
            CheckContest(c, payload);
            if (!c.ContestOk && c.SignedIn()) {
                Refuse(c, "contest mismatch: " + payload,
                       "Signed out: the team runs " + Contest);
                c.Position.clear();
                SendInUse();
            }
        } else if (keyword == "POSITION:") {
            std::string refusal;
            if (!c.ContestOk)
                refusal = "Position " + payload + " refused: the team runs " + Contest;
            else if (!Offered(payload))
                refusal = "Position " + payload + " refused: the team's positions are " + Positions;
            const bool busy = !refusal.empty() || Taken(c, &TClient::Position, payload);
            const bool first = !busy && c.Position.empty();
            if (!busy) c.Position = payload;
            c.Refused = refusal.empty() ? std::string() : payload;
            Send(c, busy ? ";POSITION_BUSY:" : ";POSITION_FREE:");
            if (!refusal.empty()) Refuse(c, "position " + payload, refusal);
            SendInUse();
            if (first) {
                SendHighestId(c);
                CatchUp(c);
                Send(c, RatesRecord(std::time(nullptr)));
                // The band-operators grid as it stands: every other position on its band.
                for (auto& [number, other] : clients_)
                    if (other.Number != c.Number && other.SignedIn() && !other.Band.empty())
                        Send(c, ";UPDATE_BANDOPS:" + other.Band + "," + other.OperatorId + "," + std::to_string(other.Hz));
            }
        } else if (keyword == "CALL:") {
            const bool busy = Taken(c, &TClient::OperatorId, payload);
            if (!busy) c.OperatorId = payload;
            Send(c, busy ? ";CALL_BUSY:" : ";CALL_FREE:");
            SendInUse();
        } else if (IsQsoRecord(keyword)) {
            bool written = true;
            if (Log.Conflicts(keyword + payload)) {
                RefuseConflict(c, TTeamLog::IdOf(payload));
                return;
            }
            if (!Log.Take(keyword + payload, written)) {
                Say("KNOWN " + std::to_string(c.Number) + " " + keyword + TTeamLog::IdOf(payload));
                return;
            }
            if (!written) Say("TEAM LOG NOT WRITTEN " + keyword + TTeamLog::IdOf(payload));
            SendSignedIn(record);  // the sender gets its own echo, as a real server's relay gives it
            SendRates();
        } else if (keyword == "FREQ:") {
            long long hz = 0;
            try {
                hz = std::stoll(payload);
            } catch (const std::exception&) {
                return;
            }
            // A position that leaves a band frees its row there.
            const std::string band = hz == 0 ? c.Band : BandOfHz(hz);
            if (!c.Band.empty() && c.Band != band) SendSignedIn(";UPDATE_BANDOPS:" + c.Band + "," + c.OperatorId + ",0");
            c.Band = band;
            c.Hz = hz;
            if (!band.empty()) SendSignedIn(";UPDATE_BANDOPS:" + band + "," + c.OperatorId + "," + std::to_string(hz));
        } else if (keyword == "CLEAR_BANDOPS:" || keyword == "FDBONUS:" || keyword == "FDGOTA:") {
            SendOthers(c, record);
        } else if (keyword == "SENDNOTE:") {
            const std::string target = payload.substr(0, payload.find(','));
            for (auto& [number, other] : clients_)
                if (other.Number != c.Number && other.SignedIn() && (target == "TOALL" || other.OperatorId == target))
                    Send(other, record);
        } else if (keyword == "RECON:") {
            c.Recon.push_back(payload);
        } else if (keyword == "END_OF_RECON_MSGS:") {
            // The forwarded records go into the team log first; only those it did not hold yet go on
            // to the others, who are asked to merge them. The confirmation comes once all are on disk.
            bool allWritten = true, any = false;
            for (std::string line : c.Recon) {
                while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
                const size_t timeEnd = line.find(':');
                if (timeEnd == std::string::npos) continue;
                const std::string record = line.substr(timeEnd + 1);
                bool written = true;
                const bool isQso = record.rfind("LOG_QSO:", 0) == 0 || record.rfind("REV_QSO:", 0) == 0 ||
                                   record.rfind("RMV_QSO:", 0) == 0;
                if (isQso && TTeamLog::PositionOfId(TTeamLog::IdOf(record.substr(record.find(':') + 1))) != c.Position)
                    continue;  // a position forwards its own QSOs only
                if (isQso && Log.Conflicts(record)) {
                    // Not kept: the queue is not confirmed, and the position keeps it for the operator.
                    RefuseConflict(c, TTeamLog::IdOf(record.substr(8)));
                    allWritten = false;
                    continue;
                }
                if (isQso && !Log.Take(record, written)) continue;
                allWritten = allWritten && written;
                any = true;
                SendOthers(c, ";SAVE_RECON_MSG:127.0.0.1-" + std::to_string(c.Number) + ":" + line.substr(0, timeEnd) +
                                  ":" + record);
            }
            if (any) {
                SendOthers(c, ";LOAD_RECON_MSGS:");
                SendRates();
            }
            c.Recon.clear();
            if (allWritten && !dropAck_) Send(c, ";ACK_RECON_MSGS:");
            dropAck_ = false;
        } else if (keyword == "LAST_QSOID:") {
            const std::string last = TTeamLog::IdOf(payload);
            // The answer holds the position's last id, or the letter alone when it holds none.
            const std::string position = TTeamLog::PositionOfId(last).empty() ? last : TTeamLog::PositionOfId(last);
            if (position.empty() || position == c.Position) return;
            SendMissed(c, last, position);
        } else if (keyword == "REQ_BUSY_RECON:") {
            Send(c, ";ACK_BUSY_RECON:");
        } else if (keyword == "RELEASE_GPS:" || keyword == "STOP_GPS:") {
            c.WantsGps = keyword == "RELEASE_GPS:";
        } else if (keyword == "REQ_DISCONNECT:") {
            c.Left = true;  // forgotten, and its connection closed, at the end of the turn
        }
    }

    QTimer alive_, rates_;
    std::map<int, TClient> clients_;  // by number, in order of joining
    int joined_ = 0;
    int depth_ = 0;  // the calls from outside under way
    bool dropAck_ = false;
};

}  // namespace tovra::teamserver
