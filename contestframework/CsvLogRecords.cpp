// Column-named log records (see CsvLogRecords.h).
#include "contestframework/CsvLogRecords.h"

#include <cstdlib>

#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/TimeTools.h"
#include "platform/core/TextUtil.h"

namespace cfw {

// Reads logs whose columns are named by a header line. TDataColumnInCSV turns captions into token
// positions, with -1 for a caption not found, and ParseLine uses those positions to store the
// tokens of a QSO line. Both lines are split at blanks, so the positions agree only while no value
// contains a blank or is left out. The band, date-time key and multiplier key are worked out from
// the stored items on request.
TDataColumnInCSV::TDataColumnInCSV(const std::string& path) {
    TStringList lines;
    // An unreadable file leaves each column at -1, and ParseLine then stores nothing.
    if (!lines.LoadFromFile(path)) return;
    for (const auto& line : lines) {
        // A QSO line may carry the text "HDR:" in a value; it is never the header.
        if (line.find("HDR:") != std::string::npos && line.find("QSO:") == std::string::npos) {
            ReadHeaderLine(line);
            return;
        }
    }
}

void TDataColumnInCSV::ReadHeaderLine(std::string_view line) {
    struct Caption { const char* text; int TDataColumnInCSV::*column; };
    static const Caption captions[] = {
        {"SentQTH", &TDataColumnInCSV::sentQth_}, {"Mode", &TDataColumnInCSV::mode_},
        {"RcvdCall", &TDataColumnInCSV::rcvdCall_}, {"KHz", &TDataColumnInCSV::khz_},
        {"Date", &TDataColumnInCSV::date_},       {"UTC", &TDataColumnInCSV::utc_},
        {"RcvdQTH", &TDataColumnInCSV::rcvdQth_},
    };
    auto tokens = SplitTokens(line, " ");
    for (size_t i = 0; i < tokens.size(); ++i)
        for (const auto& c : captions)
            if (SameText(tokens[i], c.text)) this->*c.column = static_cast<int>(i);
}

std::string TCSVDupestore::Fit(std::string_view s, int width) { return Bounded(s, width); }

void TCSVDupestore::Clear() { khz_ = mode_ = date_ = utc_ = sentQth_ = rcvdCall_ = rcvdQth_ = ""; }

void TCSVDupestore::ParseLine(std::string_view line, const TDataColumnInCSV& columns) {
    auto tokens = SplitTokens(line, " ");
    // An item whose column is absent or beyond the last token keeps its earlier value, so call
    // Clear first when one object serves several lines.
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int c = static_cast<int>(i);
        const std::string& t = tokens[i];
        if (c == columns.KhzColumn()) SetKhz(t);
        else if (c == columns.ModeColumn()) SetMode(t);
        else if (c == columns.DateColumn()) SetDate(t);
        else if (c == columns.UtcColumn()) SetUtc(t);
        else if (c == columns.SentQthColumn()) SetSentQth(t);
        else if (c == columns.RcvdCallColumn()) SetRcvdCall(t);
        else if (c == columns.RcvdQthColumn()) SetRcvdQth(Trim(t));
    }
}

// Only the leading whole number counts: "14025.5" is looked up as 14025, and an empty text as 0.
int TCSVDupestore::Band() const { return BandOfFrequency(std::atoi(khz_.c_str())); }

// Ten characters of date, a blank and the UTC text make 15, or 17 with seconds.
std::string TCSVDupestore::DateTimeKey() const { return Bounded(date_ + " " + utc_, utcWidth_ == 6 ? 17 : 15); }

bool TCSVDupestore::MultKey(std::string& dest, int kind, int n, const TStringList& knownMults) const {
    dest.clear();
    const bool known = !rcvdQth_.empty() && !knownMults.Values(rcvdQth_).empty();
    std::string key;
    switch (kind) {
    case 0: dest = rcvdQth_; return known;  // the whole QTH, whatever the capacity
    case 1: key = rcvdQth_ + "_" + std::to_string(Band()); break;
    case 2: key = rcvdQth_ + "_" + mode_; break;
    case 3: key = rcvdQth_ + "_" + std::to_string(Band()) + mode_; break;
    // An unknown kind leaves dest empty yet still answers whether the QTH is known.
    default: return known;
    }
    dest = Bounded(Bounded(key, 20), n);
    return known;
}

TDateTime TCSVDupestoreSec::QsoDateTime() const { return ParseLogDateTime(GetDate(), GetUtc()); }

}  // namespace cfw
