// A test host for the contest modules on the name-exchange rules: a copy of the demo installation as
// the program folder (the frame tests' home), the module loaded through the platform loader and bound as the program binds it,
// and the program's sequences for logging a QSO live and for replaying the log after a CLEARSCORE.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "contestframework/AdifExport.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/ModuleForms.h"
#include "interfaces/ContestBinding.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Form.h"

namespace namehost {

namespace fs = std::filesystem;
using tovra::interfaces::TContestBinding;
using tovra::interfaces::TModuleBuffer;

using frametest::App;

// One QSO of a fixture: "radio|kHz|mode|sent exchange|yyyy-mm-dd hhnnss|received|dupe".
struct TQso {
    int Radio = 0;
    int Khz = 0;
    std::string Mode, Sent, When, Received;
    bool Dupe = false;
};

inline std::vector<TQso> ReadQsos(const std::string& path)
{
    std::vector<TQso> qsos;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string field; std::getline(s, field, '|');) f.push_back(field);
        f.resize(7);
        qsos.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2], f[3], f[4], f[5], f[6] == "1"});
    }
    return qsos;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A caller's text buffer of n characters and its terminator.
class TText {
public:
    explicit TText(int n = 200) : b_(static_cast<size_t>(n) + 1, '\0'), n_(n) {}
    operator char*() { return b_.data(); }
    int32_t Length() const { return n_; }
    std::string Text() const { return b_.data(); }

private:
    std::vector<char> b_;
    int32_t n_;
};

struct TScore {
    int Total = 0, Mults = 0, Cw = 0, Ph = 0;
    bool operator==(const TScore&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const TScore& s)
{
    return out << s.Total << " = " << s.Mults << " mults, " << s.Cw << " CW and " << s.Ph << " PH points";
}

class TNameModuleHost : public frametest::TFrameHome {
public:
    TNameModuleHost() : TFrameHome(DEMO_DATA) {}

    void SetUp() override
    {
        TFrameHome::SetUp();
        fs::create_directories(home + "/Logs");
    }

    void TearDown() override
    {
        if (module.Loaded()) {
            contest.CLOSECONTESTDATA();
            module.Free();
        }
        TFrameHome::TearDown();
    }

    bool Load(const std::string& name)
    {
        if (!module.Load(std::string(MODULE_DIR) + "/" + name + ".dll")) return false;
        return contest.Bind(module), true;
    }
    bool Exports(const std::string& name) const { return module.GetProc(name.c_str()) != nullptr; }

    // As the program opens a contest of its list, then starts a new log.
    bool Open(const std::string& definition, const std::string& sentCall = "W5XYZ")
    {
        Write("Logs/Test.rst", "");
        Write("Logs/Test.log", "");
        logged.clear();
        return OpenFiles(definition, sentCall);
    }

    // The program closed and started again on the same log: the module opens anew and scores the log
    // file's lines as a resume does, then hears the next QSO id and QSO number that the program takes
    // from its log and restart file. The log lines stay as they were written.
    bool Reopen(const std::string& definition, const std::string& sentCall = "W5XYZ")
    {
        contest.CLOSECONTESTDATA();
        if (!OpenFiles(definition, sentCall)) return false;
        for (const auto& l : logged) Score(Record(l.Line), l.Dupe, true);
        const auto next = static_cast<int32_t>(logged.size()) + 1;
        contest.SETQSOIDNUMBER(next);
        contest.UPDATEQSONUM(next);
        return true;
    }

    bool OpenFiles(const std::string& definition, const std::string& sentCall)
    {
        uint8_t ok = 9;
        contest.SETRESTARTFILENAME(File("Logs/Test.rst").c_str(), &ok);
        contest.SETLOGFILENAME(File("Logs/Test.log").c_str(), &ok);
        contest.OPENCONTESTDATA(File("ContestDefns/" + definition).c_str(), &ok);
        contest.INITQSOIDNUMBER();
        contest.UPDATESENTCALL(sentCall.c_str());
        return ok == 1;
    }

    std::string Check(int check, const std::string& text)
    {
        TText buffer(40);
        contest.PARSESTRTOCHECKATINDEX(check, text.c_str(), buffer, 40, 0);
        return buffer.Text();
    }

