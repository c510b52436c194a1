// The summary data file: the entry's KEY=VALUE lines that the contest module's summary sheet completes.
#include <sstream>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Dupelib.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"

// Builds the whole summary sheet as KEY=VALUE text in memory and writes it to the configured file
// in one call. Everything comes from the shared core: entrant fields from User, QSO counts from
// the dupe data, and points, multipliers and score from the contest. QSO counts are gathered per
// mode and band first, because the later totals are added up from them. The file name itself is
// cut to 260 characters.
std::string TGpsFacade::GetSummaryDataFileName() const { return Core().files_.SummaryDataFile.substr(0, 260); }

bool TGpsFacade::WriteSummaryData() {
    TTovraClientApp& core = Core();  // the summary is the contest's and the user's
    static const int kBands[] = {160, 80, 40, 20, 15, 10, 6, 2};
    // The two sources are tested separately. Without dupe data the QSO counts are 0, and without a
    // contest the points, multipliers and score are 0, yet the same keys are still written.
    const bool haveDupes = core.DupeData != nullptr, haveContest = core.Contest != nullptr;
    auto worked = [&](int band, const char* mode) {
        return haveDupes ? core.GetWorkedStationCountOnBandMode(band, mode) : 0;
    };
    std::ostringstream out;
    out << "CALLUSED=" << core.User.CallUsed << "\r\nENTRANT_QTH=" << core.User.Qth << "\r\nOPS_CALLS=" << core.User.Ops
        << "\r\nCLUBORSCHOOL=" << core.User.Club << "\r\nCATEGORY=" << core.User.Class
        << "\r\nUSER_POWER=" << core.User.Power << "\r\nUSER_MODE=" << core.User.Mode
        << "\r\nSTATION_TYPE=" << core.User.StationType << "\r\nARRL_SECTION=" << core.User.Section
        << "\r\nUSER_COUNTY=" << core.User.County << "\r\n";
    out << "USER_IS_UNDER21=Is your age 21 or less? (Yes/No) " << (core.User.Under21 ? "Yes" : "No") << "\r\n";
    out << "USER_IS_YL=Check if YL operator: " << (core.User.IsYL ? "X" : "__") << "\r\n";
    if (core.User.Inside)
        out << "USER_IS_INSIDE=YES\r\nINSTATE_CLUB=" << core.User.Club << "\r\n";
    else
        out << "USER_IS_INSIDE=NO\r\n";
    // The buffer is one byte longer than the limit of 30 passed below and starts zeroed, so a full
    // 30-character call still ends in a zero.
    char special[31] = {};
    core.GetSpecialStationCall(special, 30);
    out << "\r\nSPECIAL_STN_CALL=" << special
        << "\r\nSPECIAL_STN_QCOUNT_TYPE=" << core.SpecialStationCountType.substr(0, 29)
        << "\r\nSPECIAL_STN_PTS_FOR_QSO=" << core.SpecialStationPointsForQso
        << "\r\nNUM_QSO_TO_ACTIVATE_CTY=" << core.QsosToActivateCounty
        << "\r\nPTS_PER_ACTIVATE_CTY=" << core.PointsPerActivatedCounty
        << "\r\nNUM_CTYS_QSO_WITH_MOBILE=" << core.CountiesWorkedWithMobile
        << "\r\nPTS_PER_MULTI_CTY_WITH_MOBILE=" << core.PointsPerMultiCountyWithMobile << "\r\n";

    int perBand[8] = {};
    int modeTotals[3] = {};
    static const char* const kModes[] = {"CW", "PH", "RY"};
    const int points[3] = {haveContest ? core.GetCwPoints() : 0, haveContest ? core.GetPhPoints() : 0,
                           haveContest ? core.GetRyPoints() : 0};
    for (int m = 0; m < 3; ++m) {
        int above80 = 0;
        for (int b = 0; b < 8; ++b) {
            const int count = worked(kBands[b], kModes[m]);
            out << "NUM_" << kModes[m] << "Q_" << kBands[b] << "=" << count << "\r\n";
            modeTotals[m] += count;
            perBand[b] += count;
            // Indexes 0 and 1 are 160 and 80, so this sums 40 and the bands after it. With 3 QSOs
            // on 160, 5 on 80, 10 on 40 and 7 on 20, above80 is 17 and the mode total 25.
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
                << (haveContest ? core.GetMultCountOnBandMode(band, kModes[m]) : 0) << "\r\n";
        // The mode total is asked of the core rather than added up from the band lines above, so
        // the core's own counting decides it.
        out << "TOTAL_" << kModes[m] << "MULTS=" << (haveContest ? core.GetMultCountOnMode(kModes[m]) : 0)
            << "\r\n\r\n";
    }
    out << "TOTAL_QSOPOINTS=" << points[0] + points[1] + points[2] << "\r\n";
    out << "TOTAL_MULTS=" << (haveContest ? core.GetMultCount() : 0) << "\r\n";
    out << "FINAL_SCORE_WOBONUS=" << (haveContest ? core.GetTotalScore() : 0) << "\r\n";
    out << "SUBMITTER_CALL=" << core.User.StnCall << "\r\nSUBMITTER_NAME=" << core.User.SubName
        << "\r\nSUBMITTER_EMAIL=" << core.User.EmailAddr << "\r\nSUBMITTER_ADDRESS=" << core.User.Addr1 << ","
        << core.User.Addr2 << "\r\nDATE_OF_SUB=" << FormatDateTime("dd-mmm-yyyy", NowLocal()) << "\r\n";

    // The result is that of the write, so a caller learns here whether the file was stored.
    return WriteFileAtomic(GetSummaryDataFileName(), out.str());
}
