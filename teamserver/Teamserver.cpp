// TovraTeamServer: the team's logging server. It accepts clients, answers sign-in, position and
// operator requests, relays QSO, note and band records between the signed-in positions, keeps the team
// log, takes forwarded reconciliation queues, relays its GPS to the positions that asked for it, and sends
// what it is told on its standard input. The signed-in positions hear the team's rates from its log
// (";RATES:") after every change of it and once a minute.
//
// Usage: TovraTeamServer [--listen ADDRESS] [--port N] [--contest NAME] [--positions A,B,C]
//                        [--operators K1AA,K2BB] [--timeout SECONDS] [--alive-ms N] [--team-log FILE]
// It listens on 127.0.0.1 unless told another address (a LAN's), on the client's port 49201 unless told
// another (0: any free port). It calls every client (";SRVR_ALIVE:") every third of the time-out unless
// --alive-ms says otherwise (0: never).
// It trusts no connection: only a connection that signed in to one of its positions, running its
// contest, is answered anything but its sign-in, and each position is held by one connection. A QSO,
// revision or removal is taken only from the position its id names, once it has ended (the next
// record's ";") and its QSO line is whole. A record longer than 65536 characters is refused whole. A
// refused sender is told why in a note from "SERVER".
// Prints "PORT <n>" once listening, then one line per event ("RECV <client> <record>", "JOIN <client>",
// "LEFT <client>", "REFUSED <client> <why>", "KNOWN <client> <record>", "CAUGHT UP <client> ..."). Commands,
// one per line on standard input:
//   ALL <text>           send text as it stands to every client
//   TO <client> <text>   send text to one client (clients are numbered from 1 in order of joining)
//   SPLIT <client> <n> <text>  send text in two writes, the first n bytes, then the rest after a pause
//   GPS <sentence>       relay ";GPS:<sentence>" to every client that asked for the server's GPS
//                        (";RELEASE_GPS:") and has not stopped it (";STOP_GPS:")
//   SILENT               stop the alive calls
//   DROP_ACK             the next forwarded queue is taken without its ";ACK_RECON_MSGS:" (a lost answer)
//   QUIT                 end
#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "teamserver/ServerCore.h"

namespace {

using tovra::teamserver::MaxRecord;
using tovra::teamserver::TTeamServer;

// The server's sockets: each connection's bytes go to the core as they come, its closing too; the
// core's writes go to the socket, and a write the socket cannot make tells the core so.
class TListener {
public:
    explicit TListener(TTeamServer& server) : server_(server) {}
    // The sockets go with the listening server after this: they tell nobody of their closing then.
    ~TListener() {
        for (QTcpSocket* socket : listening_.findChildren<QTcpSocket*>())
            QObject::disconnect(socket, nullptr, nullptr, nullptr);
    }
    bool Listen(const QHostAddress& address, quint16 port) {
        QObject::connect(&listening_, &QTcpServer::newConnection, &listening_, [this] { Accept(); });
        return listening_.listen(address, port);
    }
    quint16 Port() const { return listening_.serverPort(); }

private:
    void Accept() {
        while (QTcpSocket* socket = listening_.nextPendingConnection()) {
            // What the system holds for a connection stays small: the rest waits in the sender's stream.
            socket->setReadBufferSize(static_cast<qint64>(MaxRecord));
            // A record relayed goes at once, not held back until the position answers the one before.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            tovra::teamserver::TConnection connection;
            connection.Write = [socket](std::string_view text) {
                if (socket->state() != QAbstractSocket::ConnectedState) return false;
                const qint64 written = socket->write(text.data(), static_cast<qint64>(text.size()));
                socket->flush();  // a peer found gone here closes the socket at once
                return written == static_cast<qint64>(text.size()) && socket->state() == QAbstractSocket::ConnectedState;
            };
            connection.Close = [socket] {
                QObject::disconnect(socket, nullptr, nullptr, nullptr);
                socket->abort();
                socket->deleteLater();
            };
            const int number = server_.Join(std::move(connection));
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, number] {
                Read(socket, number);
                // The last record of a read is taken once the client is quiet (clients send whole records).
                QTimer::singleShot(50, socket, [this, number] { server_.Quiet(number); });
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, number] {
                Read(socket, number);
                server_.Leave(number);
            });
        }
    }
    void Read(QTcpSocket* socket, int number) {
        while (socket->bytesAvailable() > 0) {
            const QByteArray bytes = socket->read(static_cast<qint64>(MaxRecord));
            server_.Receive(number, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        }
    }

    TTeamServer& server_;
    QTcpServer listening_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    TTeamServer server;
    TListener listener(server);
    quint16 port = 49201;
    QHostAddress address(QHostAddress::LocalHost);
    std::string teamLog = "TovraTeamLog.log";
    int aliveMs = -1;  // unless told: a third of the time-out, so a quiet spell never reads as a lost server
    QStringList args = app.arguments();
    // Started by an operator (or a script) without anyone to type commands: standard input is left alone.
    const bool readsCommands = !args.contains("--no-commands");
    args.removeAll("--no-commands");
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const std::string value = args[i + 1].toStdString();
        if (key == "--port") port = static_cast<quint16>(std::stoi(value));
        else if (key == "--listen") {
            if (!address.setAddress(args[i + 1])) {
                std::fprintf(stderr, "not an address: %s\n", value.c_str());
                return 1;
            }
        }
        else if (key == "--contest") server.Contest = value;
        else if (key == "--positions") server.Positions = value;
        else if (key == "--operators") server.Operators = value;
        else if (key == "--alive-ms") aliveMs = std::stoi(value);
        else if (key == "--timeout") server.TimeoutSeconds = std::stoi(value);
        else if (key == "--team-log") teamLog = value;
    }
    if (!server.Log.Open(teamLog)) {
        std::fprintf(stderr, "cannot open the team log %s\n", teamLog.c_str());
        return 1;
    }
    if (!listener.Listen(address, port)) {
        std::fprintf(stderr, "cannot listen on %s port %u\n", address.toString().toStdString().c_str(), port);
        return 1;
    }
    std::printf("PORT %u\n", listener.Port());
    if (server.Log.Skipped() > 0)
        std::printf("TEAM LOG SKIPPED %zu lines that are no whole QSO records (left in %s)\n", server.Log.Skipped(),
                    teamLog.c_str());
    std::fflush(stdout);
    server.StartAlive(aliveMs >= 0 ? aliveMs : server.TimeoutSeconds * 1000 / 3);
    server.StartRates();

    QSocketNotifier input(0, QSocketNotifier::Read);
    input.setEnabled(readsCommands);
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
