// What the crossing workflow tests share: the demo party (Delaware: NewCastleCounty NCC, KentCounty KEN,
// SussexCounty SUS) opened in a private program folder, a message recorder, scripted modal windows and
// file dialogs, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "VindleHome.h"
#include "contests/vindle/Crossingforms.h"
#include "contests/vindle/VindleState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace crossingtest {

namespace fs = std::filesystem;

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "vindle_crossing_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

inline std::string Pictures() { return std::string(std::getenv("TOVRA_BIN_DIR")) + "/../tests"; }

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TCrossingHome : public vindletest::TVindleHome {
protected:
    void SetUp() override
    {
        App();
        TVindleHome::SetUp();
        OpenDemoParty();
        if (HasFatalFailure()) return;
        maps = vindle::State().Def.MapsFolder;
        fs::create_directories(maps);
        fs::create_directories(vindle::State().Def.DocumentsFolder);
        SetShowModalHookForTests([this](TForm* form) {
            if (modal.empty()) return UnexpectedForm(form);
            auto step = modal.front();
            modal.pop_front();
            return step(form);
        });
        SetFileDialogHookForTests([this](const TFileDialogRequest& request, std::string& path) {
            requests.push_back(request);
            if (files.empty()) return false;
            path = files.front();
            files.pop_front();
            return !path.empty();
        });
    }
    void TearDown() override
    {
        SetShowModalHookForTests({});
        SetFileDialogHookForTests({});
        TVindleHome::TearDown();
    }
    std::string Maps(const std::string& name) const { return maps + "/" + name; }
    void Write(const std::string& path, const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    // The next modal window's work; answers its modal result (mrNone: the form's own).
    template <class Form>
    void Expect(std::function<void(Form&)> work)
    {
        modal.push_back([work](TForm* form) {
            auto* typed = dynamic_cast<Form*>(form);
            EXPECT_NE(typed, nullptr) << "another window was shown";
            if (typed) work(*typed);
            return static_cast<int>(mrNone);
        });
    }

    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    std::string maps;
    std::deque<std::function<int(TForm*)>> modal;
    std::deque<std::string> files;  // answers of the file dialogs; "" cancels
    std::vector<TFileDialogRequest> requests;
};

}  // namespace crossingtest
