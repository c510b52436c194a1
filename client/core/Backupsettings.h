// The operator's log backup settings: the one group the core keeps, the restart file stores and the
// log backup works from.
#pragma once

#include <string>

struct TBackupSettings {
    bool Enabled = false;
    int MinutesBetween = 10;
    int QsosBetween = 20;
    std::string Location = "a:\\mylog.bkp";             // the chosen folder once the dialog has run
    std::string RevisionLocation = "a:\\mylogRev.bkp";
    std::string LogViewLocation = "a:\\myLogView.bkp";
    int DirIndex = 0;
};
