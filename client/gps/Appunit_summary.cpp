// The summary data file: the entry's KEY=VALUE lines that the contest module's summary sheet completes.
#include <fstream>
#include <sstream>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Dupelib.h"
#include "platform/core/DateTime.h"

bool TTovraClientApp::WriteSummaryData() {
    static const int kBands[] = {160, 80, 40, 20, 15, 10, 6, 2};
    const bool haveDupes = DupeData != nullptr, haveContest = Contest != nullptr;
    auto worked = [&](int band, const char* mode) {
        return haveDupes ? GetWorkedStationCountOnBandMode(band, mode) : 0;
    };
    std::ostringstream out;
    out << "CALLUSED=" << User.CallUsed << "\r\nENTRANT_QTH=" << User.Qth << "\r\nOPS_CALLS=" << User.Ops
        << "\r\nCLUBORSCHOOL=" << User.Club << "\r\nCATEGORY=" << User.Class << "\r\nUSER_POWER=" << User.Power
        << "\r\nUSER_MODE=" << User.Mode << "\r\nSTATION_TYPE=" << User.StationType << "\r\nARRL_SECTION=" << User.Section
        << "\r\nUSER_COUNTY=" << User.County << "\r\n";
    out << "USER_IS_UNDER21=Is your age 21 or less? (Yes/No) " << (User.Under21 ? "Yes" : "No") << "\r\n";
    out << "USER_IS_YL=Check if YL operator: " << (User.IsYL ? "X" : "__") << "\r\n";
    if (User.Inside)
        out << "USER_IS_INSIDE=YES\r\nINSTATE_CLUB=" << User.Club << "\r\n";
    else
        out << "USER_IS_INSIDE=NO\r\n";
    char special[31] = {};
    GetSpecialStationCall(special, 30);
    out << "\r\nSPECIAL_STN_CALL=" << special << "\r\nSPECIAL_STN_QCOUNT_TYPE=" << SpecialStationCountType.substr(0, 29)
        << "\r\nSPECIAL_STN_PTS_FOR_QSO=" << SpecialStationPointsForQso
        << "\r\nNUM_QSO_TO_ACTIVATE_CTY=" << QsosToActivateCounty
        << "\r\nPTS_PER_ACTIVATE_CTY=" << PointsPerActivatedCounty
        << "\r\nNUM_CTYS_QSO_WITH_MOBILE=" << CountiesWorkedWithMobile
        << "\r\nPTS_PER_MULTI_CTY_WITH_MOBILE=" << PointsPerMultiCountyWithMobile << "\r\n";

    int perBand[8] = {};
    int modeTotals[3] = {};
    static const char* const kModes[] = {"CW", "PH", "RY"};
    const int points[3] = {haveContest ? GetCwPoints() : 0, haveContest ? GetPhPoints() : 0,
                           haveContest ? GetRyPoints() : 0};
    for (int m = 0; m < 3; ++m) {
        int above80 = 0;
        for (int b = 0; b < 8; ++b) {
            const int count = worked(kBands[b], kModes[m]);
            out << "NUM_" << kModes[m] << "Q_" << kBands[b] << "=" << count << "\r\n";
            modeTotals[m] += count;
            perBand[b] += count;
            if (b >= 2) above80 += count;
        }
        if (m == 0) out << "NUM_CWQ_ABOVE80=" << above80 << "\r\n";
        out << "NUM_" << kModes[m] << "Q=" << modeTotals[m] << "\r\n";
        out << kModes[m] << "_POINTS=" << points[m] << "\r\n\r\n";
    }
    // Every mode's QSOs count toward the total, RTTY as much as CW and phone.
    out << "TOTAL_QSOS=" << modeTotals[0] + modeTotals[1] + modeTotals[2] << "\r\n";
    for (int b = 0; b < 7; ++b) out << "NUM_Q_" << kBands[b] << "=" << perBand[b] << "\r\n";
    for (int m = 0; m < 3; ++m) {
        for (int band : kBands)
            out << "NUM_" << kModes[m] << "MULTS_" << band << "="
                << (haveContest ? GetMultCountOnBandMode(band, kModes[m]) : 0) << "\r\n";
        out << "TOTAL_" << kModes[m] << "MULTS=" << (haveContest ? GetMultCountOnMode(kModes[m]) : 0) << "\r\n\r\n";
    }
    out << "TOTAL_QSOPOINTS=" << points[0] + points[1] + points[2] << "\r\n";
    out << "TOTAL_MULTS=" << (haveContest ? GetMultCount() : 0) << "\r\n";
    out << "FINAL_SCORE_WOBONUS=" << (haveContest ? GetTotalScore() : 0) << "\r\n";
    out << "SUBMITTER_CALL=" << User.StnCall << "\r\nSUBMITTER_NAME=" << User.SubName
        << "\r\nSUBMITTER_EMAIL=" << User.EmailAddr << "\r\nSUBMITTER_ADDRESS=" << User.Addr1 << "," << User.Addr2
        << "\r\nDATE_OF_SUB=" << FormatDateTime("dd-mmm-yyyy", NowLocal()) << "\r\n";

    std::ofstream file(GetSummaryDataFileName(), std::ios::binary | std::ios::trunc);
    file << out.str();
    return static_cast<bool>(file.flush());
}
