// The contest list (the contests this installation offers, from Contests.dat) and the contest object
// as the application core owns them. The contest host fills in binding and forwarding to the module.
#pragma once

#include <ostream>
#include <string>

#include "platform/core/TStringList.h"

class TContestStartup {
public:
    TContestStartup();
    // The contest definitions directory (at most 260 characters), where module and definition live.
    void SetContestDirectory(const std::string& directory);
    const std::string& ContestDirectory() const { return contestDirectory_; }
    // False (after "Could not open the contests file") when the file can't be read; true otherwise,
    // also when no line qualifies. The lists are not cleared first.
    bool ReadContestsFile(const std::string& path);
    void GetContestNames(TStringList& names) const;
    void WriteInfo(std::ostream& out) const;

    TStringList Entries;  // sorted: the value of each accepted line as written
    TStringList Names;    // sorted: the contest name of each accepted line

private:
    bool ContestFilePresent(const std::string& name) const;
    std::string contestDirectory_;
};

// The open contest. Without a loaded module every call answers its neutral value silently.
class TContest {
public:
    bool IsOpen() const { return false; }
    void SetOperatorPosition(const std::string& /*position*/) {}
    void SetOperatorId(const std::string& /*id*/) {}
    void WriteInfo(std::ostream& out) const;
    std::string RestartFile;
    std::string DefinitionFile;
    std::string ModuleFile;
    TStringList MissingFunctions;  // the module path first, then each missing export
};