    std::string Record(const std::string& line)
    {
        TText record;
        contest.LOGVIEWTORESTARTLINE(line.c_str(), record, 200);
        return record.Text();
    }
    std::string Cabrillo(const std::string& line)
    {
        TText cabrillo;
        contest.LOGVIEWTOCABRILLOLINE(line.c_str(), cabrillo, 200);
        return cabrillo.Text();
    }
    // The module's own export that the program does not bind.
    std::string DupeInfo(const std::string& line)
    {
        using TDupeInfo = void (*)(char*, char*, int32_t);
        auto* parse = reinterpret_cast<TDupeInfo>(module.GetProc("PARSELOGSTRTODUPEINFO"));
        TText info(100);
        if (parse) parse(const_cast<char*>(line.c_str()), info, 100);
        return info.Text();
    }
    std::vector<std::string> Menu()
    {
        std::vector<std::string> menu;
        int32_t items = 0;
        contest.NUMCONTESTMENUITEMS(&items);
        for (int i = 0; i < items; ++i) {
            TText item(60);
            contest.MENUITEMATINDEX(i, item, 60);
            menu.push_back(item.Text());
        }
        return menu;
    }

    // The titles of the dialogs a menu item of the module shows (each answered Cancel).
    std::vector<std::string> DialogsOfMenuItem(const std::string& caption)
    {
        std::vector<std::string> shown;
        SetShowModalHookForTests([&](TForm* form) {
            shown.push_back(form->windowTitle().toStdString());
            return static_cast<int>(mrCancel);
        });
        namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
        int32_t code = 0;
        contest.PROCESSMENUITEM(caption.c_str(), b1, b2, b3, b4, b5, &code);
        SetShowModalHookForTests(nullptr);
        return shown;
    }

    // Points as the program scores a line: from its worked-station record (band, mode, call).
    void Score(const std::string& record, bool dupe, bool replay)
    {
        const auto fields = cfw::SplitTokens(record, ",");
        if (fields.size() < 4) return;
        contest.ADDQSOPOINTS(fields[3].c_str(), fields[1].c_str(), fields[2].c_str(), dupe);
        if (replay && !dupe) contest.MARKMULTFROMCSV(record.c_str());
    }

    // One QSO logged live; the log line, or "" when the module refused it.
    std::string Log(const TQso& q, std::string* csv = nullptr, std::string* network = nullptr)
    {
        contest.SETRADIOLOGPARMS(q.Radio, q.Mode.c_str(), q.Khz * 1000);
        TModuleBuffer<200> line, csvLine, net;
        uint8_t ok = 0;
        int32_t count = 0;
        contest.LOGQSO((q.Sent + ":" + q.When).c_str(), q.Received.c_str(), line, csvLine, net, q.Dupe, &ok, 200, 0,
                       &count, 0);
        if (csv) *csv = csvLine.Text();
        if (network) *network = net.Text();
        if (!ok) return "";
        EXPECT_EQ(count, 1);
        Score(Record(line.Text()), q.Dupe, false);
        logged.push_back({line.Text(), q.Dupe});
        std::ofstream(File("Logs/Test.log"), std::ios::app) << line.Text() << "\n";
        if (PushQsoNumber) contest.UPDATEQSONUM(static_cast<int32_t>(logged.size()) + 1);
        return line.Text();
    }

    // One row of a small log's table, logged live: a refused QSO says only `refusal`, a logged one says
    // nothing. The log line, or "" when the module refused it.
    std::string LogTableRow(const TQso& q, const std::string& refusal)
    {
        messages->Clear();
        const std::string line = Log(q);
        if (line.empty())
            EXPECT_EQ(messages->Texts(), std::vector<std::string>{refusal}) << q.Received;
        else
            EXPECT_TRUE(messages->Texts().empty()) << q.Received << ::testing::PrintToString(messages->Texts());
        return line;
    }

    // `check` of the logged QSOs live, after CLEARSCORE and the replay, and after the contest was
    // opened again on its log.
    template <class Check>
    void CheckLiveReplayedAndReopened(const std::string& definition, const std::string& sentCall, const Check& check)
    {
        check("live");
        Replay();
        check("after CLEARSCORE and the replay");
        ASSERT_TRUE(Reopen(definition, sentCall)) << definition;
        check("opened again on the log");
    }

