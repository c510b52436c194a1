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
    else if (line == "SILENT") {
        alive_.stop();
        silent_ = true;
    }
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

void TTeamServer::CatchUp(TClient& c, bool signingIn) {
    SendHighestId(c);
    if (signingIn) Send(c, ";SEND_RECON_MSGS:");
    // Asked again after a change of position: an answer still under way serves as well, since what a
    // position holds of a letter does not hang on its own letter.
    c.Asked.clear();
    for (const TTeamLog::TQso& q : Log.Qsos())
        if (c.Asked.insert(q.Position).second) Send(c, ";LAST_QSOID:" + q.Position);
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
    Send(c, ";LAST_OWN_QSOID:" + std::to_string(Log.HighestNumber(c.Position)) + c.Position);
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
                EndHeld(*c, false);
            }
        }
        std::vector<int> gone;
        for (const auto& [number, c] : clients_)
            if (c.Gone()) gone.push_back(number);
        for (int number : gone)
            if (TClient* c = ByNumber(number)) EndHeld(*c, true);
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

bool TTeamServer::TeamLogRecord(const std::string& held) {
    // Also the start of one whose name is cut.
    for (const std::string_view keyword : {";LOG_QSO:", ";REV_QSO:", ";RMV_QSO:", ";RECON:"})
        if (held.size() >= keyword.size() ? held.rfind(keyword, 0) == 0 : keyword.rfind(held, 0) == 0) return true;
    return false;
}

std::vector<int> TTeamServer::Numbers() const {
    std::vector<int> numbers;
    for (const auto& [number, c] : clients_) numbers.push_back(number);
    return numbers;
}

void TTeamServer::EndHeld(TClient& c, bool closed) {
    if (c.Refusing) {
        c.Refusing = false;
        c.Held.clear();
        return;
    }
    if (c.Held.size() <= 1) return;
    if (TeamLogRecord(c.Held)) {
        if (!closed) {
            // Asked for its end: a client answers the call at once, after the rest of the record.
            if (c.SignedIn() && !silent_) Send(c, ";SRVR_ALIVE:");
            return;
        }
        Say("REFUSED " + std::to_string(c.Number) + " cut off by the end of its connection: " +
            c.Held.substr(1, std::min(c.Held.size() - 1, MaxShown)));
        c.Held.clear();
        return;
    }
    // Its name is not whole yet: it may still become anything.
    if (c.Held.find(':') == std::string::npos && !closed) return;
    std::string record;
    record.swap(c.Held);
    if (!closed || c.Left) Handle(c, record);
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

bool TTeamServer::Acceptable(TClient& c, const std::string& record) {
    const std::string keyword = record.substr(0, record.find(':') + 1);
    const std::string id = TTeamLog::IdOf(record.substr(keyword.size()));
    if (!FromItsPosition(c, keyword, id)) return false;
    if (!TTeamLog::IsWhole(record)) {
        Refuse(c, "not a whole QSO record: " + record.substr(0, MaxShown),
               "Refused " + keyword + id + ": not a whole QSO line (call band mode time and exchange)");
        return false;
    }
    if (Log.Conflicts(record)) {
        RefuseConflict(c, id);
        return false;
    }
    return true;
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
        const bool signingIn = !busy && c.Position.empty();
        const bool changed = !busy && c.Position != payload;
        if (!busy) c.Position = payload;
        c.Refused = refusal.empty() ? std::string() : payload;
        Send(c, busy ? ";POSITION_BUSY:" : ";POSITION_FREE:");
        if (!refusal.empty()) Refuse(c, "position " + payload, refusal);
        SendInUse();
        if (changed) CatchUp(c, signingIn);
        if (signingIn) {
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
        if (!Acceptable(c, keyword + payload)) return;
        bool written = true;
        if (!Log.Take(keyword + payload, written)) {
            const std::string id = TTeamLog::IdOf(payload);
            Say("KNOWN " + std::to_string(c.Number) + " " + keyword + id);
            // Held as sent (a QSO offered again, a removal made already): its sender hears the echo
            // it waits for, the others nothing. A revision of a QSO the team log does not hold, or
            // saw removed, is told.
            if (!Log.Holds(id))
                Refuse(c, "no such QSO: " + keyword + id, "Refused " + keyword + id + ": the team log holds no QSO " + id);
            else if (keyword == "REV_QSO:")
                Refuse(c, "removed: " + keyword + id, "Refused " + keyword + id + ": QSO " + id + " was removed");
            else
                Send(c, record);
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
        // The forwarded records go into the team log first; only those it did not hold yet go on to
        // the others. A QSO record goes on as a live one does: a signed-in position holds the team log
        // up to now, so the record is all it lacks, and it joins its log at once (as a request to
        // merge it would only after the operator's "Process Now"). The queue's other records go on
        // as reconciliation records. Each QSO record is answered as a live one is; the confirmation
        // comes only when every line was taken (or held already) and is on disk: a refused line
        // leaves the queue with the position, for the operator.
        bool confirmed = true, taken = false, reconciled = false;
        for (std::string line : c.Recon) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (line.empty()) continue;
            const size_t timeEnd = line.find(':');
            if (timeEnd == std::string::npos) {
                Refuse(c, "queue line without its time: " + line.substr(0, MaxShown),
                       "A forwarded queue line without its time was refused: " + line.substr(0, 40));
                confirmed = false;
                continue;
            }
            const std::string record = line.substr(timeEnd + 1);
            const std::string kind = record.substr(0, record.find(':') + 1);
            if (IsQsoRecord(kind)) {
                if (!Acceptable(c, record)) {
                    confirmed = false;
                    continue;
                }
                bool written = true;
                if (!Log.Take(record, written)) continue;
                if (!written) Say("TEAM LOG NOT WRITTEN " + kind + TTeamLog::IdOf(record.substr(kind.size())));
                confirmed = confirmed && written;
                taken = true;
                SendOthers(c, ";" + record);
                continue;
            }
            reconciled = true;
            SendOthers(c, ";SAVE_RECON_MSG:127.0.0.1-" + std::to_string(c.Number) + ":" + line.substr(0, timeEnd) +
                              ":" + record);
        }
        if (reconciled) SendOthers(c, ";LOAD_RECON_MSGS:");
        if (taken) SendRates();
        c.Recon.clear();
        if (confirmed && !dropAck_) Send(c, ";ACK_RECON_MSGS:");
        dropAck_ = false;
    } else if (keyword == "LAST_QSOID:") {
        const std::string last = TTeamLog::IdOf(payload);
        // The answer holds the position's last id, or the letter alone when it holds none.
        const std::string position = TTeamLog::PositionOfId(last).empty() ? last : TTeamLog::PositionOfId(last);
        // Each ask is answered once: an answer nobody waits for brings nothing again.
        if (position.empty() || c.Asked.erase(position) == 0) return;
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
