// The connections' side of the team server: sign-in, positions, relay, catch-up and the turn that
// reads what they sent (teamserver/ServerCore.h declares it).
#include "teamserver/ServerCore.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tovra::teamserver {

int TTeamServer::Join(TConnection connection) {
    TTurn turn(*this);
    TClient& c = clients_[++joined_];
    c.Number = joined_;
    c.Connection = std::move(connection);
    Say("JOIN " + std::to_string(c.Number));
    return c.Number;
}

void TTeamServer::Receive(int client, std::string_view bytes) {
    TTurn turn(*this);
    if (TClient* c = ByNumber(client); c != nullptr && !c->Left) c->Input.append(bytes);
}

void TTeamServer::Quiet(int client) {
    TTurn turn(*this);
    if (TClient* c = ByNumber(client)) c->QuietDue = true;
}

void TTeamServer::Leave(int client) {
    TTurn turn(*this);
    if (TClient* c = ByNumber(client)) c->Left = true;
}

void TTeamServer::StartAlive(int ms) {
    if (ms <= 0) return;
    alive_.setInterval(ms);
    QObject::connect(&alive_, &QTimer::timeout, &alive_, [this] {
        TTurn turn(*this);
        SendAll(";SRVR_ALIVE:");
    });
    alive_.start();
}

void TTeamServer::Command(const std::string& line) {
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

std::string TTeamServer::RatesRecord(std::time_t now) const {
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

void TTeamServer::StartRates() {
    rates_.setInterval(60000);
    QObject::connect(&rates_, &QTimer::timeout, &rates_, [this] {
        TTurn turn(*this);
        SendRates();
    });
    rates_.start();
}

void TTeamServer::CatchUp(TClient& c) {
    Send(c, ";SEND_RECON_MSGS:");
    std::vector<std::string> asked;
    for (const TTeamLog::TQso& q : Log.Qsos()) {
        if (q.Position == c.Position) continue;
        if (std::find(asked.begin(), asked.end(), q.Position) != asked.end()) continue;
        asked.push_back(q.Position);
        Send(c, ";LAST_QSOID:" + q.Position);
    }
}

void TTeamServer::SendMissed(TClient& c, const std::string& last, const std::string& position) {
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

void TTeamServer::Refuse(TClient& c, const std::string& why, std::string reason) {
    Say("REFUSED " + std::to_string(c.Number) + " " + why);
    for (char& ch : reason)
        if (ch == ',' || ch == ';') ch = ' ';
    Send(c, ";SENDNOTE:" + (c.Position.empty() ? std::string("TOALL") : c.Position) + ",SERVER," + reason);
}

void TTeamServer::RefuseConflict(TClient& c, const std::string& id) {
    Refuse(c, "conflict: LOG_QSO:" + id + " is another QSO in the team log",
           "QSO " + id + " was not taken: the team log holds another QSO under its id");
    SendHighestId(c);
}

void TTeamServer::SendHighestId(TClient& c) {
    const long long highest = Log.HighestNumber(c.Position);
    if (highest > 0) Send(c, ";LAST_OWN_QSOID:" + std::to_string(highest) + c.Position);
}

TClient* TTeamServer::ByNumber(int number) {
    const auto it = clients_.find(number);
    return it == clients_.end() ? nullptr : &it->second;
}

void TTeamServer::Send(TClient& c, const std::string& text) {
    if (c.Gone()) return;
    if (!c.Connection.Write(text)) c.Broken = true;
}

void TTeamServer::SendAll(const std::string& text) {
    for (auto& [number, c] : clients_) Send(c, text);
}

void TTeamServer::SendSignedIn(const std::string& text) {
    for (auto& [number, c] : clients_)
        if (c.SignedIn()) Send(c, text);
}

void TTeamServer::SendOthers(const TClient& from, const std::string& text) {
    for (auto& [number, c] : clients_)
        if (c.Number != from.Number && c.SignedIn()) Send(c, text);
}

void TTeamServer::Settle() {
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

std::vector<int> TTeamServer::Numbers() const {
    std::vector<int> numbers;
    for (const auto& [number, c] : clients_) numbers.push_back(number);
    return numbers;
}

void TTeamServer::EndHeld(TClient& c) {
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

void TTeamServer::Read(int number, std::string_view rest) {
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
        c.Held.assign(1, ';');  // the ";" that ends a record begins the next one
        c.Refusing = false;
        if (!record.empty()) Handle(c, record);
    }
}

std::string TTeamServer::InUse(const TClient& to, std::string TClient::*field) const {
    std::string list;
    for (const auto& [number, c] : clients_)
        if (c.Number != to.Number && !c.Gone() && !(c.*field).empty()) list += (list.empty() ? "" : ",") + c.*field;
    if (field == &TClient::Position && !to.Refused.empty()) list += (list.empty() ? "" : ",") + to.Refused;
    return list;
}

void TTeamServer::SendInUse() {
    for (auto& [number, c] : clients_)
        Send(c, ";POS_IN_USE:" + InUse(c, &TClient::Position) + ";OPIDS_IN_USE:" + InUse(c, &TClient::OperatorId));
}

bool TTeamServer::Taken(const TClient& c, std::string TClient::*field, const std::string& value) const {
    for (const auto& [number, other] : clients_)
        if (other.Number != c.Number && !other.Gone() && other.*field == value) return true;
    return false;
}

bool TTeamServer::Offered(const std::string& position) const {
    for (size_t at = 0; at <= Positions.size();) {
        const size_t end = std::min(Positions.find_first_of(",:", at), Positions.size());
        if (!position.empty() && Positions.compare(at, end - at, position) == 0) return true;
        at = end + 1;
    }
    return false;
}

std::string TTeamServer::BandOfHz(long long hz) {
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

bool TTeamServer::SignInRecord(const std::string& keyword) {
    static const char* const kinds[] = {"CLIENT:", "CONTEST:", "POSITION:", "CALL:", "CLIENT_ALIVE:",
                                        "REQ_DISCONNECT:", "RELEASE_GPS:", "STOP_GPS:"};
    for (const char* kind : kinds)
        if (keyword == kind) return true;
    return false;
}

bool TTeamServer::IsQsoRecord(const std::string& keyword) {
    return keyword == "LOG_QSO:" || keyword == "REV_QSO:" || keyword == "RMV_QSO:";
}

bool TTeamServer::FromItsPosition(TClient& c, const std::string& keyword, const std::string& id) {
    if (TTeamLog::PositionOfId(id) == c.Position) return true;
    Refuse(c, "not the QSO's position: " + keyword + id,
           "Refused " + keyword + id + ": a QSO id of another position is changed only there");
    return false;
}

void TTeamServer::CheckContest(TClient& c, const std::string& contest) {
    c.ContestOk = contest == Contest;
    Send(c, c.ContestOk ? std::string(";CONTEST_MATCH:")
                        : ";CONTEST_MISMATCH:Server runs " + Contest + " - this position runs " + contest);
}

void TTeamServer::Handle(TClient& c, const std::string& record) {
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

}  // namespace tovra::teamserver