    // The log replayed as "Recalculate Score" and a resume do it.
    void Replay()
    {
        contest.CLEARSCORE();
        for (const auto& l : logged) Score(Record(l.Line), l.Dupe, true);
    }

    TScore Scores()
    {
        TScore s;
        contest.GETTOTALSCORE(&s.Total);
        contest.GETMULTCOUNT(&s.Mults);
        contest.GETCWPOINTS(&s.Cw);
        contest.GETPHPOINTS(&s.Ph);
        return s;
    }

    // Logs a fixture; every QSO gives "LOG:", "CSV:" and "CAB:" lines or the refusal that stopped it.
    std::string LogFixture(const std::vector<TQso>& qsos)
    {
        std::string out;
        for (const auto& q : qsos) {
            messages->Clear();
            std::string csv;
            const std::string line = Log(q, &csv);
            if (line.empty()) {
                const auto texts = messages->Texts();
                out += "REFUSED: " + (texts.empty() ? std::string("(no message)") : texts.back()) + "\n";
                continue;
            }
            out += "LOG: " + line + "\nCSV: " + csv + "\nCAB: " + Cabrillo(line) + "\n";
        }
        return out;
    }

    // The ADIF export through its dialog, every tag's line unchecked; the file's text.
    std::string ExportAdif(std::vector<std::string>* tags = nullptr)
    {
        App();
        const std::string out = File("Logs/Export.adi");
        SetShowModalHookForTests([&](TForm* form) {
            auto* dialog = dynamic_cast<cfw::TfmAdifExport*>(form);
            if (dialog == nullptr) return UnexpectedForm(form);
            for (int i = 0; tags && i < dialog->clbTagList->count(); ++i)
                tags->push_back(dialog->clbTagList->item(i)->text().toStdString());
            dialog->ebExportTo->setText(QString::fromStdString(out));
            dialog->bnExportClick();
            return static_cast<int>(mrNone);
        });
        contest.PROCESSADIFEXPORT();
        SetShowModalHookForTests(nullptr);
        return ReadText(out);
    }

    struct TLogged {
        std::string Line;
        bool Dupe;
    };
    std::vector<TLogged> logged;
    // The program tells the module the next QSO number after each QSO; a module's own serials must not
    // depend on it, so a test may log without.
    bool PushQsoNumber = true;
    TModuleHandle module;
    TContestBinding contest;
};


// The About box (through its menu item "About <contest>"), the countdown and the ADIF export dialog as
// the operator sees them, each answered with Cancel and saved as "<prefix>about.png", "...countdown.png"
// and "...adif.png" beside the build's other test pictures; their titles checked.
template <class Contest, class Messages>
void ExpectFormsFromTheMenu(Contest& contest, const Messages& messages, const std::string& contestName,
                            const std::string& picturePrefix)
{
    App();
    std::vector<std::string> titles;
    SetShowModalHookForTests([&](TForm* form) {
        const std::string title = form->windowTitle().toStdString();
        titles.push_back(title);
        if (auto* countdown = dynamic_cast<cfw::TfmTimeNext*>(form)) countdown->tmNextTimer();
        const std::string kind =
            title.rfind("About", 0) == 0 ? "about" : (title.find("ADIF") != std::string::npos ? "adif" : "countdown");
        EXPECT_TRUE(form->grab().save(QString::fromStdString(picturePrefix + kind + ".png"))) << title;
        return static_cast<int>(mrCancel);
    });
    TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = 9;
    contest.PROCESSMENUITEM(("About " + contestName).c_str(), b1, b2, b3, b4, b5, &code);
    contest.SHOWCOUNTDOWN();
    contest.PROCESSADIFEXPORT();
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(titles.size(), 3u) << ::testing::PrintToString(messages.Texts());
    EXPECT_EQ(titles[0], "About the " + contestName);
    EXPECT_EQ(titles[1].rfind("Next running: ", 0), 0u) << titles[1];
    EXPECT_EQ(titles[2], "Exporting Log as ADIF File");
}

}  // namespace namehost
