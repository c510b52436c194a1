// The team server's record stream from the side of its connections: the input is a script of joins,
// byte runs received (cut anywhere), quiet spells, closed connections and writes that fail, also a
// connection that closes from inside a write the server makes to it. The server must never write to
// a connection it has forgotten nor forget one twice; the sanitizers catch the rest.
#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <vector>

#include "teamserver/ServerCore.h"

namespace {

using tovra::teamserver::TConnection;
using tovra::teamserver::TTeamServer;

struct TPeer {
    int Number = 0;
    bool Fails = false;         // its writes fail
    bool LeavesInWrite = false; // its next write finds it closed: it tells so from inside the write
    bool Closed = false;        // the server forgot it
    size_t Heard = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz_team_server";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::unique_ptr<TPeer>> peers;  // outlives the server, whose connections point at them
    TTeamServer server;
    server.Say = [](const std::string&) {};
    server.Contest = "TEST-CONTEST";
    server.Positions = "A,B,C";
    server.Log.Open("");  // the team log in memory only
    auto peer = [&](uint8_t byte) -> TPeer* { return peers.empty() ? nullptr : peers[byte % peers.size()].get(); };
    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const uint8_t op = next();
        switch (op % 8) {
            case 0: {
                if (peers.size() >= 6) break;
                auto p = std::make_unique<TPeer>();
                TPeer* raw = p.get();
                TConnection connection;
                connection.Write = [raw, &server](std::string_view text) {
                    if (raw->Closed) std::abort();  // a write to a forgotten connection
                    if (raw->LeavesInWrite) {
                        raw->LeavesInWrite = false;
                        server.Leave(raw->Number);
                        return false;
                    }
                    raw->Heard += text.size();
                    return !raw->Fails;
                };
                connection.Close = [raw] {
                    if (raw->Closed) std::abort();  // forgotten twice
                    raw->Closed = true;
                };
                raw->Number = server.Join(std::move(connection));
                peers.push_back(std::move(p));
                break;
            }
            case 1:
            case 2:
            case 3: {
                TPeer* p = peer(next());
                const size_t length = std::min<size_t>(next(), size - at);
                if (p != nullptr) server.Receive(p->Number, std::string_view(reinterpret_cast<const char*>(data + at), length));
                at += length;
                break;
            }
            case 4:
                if (TPeer* p = peer(next())) server.Leave(p->Number);
                break;
            case 5:
                if (TPeer* p = peer(next())) server.Quiet(p->Number);
                break;
            case 6:
                if (TPeer* p = peer(next())) p->Fails = !p->Fails;
                break;
            default:
                if (TPeer* p = peer(next())) p->LeavesInWrite = true;
                break;
        }
    }
    return 0;
}
