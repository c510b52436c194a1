// The header of the Cabrillo log as the client writes it (from the user settings or from the Cabrillo
// information file), and the import of a Cabrillo file's header and QSO lines.
#pragma once

#include <string>
#include <vector>

#include "client/core/Userinformation.h"

namespace tovra::logging {

// The core's user information: the header shows it, and a header import fills it.
using TCabrilloUser = ::TUserInformation;

// The contest definition's switches that the host reads.
struct TCabrilloContest {
    bool RequiresArrlSection = false, RequiresModeClass = false, RequiresYLIndicator = false;
    bool RequiresUnder21Indicator = false, RequiresCountyOfQth = false, RequiresCabrillo = false;
    bool HasDXpedCategories = false;  // the definition lists DXPED_CATEGORY= values
    std::string ContestName;
    std::string ContestShortName;  // CONTEST_SHORTNAME: the CONTEST line's value
    std::string CabrilloContest;   // CABRILLO_CONTEST: the CONTEST line's value where the definition gives one
    int TotalScore = 0;
};

// The header lines from the user settings; contestText "" for the finalized log of the open contest.
// CREATED-BY names the program's own version (the one its ADIF files name). The definitions' operator
// classes (SINGLE-OP-CW-ONLY, MULTI-TWO, ...) and bare band numbers ("10") are written as the tags of
// the version 3 header: CATEGORY-OPERATOR, CATEGORY-TRANSMITTER, CATEGORY-MODE, CATEGORY-BAND "10M".
std::vector<std::string> CabrilloHeaderLines(const TCabrilloUser& user, const TCabrilloContest& contest,
                                             const std::string& contestText);
// The header lines from the Cabrillo information file's KEY=VALUE lines; false when it does not exist.
bool CabrilloHeaderLinesFromInfo(const std::string& infoFile, const TCabrilloUser& user,
                                 const TCabrilloContest& contest, std::vector<std::string>& lines);
// The TovraVERSION value of the information file, at most 10 characters.
std::string CabrilloInfoVersion(const std::string& infoFile);

// Delete the Cabrillo log and write it anew with the header.
bool WriteCabrilloHeader(const std::string& cabrilloFile, const std::string& infoFile, const TCabrilloUser& user,
                         const TCabrilloContest& contest, const std::string& contestText);
bool WriteCabrilloHeaderFromInfo(const std::string& cabrilloFile, const std::string& infoFile,
                                 const TCabrilloUser& user, const TCabrilloContest& contest);

// Fills the user settings from the header of a Cabrillo file (the lines before the first QSO line).
bool ImportCabrilloHeader(const std::string& file, TCabrilloUser& user);

// The log view lines that a Cabrillo file's QSO lines become: "QSO:<n>A <operator> <radio> <words>".
std::vector<std::string> CabrilloQsosAsLogLines(const std::vector<std::string>& cabrilloLines,
                                                const std::string& op, const std::string& radio);
// Replaces the log view file by a header with the captions and the imported QSO lines, in one
// rewrite; the old file stays whole when anything fails. Answers the QSOs imported, -1 on failure.
int ImportCabrilloQsos(const std::string& file, const std::string& logViewFile,
                       const std::vector<std::string>& captions, const std::string& op, const std::string& radio);
// "Log file ... will be overwritten. ..." of the overwrite warning.
std::string CabrilloOverwriteWarning(const std::string& logViewFile, const std::string& contestName);

}  // namespace tovra::logging
