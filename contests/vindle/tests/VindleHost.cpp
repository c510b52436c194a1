// The test host (see VindleHost.h).
#include "VindleHost.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"

namespace vindletest {

namespace fs = std::filesystem;

void TVindleHost::SetUp()
{
    char pattern[] = "/tmp/vindle-home-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    fs::copy(fs::path(VINDLE_TEST_DATA) / "home", home, fs::copy_options::recursive);
    SetProgramFolderForTests(home + "/");
    // Local time of the station: 07:00 on the contest day, five hours behind UTC.
    SetTestClock([] { return TDateTime{EncodeDate(2026, 9, 12).Val + EncodeTime(12, 0, 0, 0).Val}; }, -300);
    messages = std::make_unique<TBoxWatcher>(TBoxWatcher::kReadAfterwards);

    const char* bin = std::getenv("TOVRA_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(module.Load(std::string(bin) + "/Vindle.dll")) << module.LastError();
    contest.Bind(module);
    ASSERT_TRUE(contest.Has(TContestBinding::kOPENCONTESTDATA));
    contest.INITQSOIDNUMBER();
    contest.UPDATESENTCALL("");
    contest.SETOPERATORID("");
    contest.SETCONTESTNAME("");
    uint8_t ok = 0;
    contest.SETSTATESELECTFILE("", &ok);
}

void TVindleHost::TearDown()
{
    if (module.Loaded()) contest.CLOSECONTESTDATA();
    module.Free();
    messages.reset();
    ResetClock();
    SetProgramFolderForTests("");
    std::error_code ignored;
    fs::remove_all(home, ignored);
}

bool TVindleHost::Open(const std::string& definition, const std::string& restart)
{
    uint8_t ok = 0;
    contest.SETRESTARTFILENAME(HomeFile(restart).c_str(), &ok);
    contest.OPENCONTESTDATA(HomeFile("ContestDefns/" + definition).c_str(), &ok);
    return ok == 1;
}

std::string TVindleHost::Text(void (TContestBinding::*query)(int32_t, char*, int32_t), int index, int length)
{
    std::vector<char> buffer(static_cast<size_t>(length) + 1, 'x');
    buffer[static_cast<size_t>(length)] = '\0';
    buffer[0] = '\0';
    (contest.*query)(index, buffer.data(), length);
    return buffer.data();
}

int TVindleHost::Count(void (TContestBinding::*query)(int32_t*))
{
    int32_t count = -99;
    (contest.*query)(&count);
    return count;
}

std::vector<std::string> TVindleHost::List(void (TContestBinding::*count)(int32_t*),
                                          void (TContestBinding::*at)(int32_t, char*, int32_t), int length)
{
    std::vector<std::string> list;
    const int n = Count(count);
    for (int i = 0; i < n; ++i) list.push_back(Text(at, i, length));
    return list;
}

void TVindleHost::OwnStation(const std::string& call, const std::string& exchange)
{
    contest.UPDATESENTCALL(call.c_str());
    contest.SETOPERATORID("OP1");
    contest.SETOPERATORPOSITION("A");
    contest.UPDATESENTEXCHANGE(exchange.c_str());
}

TLogged TVindleHost::Log(const std::string& sent, const std::string& received, bool multiCounty, bool dupe,
                         const std::string& mode, int hertz, int side)
{
    TLogged result;
    int32_t count = 0;
    for (int index = 0; index == 0 || (result.Ok && index < count); ++index) {
        TModuleBuffer<200> stamp(sent), entry(received), line, csv, net;
        uint8_t ok = 0;
        contest.SETRADIOLOGPARMS(side, mode.c_str(), hertz);
        contest.LOGQSO(stamp.Data(), entry.Data(), line, csv, net, dupe ? 1 : 0, &ok, 200, multiCounty ? 1 : 0,
                       &count, index);
        if (index == 0) {
            result.Ok = ok == 1;
            result.Count = count;
        }
        if (ok != 1) break;
        result.Lines.push_back(line.Text());
        result.Csv.push_back(csv.Text());
        result.Net.push_back(net.Text());
    }
    return result;
}

}  // namespace vindletest
