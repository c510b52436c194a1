// TovraFakeServer: a small stand-in for the team's logging server on loopback. It accepts clients,
// answers sign-in, position and operator requests, relays QSO, note and band records between clients,
// takes forwarded reconciliation queues, relays its GPS to the clients that asked for it, and sends
// what it is told on its standard input.
//
// Usage: TovraFakeServer [--port N] [--contest NAME] [--positions A,B,C] [--operators K1AA,K2BB] [--alive-ms N]
// Prints "PORT <n>" once listening, then one line per event ("RECV <client> <record>", "JOIN <client>",
// "LEFT <client>"). Commands, one per line on standard input:
//   ALL <text>           send text as it stands to every client
//   TO <client> <text>   send text to one client (clients are numbered from 1 in order of joining)
//   SPLIT <client> <n> <text>  send text in two writes, the first n bytes, then the rest after a pause
//   GPS <sentence>       relay ";GPS:<sentence>" to every client that asked for the server's GPS
//                        (";RELEASE_GPS:") and has not stopped it (";STOP_GPS:")
//   SILENT               stop the alive calls
//   QUIT                 end
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct TClient {
    int Number = 0;
    QTcpSocket* Socket = nullptr;
    std::string Held, Position, OperatorId;
    bool WantsGps = false;
    std::vector<std::string> Recon;  // forwarded queue lines of this client
};

class TFakeServer {
public:
    std::string Contest = "TEST-CONTEST";
    std::string Positions = "A,B,C";
    std::string Operators = "K1AA,K2BB,K3CC";
    int TimeoutSeconds = 30;

    bool Listen(quint16 port) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
        return server_.listen(QHostAddress::LocalHost, port);
    }
    quint16 Port() const { return server_.serverPort(); }

    void StartAlive(int ms) {
        if (ms <= 0) return;
        alive_.setInterval(ms);
        QObject::connect(&alive_, &QTimer::timeout, &alive_, [this] { SendAll(";SRVR_ALIVE:"); });
        alive_.start();
    }

    void Command(const std::string& line) {
        if (line == "QUIT") QCoreApplication::quit();
        else if (line == "SILENT") alive_.stop();
        else if (line.rfind("ALL ", 0) == 0) SendAll(line.substr(4));
        else if (line.rfind("GPS ", 0) == 0) {
            for (auto& [socket, c] : clients_)
                if (c.WantsGps) Send(c, ";GPS:" + line.substr(4));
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
            if (c == nullptr) return;
            Send(*c, text.substr(0, n));
            const int number = c->Number;
            QTimer::singleShot(100, &server_, [this, number, rest = text.substr(n)] {
                if (TClient* later = ByNumber(number)) Send(*later, rest);
            });
        }
    }

