// Helpers of the contest modules' statistics tests: continents of the fixture calls, every report of a
// log against its golden file, and the module's statistics dialog opened from its menu and driven by
// a script, with what it left behind.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "contestframework/StatReports.h"
#include "interfaces/ContestBinding.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace statstest {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Continents of the fixture calls by their first letters (OA South America; Q and the rest unknown).
inline int FixtureContinent(std::string_view call)
{
    if (call.size() >= 2 && (call.substr(0, 2) == "OA")) return 2;
    if (call.empty()) return 0;
    switch (call[0]) {
    case 'K': case 'N': case 'W': case 'A': case 'V': return 1;
    case 'D': case 'O': case 'G': case '4': return 3;
    case 'J': return 4;
    case 'Z': return 5;
    default: return 0;
    }
}

// Every report the options offer, in their order, as "Process/Save" appends them.
inline std::string AllReports(const std::string& log, const cfw::TStatisticsOptions& options)
{
    cfw::TStatisticsReports reports(log, options);
    std::string text;
    for (auto r : options.Reports) text += reports.ReportText(r);
    return text;
}

// Each fixture log of the folder against "<log's name>.txt" beside it (STATS_UPDATE_GOLDEN writes them).
inline void ExpectGoldenReports(const std::string& folder, const std::vector<std::string>& logs,
                                const cfw::TStatisticsOptions& options)
{
    const bool update = std::getenv("STATS_UPDATE_GOLDEN") != nullptr;
    for (const auto& log : logs) {
        const std::string golden = folder + "/" + log.substr(0, log.rfind('.')) + ".txt";
        const std::string text = AllReports(folder + "/" + log, options);
        if (update) std::ofstream(golden, std::ios::binary) << text;
        EXPECT_EQ(text, ReadFile(golden)) << golden;
    }
}

template <class T>
T* Child(QWidget* form, const char* name)
{
    T* child = form->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void Click(QWidget* form, const char* name)
{
    if (auto* b = form->findChild<QAbstractButton*>(name)) b->click();
    else ADD_FAILURE() << "no button " << name;
}

// The module's "Prepare Statistics": the dialog goes to script, the results viewer's text to viewed
// (each viewer answered Cancel and pictured as "<picture>-viewer.png").
struct TStatisticsRun {
    std::vector<std::string> Titles;
    std::vector<std::string> Viewed;
};

inline TStatisticsRun RunStatistics(tovra::interfaces::TContestBinding& contest, const std::string& item,
                                    const std::string& picture, const std::function<void(TForm*)>& script)
{
    TStatisticsRun run;
    SetShowModalHookForTests([&](TForm* form) {
        run.Titles.push_back(form->windowTitle().toStdString());
        if (auto* view = form->findChild<QPlainTextEdit*>("moView")) {
            run.Viewed.push_back(view->toPlainText().toStdString());
            if (run.Viewed.size() == 1) form->grab().save(QString::fromStdString(picture + "-viewer.png"));
            return static_cast<int>(mrCancel);
        }
        script(form);
        return static_cast<int>(mrCancel);
    });
    tovra::interfaces::TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = 0;
    contest.PROCESSMENUITEM(item.c_str(), b1, b2, b3, b4, b5, &code);
    SetShowModalHookForTests(nullptr);
    return run;
}

// Names of the dialog's report check boxes, top to bottom.
inline std::vector<std::string> ReportChecks(QWidget* form)
{
    std::vector<std::string> names;
    auto* box = Child<QGroupBox>(form, "gbSelect");
    for (auto* check : box->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
        if (check->objectName() != "ckbViewOnCompletion") names.push_back(check->text().toStdString());
    return names;
}

}  // namespace statstest
