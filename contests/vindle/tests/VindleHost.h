// A test host for the module: loads Vindle.so by its stored name through the platform loader, binds
// it with the host binding, and lays out a private program folder from the fixture installation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/ContestBinding.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace vindletest {

using tovra::interfaces::TContestBinding;
using tovra::interfaces::TModuleBuffer;

// The lines one LOGQSO call logs, with the further lines fetched as the host does.
struct TLogged {
    bool Ok = false;
    int Count = 0;
    std::vector<std::string> Lines, Csv, Net;
};

class TVindleHost : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Sets the restart file and opens a definition of the fixture installation.
    bool Open(const std::string& definition, const std::string& restart = "Outside.rst");
    void Close() { contest.CLOSECONTESTDATA(); }

    std::string Text(void (TContestBinding::*query)(int32_t, char*, int32_t), int index, int length = 100);
    int Count(void (TContestBinding::*query)(int32_t*));
    // Every entry of a list query.
    std::vector<std::string> List(void (TContestBinding::*count)(int32_t*),
                                  void (TContestBinding::*at)(int32_t, char*, int32_t), int length = 500);

    // The own side of the exchange, then one QSO at the given time on the radio settings.
    void OwnStation(const std::string& call, const std::string& exchange);
    TLogged Log(const std::string& sent, const std::string& received, bool multiCounty = false, bool dupe = false,
                const std::string& mode = "CW", int hertz = 7040500, int side = 0);

    // A module export the host does not bind.
    template <class F>
    F* Export(const char* name) { return reinterpret_cast<F*>(module.GetProc(name)); }

    std::string Home() const { return home; }
    std::string HomeFile(const std::string& name) const { return home + "/" + name; }

    TModuleHandle module;
    TContestBinding contest;
    std::unique_ptr<TBoxWatcher> messages;
    std::string home;
};

}  // namespace vindletest
