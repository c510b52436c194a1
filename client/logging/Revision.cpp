// Revising and deleting a logged QSO: change texts, band moves and the revised exchange.
#include "client/logging/Revision.h"

#include <algorithm>
#include <cstdlib>

#include "client/logging/LogText.h"
#include "client/logging/Netprotocol.h"
#include "strfcns/Strfcns.h"

namespace tovra::logging {

namespace {

std::string ChangeText(const char* keyword, const TLogItem& item) {
    std::string text = keyword + item.Id() + " ";
    for (const std::string& value : item.SubItems) text += value + " ";
    return Cut(text, kChangeTextLength);
}

int64_t LowEdgeHz(int band) {
    int64_t low = 0, high = 0;
    strfcns::BandEdgesHz(band, low, high);
    return low;
}

}  // namespace

std::string RevisionText(const TLogItem& item) { return ChangeText("REV_QSO:", item); }
std::string DeletionText(const TLogItem& item) { return ChangeText("RMV_QSO:", item); }

bool IsOwnQsoId(const std::string& id, const std::string& position) {
    return !id.empty() && IsOwnQsoRecord("QSO:" + id, position);
}

int64_t FrequencyInBandKhz(int64_t oldKhz, int newBand) {
    const int64_t oldHz = oldKhz * 1000;
    int64_t offset = oldHz - LowEdgeHz(strfcns::FrequencyKhzToBand(oldKhz));
    if (offset < 0 || offset > 1000000) offset = 0;
    int64_t low = 0, high = 0;
    if (!strfcns::BandEdgesHz(newBand, low, high)) return (offset + low) / 1000;
    return std::clamp(low + offset, low, high) / 1000;
}

void ApplyRevision(TLogItem& item, const TLogColumnRoles& roles, int newBand, const std::string& newMode,
                   const TRevisedExchange& exchange) {
    auto valid = [&item](int sub) { return sub >= 0 && sub < static_cast<int>(item.SubItems.size()); };
    if (valid(roles.Frequency) && newBand > 0) {
        const int64_t khz = std::atoll(item.SubItems[roles.Frequency].c_str());
        if (khz > 0 && strfcns::FrequencyKhzToBand(khz) != newBand)
            item.SubItems.Set(roles.Frequency, std::to_string(FrequencyInBandKhz(khz, newBand)));
    }
    if (valid(roles.Mode) && !newMode.empty()) item.SubItems.Set(roles.Mode, newMode);
    if (!valid(roles.RcvdCall)) return;
    for (size_t k = 0; k < exchange.Values.size(); ++k) {
        const int sub = roles.RcvdCall + static_cast<int>(k);
        if (!valid(sub)) break;
        std::string value = exchange.Values[k];
        if (value.empty()) continue;
        const std::string caption = k < exchange.Captions.size() ? exchange.Captions[k] : std::string();
        if (ContainsText(caption, "RcvdRST")) {
            if (!value.empty() && value.back() == 'R') value.pop_back();
            value = Cut(value, 3);
        }
        const std::string logged = item.SubItems[sub];
        const size_t county = logged.find('_');
        if (sub == roles.RcvdCall && county != std::string::npos && value.find('_') == std::string::npos)
            value += logged.substr(county);
        item.SubItems.Set(sub, value);
    }
}

}  // namespace tovra::logging