private:
    static void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    TClient* ByNumber(int number) {
        for (auto& [socket, c] : clients_)
            if (c.Number == number) return &c;
        return nullptr;
    }

    void Send(TClient& c, const std::string& text) {
        c.Socket->write(text.data(), static_cast<qint64>(text.size()));
        c.Socket->flush();
    }
    void SendAll(const std::string& text) {
        for (auto& [socket, c] : clients_) Send(c, text);
    }
    void SendOthers(const TClient& from, const std::string& text) {
        for (auto& [socket, c] : clients_)
            if (c.Number != from.Number) Send(c, text);
    }

    void Accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            TClient& c = clients_[socket];
            c.Number = ++joined_;
            c.Socket = socket;
            Say("JOIN " + std::to_string(c.Number));
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                Read(socket);
                TClient& gone = clients_[socket];
                if (!gone.Held.empty()) Handle(gone, gone.Held);
                Say("LEFT " + std::to_string(gone.Number));
                clients_.erase(socket);
                socket->deleteLater();
                SendInUse();
            });
        }
    }

    // The client's records arrive whole or cut like any stream: a record ends where the next begins.
    void Read(QTcpSocket* socket) {
        TClient& c = clients_[socket];
        c.Held += socket->readAll().toStdString();
        size_t start = c.Held.find(';');
        if (start == std::string::npos) return;
        for (size_t next = c.Held.find(';', start + 1); next != std::string::npos; next = c.Held.find(';', start + 1)) {
            Handle(c, c.Held.substr(start, next - start));
            start = next;
        }
        c.Held.erase(0, start);
        // The last record of a read is taken once the client is quiet (clients send whole records).
        QTimer::singleShot(50, socket, [this, socket] {
            auto it = clients_.find(socket);
            if (it == clients_.end() || it->second.Held.empty()) return;
            std::string record;
            record.swap(it->second.Held);
            Handle(it->second, record);
        });
    }

    // Each client hears what the others hold.
    std::string InUse(const TClient& to, std::string TClient::*field) const {
        std::string list;
        for (const auto& [socket, c] : clients_)
            if (c.Number != to.Number && !(c.*field).empty()) list += (list.empty() ? "" : ",") + c.*field;
        return list;
    }
    void SendInUse() {
        for (auto& [socket, c] : clients_)
            Send(c, ";POS_IN_USE:" + InUse(c, &TClient::Position) + ";OPIDS_IN_USE:" + InUse(c, &TClient::OperatorId));
    }
    bool Taken(const TClient& c, std::string TClient::*field, const std::string& value) const {
        for (const auto& [socket, other] : clients_)
            if (other.Number != c.Number && other.*field == value) return true;
        return false;
    }

    void Handle(TClient& c, const std::string& record) {
        Say("RECV " + std::to_string(c.Number) + " " + record);
        const size_t colon = record.find(':');
        if (colon == std::string::npos) return;
        const std::string keyword = record.substr(1, colon);
        const std::string payload = record.substr(colon + 1);
        if (keyword == "CLIENT:") {
            Send(c, payload == Contest ? std::string(";CONTEST_MATCH:")
                                       : ";CONTEST_MISMATCH:Server runs " + Contest + ", client runs " + payload);
            Send(c, ";POSITIONS:" + Positions + ";OPERATORS:" + Operators + ";NET_TIMEOUT:" +
                        std::to_string(TimeoutSeconds) + ";SRVR_ALIVE:");
        } else if (keyword == "POSITION:") {
            const bool busy = Taken(c, &TClient::Position, payload);
            if (!busy) c.Position = payload;
            Send(c, busy ? ";POSITION_BUSY:" : ";POSITION_FREE:");
            SendInUse();
        } else if (keyword == "CALL:") {
            const bool busy = Taken(c, &TClient::OperatorId, payload);
            if (!busy) c.OperatorId = payload;
            Send(c, busy ? ";CALL_BUSY:" : ";CALL_FREE:");
            SendInUse();
        } else if (keyword == "LOG_QSO:" || keyword == "REV_QSO:" || keyword == "RMV_QSO:") {
            SendAll(record);  // the sender gets its own echo, as a real server's relay gives it
        } else if (keyword == "FREQ:") {
            SendAll(";UPDATE_BANDOPS:20," + c.OperatorId + "," + payload);
        } else if (keyword == "CLEAR_BANDOPS:" || keyword == "FDBONUS:" || keyword == "FDGOTA:") {
            SendOthers(c, record);
        } else if (keyword == "SENDNOTE:") {
            const std::string target = payload.substr(0, payload.find(','));
            for (auto& [socket, other] : clients_)
                if (other.Number != c.Number && (target == "TOALL" || other.OperatorId == target)) Send(other, record);
        } else if (keyword == "RECON:") {
            c.Recon.push_back(payload);
        } else if (keyword == "END_OF_RECON_MSGS:") {
            Send(c, ";ACK_RECON_MSGS:");
            // The others get what they missed and are asked to merge it.
            for (const std::string& line : c.Recon) {
                const size_t timeEnd = line.find(':');
                if (timeEnd == std::string::npos) continue;
                SendOthers(c, ";SAVE_RECON_MSG:127.0.0.1-" + std::to_string(c.Number) + ":" + line.substr(0, timeEnd) +
                                  ":" + line.substr(timeEnd + 1));
            }
            if (!c.Recon.empty()) SendOthers(c, ";LOAD_RECON_MSGS:");
            c.Recon.clear();
        } else if (keyword == "REQ_BUSY_RECON:") {
            Send(c, ";ACK_BUSY_RECON:");
        } else if (keyword == "RELEASE_GPS:" || keyword == "STOP_GPS:") {
            c.WantsGps = keyword == "RELEASE_GPS:";
        } else if (keyword == "REQ_DISCONNECT:") {
            c.Socket->disconnectFromHost();
        }
    }

    QTcpServer server_;
    QTimer alive_;
    std::map<QTcpSocket*, TClient> clients_;
    int joined_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    TFakeServer server;
    quint16 port = 0;
    int aliveMs = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const std::string value = args[i + 1].toStdString();
        if (key == "--port") port = static_cast<quint16>(std::stoi(value));
        else if (key == "--contest") server.Contest = value;
        else if (key == "--positions") server.Positions = value;
        else if (key == "--operators") server.Operators = value;
        else if (key == "--alive-ms") aliveMs = std::stoi(value);
        else if (key == "--timeout") server.TimeoutSeconds = std::stoi(value);
    }
    if (!server.Listen(port)) {
        std::fprintf(stderr, "cannot listen on port %u\n", port);
        return 1;
    }
    std::printf("PORT %u\n", server.Port());
    std::fflush(stdout);
    server.StartAlive(aliveMs);

    QSocketNotifier input(0, QSocketNotifier::Read);
    std::string commands;
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        char buffer[4096];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        commands.append(buffer, static_cast<size_t>(n));
        for (size_t end = commands.find('\n'); end != std::string::npos; end = commands.find('\n')) {
            std::string line = commands.substr(0, end);
            commands.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            server.Command(line);
        }
    });
    return app.exec();
}
