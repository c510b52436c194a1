// The contest's own tools menu: its list of texts and the dispatch of a picked item. The dispatch is
// a table of captions; the route, map and statistics tools register their commands into it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TStringList.h"

namespace vindle {

// What a command gets: the host's five buffers (11 characters each) and its result code.
struct TMenuCall {
    char* b1;
    char* b2;
    char* b3;
    char* b4;
    char* b5;
    int32_t* code;
    std::string_view item{};  // the picked item as the host gave it
};
using TMenuCommand = std::function<void(TMenuCall&)>;

// Builds the menu list of the contest (the last entry names the contest).
void BuildContestMenu(TStringList& list, std::string_view contestName);

// The tools behind the menu items are services named as their owners name them ("NextCounty",
// "PrepareStatistics", ...). Until a service is registered its item only says that it is not available.
void SetMenuService(std::string_view serviceName, TMenuCommand command);
// Adds a caption to the dispatch table, compared without case with the whole item; it is tested after
// the captions already there and before those found inside an item ("About"). A caption already in
// the table gets the new command instead.
void AddMenuEntry(std::string_view caption, TMenuCommand command);
// Multi-county operation is active (asked after "Initiate Multi-County Operation"); false until the
// route services register their answer.
void SetMultiCountyActiveQuery(std::function<bool()> query);

// Runs the tool of an item caption with the host's buffers.
void ProcessMenuItem(std::string_view item, TMenuCall& call);

// Opens a document of the Documents folder, named by its bare file name, with its associated program
// (a path is opened with the platform's OpenDocument).
void OpenPartyDocument(std::string_view fileName);

}  // namespace vindle
