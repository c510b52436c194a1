// Reading a log whose "HDR:" line names its columns: which column holds which item, and the items of
// one QSO line with the band, date-time key and multiplier key derived from them.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace cfw {

class TDataColumnInCSV {
public:
    TDataColumnInCSV() = default;
    // Reads the file up to its first line holding "HDR:" and notes the column of each known caption.
    explicit TDataColumnInCSV(const std::string& path);

    int KhzColumn() const { return khz_; }
    int ModeColumn() const { return mode_; }
    int DateColumn() const { return date_; }
    int UtcColumn() const { return utc_; }
    int SentQthColumn() const { return sentQth_; }
    int RcvdCallColumn() const { return rcvdCall_; }
    int RcvdQthColumn() const { return rcvdQth_; }

    // Notes the columns of one header line (tokens split at blanks, "HDR:" itself column 0).
    void ReadHeaderLine(std::string_view line);

private:
    int khz_ = -1, mode_ = -1, date_ = -1, utc_ = -1, sentQth_ = -1, rcvdCall_ = -1, rcvdQth_ = -1;
};

// The items of one QSO line; UTC to the minute. TCSVDupestoreSec keeps the seconds as well.
class TCSVDupestore {
public:
    TCSVDupestore() : TCSVDupestore(4) {}
    virtual ~TCSVDupestore() = default;

    void Clear();
    void ParseLine(std::string_view line, const TDataColumnInCSV& columns);

    void SetKhz(std::string_view s) { khz_ = Fit(s, 7); }
    void SetMode(std::string_view s) { mode_ = Fit(s, 2); }
    void SetDate(std::string_view s) { date_ = Fit(s, 10); }
    void SetUtc(std::string_view s) { utc_ = Fit(s, utcWidth_); }
    void SetSentQth(std::string_view s) { sentQth_ = Fit(s, 7); }
    void SetRcvdCall(std::string_view s) { rcvdCall_ = Fit(s, 12); }
    void SetRcvdQth(std::string_view s) { rcvdQth_ = Fit(s, 7); }

    const std::string& GetKhz() const { return khz_; }
    const std::string& GetMode() const { return mode_; }
    const std::string& GetDate() const { return date_; }
    const std::string& GetUtc() const { return utc_; }
    const std::string& GetSentQth() const { return sentQth_; }
    const std::string& GetRcvdCall() const { return rcvdCall_; }
    const std::string& GetRcvdQth() const { return rcvdQth_; }

    int Band() const;
    // Date, a blank and the UTC text.
    std::string DateTimeKey() const;
    // Empties dest; answers whether the received QTH has a value in knownMults (KEY=VALUE lines)
    // and writes the QSO's multiplier key of the kind (0 QTH, 1 QTH_band, 2 QTH_mode, 3 QTH_bandmode).
    bool MultKey(std::string& dest, int kind, int n, const TStringList& knownMults) const;

protected:
    explicit TCSVDupestore(int utcWidth) : utcWidth_(utcWidth) {}
    static std::string Fit(std::string_view s, int width);

private:
    int utcWidth_;
    std::string khz_, mode_, date_, utc_, sentQth_, rcvdCall_, rcvdQth_;
};

class TCSVDupestoreSec : public TCSVDupestore {
public:
    TCSVDupestoreSec() : TCSVDupestore(6) {}
    TDateTime QsoDateTime() const;
};

}  // namespace cfw
