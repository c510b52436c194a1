// The spot source object (see SpotSource.h).
#include "devices/harkline/SpotSource.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "contestframework/Bands.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "serialframe/driver/Radiodriver.h"
#include "strfcns/Strfcns.h"

namespace harkline {

namespace {

constexpr size_t kPortNameLength = 6;
constexpr size_t kPathLength = 260;
constexpr size_t kKeyLength = 12;
constexpr int kReceivedKept = 50;
constexpr double kRestoredAgeDays = 0.0625;  // 90 minutes

std::string Cut(const char* text, size_t n) {
    const std::string s = text ? text : "";
    return s.substr(0, n);
}

// The file a stored path names, found without regard to case; the path itself when none exists.
std::string LocalPath(const std::string& stored) {
    const std::string path = NormalizePath(stored);
    const std::string found = FindFileCaseInsensitive(path);
    return found.empty() ? path : found;
}

bool IsAllLettersText(const std::string& s) { return !s.empty() && strfcns::IsAllLetters(s.c_str()); }

}  // namespace

std::string PrefixKeyOfCall(const std::string& call) {
    if (!strfcns::IsCallSign(call.c_str())) return "";
    std::string key;
    const size_t slash = call.find('/');
    if (slash == std::string::npos) {
        const size_t last = call.find_last_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        key = last == std::string::npos ? call : call.substr(0, last + 1);
    } else {
        const std::string first = call.substr(0, slash);
        std::string second = call.substr(slash + 1);
        second = second.substr(0, second.find('/'));
        if (second.empty()) return "";
        if (second.size() == 1) key = first;
        else key = strfcns::IsCallSign(second.c_str()) ? first : second;
        if (IsAllLettersText(key)) key += '0';
    }
    return key.substr(0, kKeyLength);
}

bool IsSpotDataFile(const std::string& path) {
    TStringList lines;
    if (!lines.LoadFromFile(LocalPath(path))) return false;
    for (const std::string& line : lines) {
        if (line.rfind("SPOT:", 0) != 0) continue;
        TStringList f;
        strfcns::SplitColonCommaFields(line.c_str(), f);  // drops the word SPOT
        if (f.Count() < 5) continue;
        const std::string mode = f[3];
        if ((SameText(f[0], "Remote") || SameText(f[0], "Local")) && strfcns::IsCallSign(f[1].c_str()) &&
            strfcns::IsAllDigits(f[2].c_str()) &&
            (SameText(mode, "CW") || SameText(mode, "LSB") || SameText(mode, "USB")) &&
            strfcns::IsCallSign(f[4].c_str())) {
            return true;
        }
    }
    return false;
}

TSpotSource::TSpotSource(const char* portSettings, const char* bandFile, const char* restartFile)
    : bandFile_(Cut(bandFile, kPathLength)), restartFile_(Cut(restartFile, kPathLength)) {
    receivedLines_.SetSorted(false);
    std::vector<std::string> f;
    const std::string text = portSettings ? portSettings : "";
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        f.push_back(Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    f.resize(5);
    if (!f[0].empty()) portName_ = f[0].substr(0, kPortNameLength);
    if (!f[1].empty()) baudRate_ = std::atoi(f[1].c_str());
    if (!f[2].empty()) dataBits_ = static_cast<uint8_t>(std::atoi(f[2].c_str()));
    stopBits_ = radiodriver::StopBitsOfText(f[3]);
    parity_ = radiodriver::ParityOfText(f[4]);

    LoadBands();
    prefixes_.SetMessageSink([](const std::string& m) { ShowMessage(m); });
    prefixesUsable_ = prefixes_.OpenPrefixSources(LocalPath(bandFile_));
    LoadSpotData(restartFile_, false);
}

TSpotSource::~TSpotSource() { StopReader(); }

void TSpotSource::LoadBands() {
    const std::string path = LocalPath(bandFile_);
    if (!cfw::IsValidBandDefinitionFile(path)) {
        ShowMessage("Invalid band definition file: " + bandFile_);
        return;
    }
    TStringList lines;
    lines.LoadFromFile(path);
    for (const std::string& line : lines) {
        cfw::TBandLine band;
        if (cfw::ParseBandLine(line, band)) bands_.emplace_back(band.Name, band.LowKhz, band.HighKhz);
    }
}

bool TSpotSource::Connect(int32_t event) {
    eventHandle_ = event;
    StopReader();
    reader_ = std::make_unique<TSIOThread>(
        portName_, [this](unsigned char* bytes, int count) { OnBytes(bytes, count); },
        SerialVariantOf(TSerialDeliverable::Harkline));
    reader_->SetParameters(portName_, baudRate_, dataBits_, stopBits_, parity_);
    connected_ = reader_->Start();
    return connected_;
}

// Never under Lock: the reader may be waiting for it inside a hand-over.
void TSpotSource::StopReader() {
    if (reader_ && reader_->IsOpen()) reader_->Stop();
    reader_.reset();
}

void TSpotSource::OnBytes(const unsigned char* bytes, int count) {
    if (!bytes || count <= 0) return;
    std::lock_guard<std::recursive_mutex> g(Lock);
    assembler_.Feed(bytes, static_cast<size_t>(count), [this](const std::string& line) { OnClusterLine(line); });
    // No spotting program sends such a line: one diagnostic line, never a box from the reader thread.
    if (const int refused = assembler_.TakeRefusedCount(); refused > 0)
        std::fprintf(stderr, "Harkline: %d cluster line(s) longer than %zu characters refused\n", refused,
                     TClusterLineAssembler::MaxLineLength);
}

void TSpotSource::OnClusterLine(const std::string& line) {
    receivedLines_.Add(line);
    AddSpot(RemoteSpotRecord(line, NowUtc()));
    SignalEventFd(eventHandle_);
}

TSpotBand* TSpotSource::BandFor(int64_t hz) {
    for (auto& b : bands_)
        if (b.Holds(hz)) return &b;
    return nullptr;
}

bool TSpotSource::FileSpot(const TSpot& spot, int64_t hz, TDateTime now) {
    TSpotBand* band = BandFor(hz);
    if (!band) return false;
    return band->File(spot, [this](const std::string& call) { return ContinentOfCall(call); }, now);
}

bool TSpotSource::AddSpot(const std::string& record) {
    const TDateTime now = UtcNowToMinute();
    return FileSpot(SpotOfLiveRecord(record, now), RecordFrequency(record), now);
}

bool TSpotSource::AddTimeStampedSpot(const std::string& record, TDateTime time) {
    return FileSpot(SpotOfTimeStampedRecord(record, time), RecordFrequency(record), UtcNowToMinute());
}

void TSpotSource::SetSortMethod(int method) {
    sortMethod_ = method;
    const TDateTime now = UtcNowToMinute();
    for (auto& b : bands_) b.SetSortMethod(method, now);
}

void TSpotSource::SetFilter(int maxAgeMinutes, int highKHz, int lowKHz, const char* dxContinent,
                            const char* spotterContinent, const char* source, const char* band, const char* mode) {
    auto text = [](const char* s) { return std::string_view(s ? s : ""); };
    for (auto& b : bands_)
        b.SetFilter(maxAgeMinutes, highKHz, lowKHz, text(dxContinent), text(spotterContinent), text(source),
                    text(band), text(mode));
}

const TSpotBand* TSpotSource::Band(const char* name) const {
    for (const auto& b : bands_)
        if (SameText(b.Name(), name ? name : "")) return &b;
    return nullptr;
}

void TSpotSource::TrimReceived() {
    if (receivedLines_.Count() > kReceivedKept) receivedLines_.Clear();
}

std::string TSpotSource::LongCsv() {
    if (receivedLines_.Count() == 0) return " , , , ";
    const std::string csv = LongCsvOfLine(receivedLines_[receivedLines_.Count() - 1]);
    TrimReceived();
    return csv;
}

std::string TSpotSource::ShortCsv() {
    if (receivedLines_.Count() == 0) return " , , ";
    const std::string csv = ShortCsvOfLine(receivedLines_[receivedLines_.Count() - 1]);
    TrimReceived();
    return csv;
}

std::string TSpotSource::PortInfo() const {
    return radiodriver::PortDescription(portName_, baudRate_, dataBits_, stopBits_, parity_);
}

int TSpotSource::ContinentOfCall(const std::string& call) const {
    if (!prefixesUsable_) return 0;
    const std::string key = PrefixKeyOfCall(call);
    return key.empty() ? 0 : prefixes_.ContinentOfPrefix(key);
}

bool TSpotSource::WriteSpotData(const std::string& path) const {
    std::string text;
    for (const auto& b : bands_) {
        text += "Spot data for band: " + b.Name() + "\n";
        for (int i = 0; i < b.Count(); ++i) text += b.RecordAt(i) + "\n";
    }
    return WriteFileAtomic(NormalizePath(path), text);
}

void TSpotSource::LoadSpotData(const std::string& path, bool check) {
    const std::string local = LocalPath(path);
    if (check && !FileExists(local)) {
        MessageDlg("The specified file does not exists", "Information", mbOK, mrOk, mtInformation);
        return;
    }
    if (check && !IsSpotDataFile(local)) {
        MessageDlg("The specified file does not contain spot data", "Information", mbOK, mrOk, mtInformation);
        return;
    }
    TStringList lines;
    if (!lines.LoadFromFile(local)) return;
    const TDateTime now = UtcNowToMinute();
    for (const std::string& line : lines) {
        const TDateTime time = FileLineTime(line);
        if (time.Val == 0 || now.Val - time.Val > kRestoredAgeDays) continue;
        const std::string record = LiveRecordOfFileLine(line);
        if (!record.empty()) AddTimeStampedSpot(record, time);
    }
}

}  // namespace harkline
