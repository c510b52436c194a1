// The Elecraft protocol: settings, start-up queries and poll, reply dispatch, VFO control and the
// CAT commands with their pauses.
#include "devices/brantor/Elecraftradio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "devices/brantor/Brantorutil.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace brantor {

using radiodriver::CommandPause;

namespace {

// Driver mode number -> the digit of "MD", and back.
constexpr char ModeDigits[] = {'4', '5', '6', '3', '1', '2', '7', '9'};
// Indexed by the same driver mode number as ModeDigits, so the two tables must keep one order.
// Modes 3 and 6 read "CW" and "CWR" here, while ModeNames gives "CW" for both.
constexpr const char* ModeLogNames[] = {"FM", "AM", "FSK", "CW", "LSB", "USB", "CWR", "FSR"};

// Searches ModeDigits for the position of the digit: '3' gives 3 (CW), '1' gives 4 (LSB). A
// character off the list, such as '8' or the closing ';', gives -1, which callers test before they
// store a mode.
int ModeOfDigit(char digit) {
    for (int i = 0; i < 8; ++i)
        if (ModeDigits[i] == digit) return i;
    return -1;
}

}  // namespace

// Parses the settings text and then adjusts the serial line values. Null is taken as empty text.
TDeviceSettings TElecraftRadio::ReadSettings(const char* settings) {
    TDeviceSettings s = TDeviceSettings::Parse(settings ? settings : "");
    if (s.Baud == 4800) s.StopBits = 2;
    // The line-control code in any case: P clears, N sets; RTS first, DTR second.
    s.RtsOn = s.DtrOn = true;
    // The code is the eighth field, so shorter settings keep both lines on.
    if (s.Fields.size() >= 8) {
        const std::string code = UpperCase(s.Fields[7]);
        // Just these four spellings count; other text leaves RTS and DTR on. "PRND" clears RTS
        // (first letter P) and sets DTR (third letter N).
        if (code == "PRPD" || code == "PRND" || code == "NRND" || code == "NRPD") {
            s.RtsOn = code[0] == 'N';
            s.DtrOn = code[2] == 'N';
        }
    }
    return s;
}

int TElecraftRadio::ModelOf(const std::string& name) {
    if (SameText(name, "K3")) return ModelK3;
    if (SameText(name, "K2")) return ModelK2;
    if (SameText(name, "KX3")) return ModelKX3;
    return ModelUnrecognized;
}

TElecraftRadio::TElecraftRadio(const TDeviceSettings& settings) : TDriverRadio(settings, ModelOf(settings.Model)) {
    ModeIndex = 4;  // LSB until the radio says otherwise
    ReportedBaud = Baud;
}

// The position in the list is the driver mode number, in the order of ModeDigits. "CW" stands at 3
// and at 6, so a name alone does not identify the mode.
std::vector<std::string> TElecraftRadio::ModeNames() const {
    return {"FM", "AM", "FSK", "CW", "LSB", "USB", "CW", "FSR"};
}

std::string TElecraftRadio::ModelName() const {
    switch (Model) {
    case ModelK2: return "K2";
    case ModelK3: return "K3";
    case ModelKX3: return "KX3";
    default: return "Unrecognized";
    }
}

std::string TElecraftRadio::PictureFile() const {
    switch (Model) {
    case ModelK2: return "K2.bmp";
    case ModelK3: return "K3_Large.bmp";
    case ModelKX3: return "KX3_Large.bmp";
    default: return "";
    }
}

// The unrecognized model is tested apart because ModelName returns a text for it too, which would
// otherwise become "Unrecognized.pdf".
std::string TElecraftRadio::ManualFile() const {
    const std::string name = ModelName();
    return Model == ModelUnrecognized ? "" : name + ".pdf";
}

// Stores the rate and passes it to the reader through SetBaudRate, where ChangeBaudRate uses
// RestartAtBaudRate. With no reader the value is just kept. Null is read as empty text, which atoi
// turns into 0.
void TElecraftRadio::SetBaudRate(const char* baud) {
    const int value = std::atoi(baud ? baud : "");
    Baud = value;
    ReportedBaud = value;
    if (TSIOThread* reader = TDriverRadio::Reader()) reader->SetBaudRate(value);
}

void TElecraftRadio::ChangeBaudRate(const char* baud) {
    const int value = std::atoi(baud ? baud : "");
    Baud = value;
    ReportedBaud = value;
    if (TSIOThread* reader = TDriverRadio::Reader()) reader->RestartAtBaudRate(value);
}

// Splits the text at each ";" and sends the pieces one by one with a pause of 100. "FA;;MD" sends
// "FA;" and "MD;". False means that a piece was too long and was left out; the other pieces still
// go, and the result of Command itself is not reported.
bool TElecraftRadio::SendCommandList(const std::string& text) {
    constexpr size_t longest = 39;  // the command buffer holds 40 characters with the ";"
    bool whole = true;
    size_t at = 0;
    // The position may equal the size, as it does after a closing ";": that pass finds an empty
    // piece and skips it. Without a closing ";" the last piece ends at the size, and the position
    // then moves past it and ends the loop.
    while (at <= text.size()) {
        const size_t end = std::min(text.find(';', at), text.size());
        std::string piece = text.substr(at, end - at);
        at = end + 1;
        if (piece.empty()) continue;
        if (piece.size() > longest) {
            whole = false;
            continue;
        }
        // A zero byte goes out as "0", as every command does.
        std::replace(piece.begin(), piece.end(), '\0', '0');
        Command(piece + ";", 100);
    }
    return whole;
}

// ---- connection ----

void TElecraftRadio::StartupQueries() {
    // The radio needs its time after the port opened; the left radio gets longer.
    CommandPause(Side == 1 ? 2000 : 1000);
    // The first command that fails stops the rest of this batch; the batch after it is sent
    // whatever the result.
    bool sent = true;
    for (const char* c : {"PS;", "AI1;", "AI;", "MD;", "FA;"})
        if (sent) sent = Command(c, 100);
    for (const char* c : {"OM;", "RVM;", "RVD;", "RVA;", "RVR;", "RVF;"}) Command(c, 0);
    // With a negative Event the radio gets neither these queries nor, through pollingEnabled_
    // below, any polling.
    if (Event >= 0) {
        sent = true;
        for (const char* c : {"ID;", "RX;", "FB;", "FR;", "RT;", "XT;", "K31;", "K3;"})
            if (sent) sent = Command(c, 100);
        for (const char* c : {"LK0;", "SWT11;", "LK0;", "SWT11;"}) Command(c, 0);
        LockState = 0;
        Command("DS;", 0);
        Command("IC;", 0);
    }
    CommandPause(500);
    Command("MN255;", 0);
    // Poll sends nothing while this flag is false. It is set after the last start-up command, so
    // enabling it earlier would let poll commands mix with the start-up sequence.
    pollingEnabled_ = Event >= 0;
}

void TElecraftRadio::Poll() {
    // The poller's call as it starts comes during the connect wait: the first tick is a period later.
    if (!pollerStarted_.exchange(true)) return;
    if (!pollingEnabled_ || terminalMode_ || !HasReader()) return;
    // Counts just the ticks that pass the tests above, so terminal mode or a lost reader also
    // holds back the slower group.
    const int countdown = --PollCountdown;
    for (const auto& [c, pause] : {std::pair{"IF;", 0}, {"FB;", 100}, {"DB;", 0}, {"IC;", 0}, {"TQ;", 0},
                                   {"TB;", 0}, {"CP;", 0}, {"RT;", 100}, {"XT;", 100}})
        Command(c, pause);
    // The fast group goes out on each working tick, the slower one when the count falls below
    // zero. From 20, twenty ticks bring it to 0 and the next to -1, so the slower group runs on
    // every 21st tick.
    if (countdown >= 0) return;
    PollCountdown = 20;
    for (const auto& [c, pause] : {std::pair{"DS;", 0}, {"LK;", 100}, {"MD;", 100}, {"FW;", 0}, {"AG;", 0}})
        Command(c, pause);
    // SubReceiver comes from the OM reply, so the "$" queries start once that reply has listed the
    // option.
    if (SubReceiver) {
        Command("AG$;", 0);
        Command("RG$;", 0);
    }
    for (const char* c : {"RG;", "KS;", "PC;", "SM;", "MG;", "NL;", "ML;"}) Command(c, 0);
    // Asked again with each slow group until an OM reply sets OptionsRead, in case the start-up
    // query went unanswered.
    if (!OptionsRead) Command("OM;", 0);
}

// Sends the four closing commands while the link is still up, then keeps the baud rate as text of
// at most six characters; 115200 just fits.
void TElecraftRadio::BeforeDisconnect() {
    for (const char* c : {"RT0;", "XT0;", "FT0;", "LN0;"}) Command(c, 100);
    RememberedBaud() = std::to_string(Baud).substr(0, 6);
}

// The static string is created at the first call and shared by all radios. Callers get a
// reference, so assigning to the result changes the remembered value, as BeforeDisconnect does.
std::string& RememberedBaud() {
    static std::string baud;
    return baud;
}

// The flag is set before the hold, so Receive already passes bytes to terminal_ when HoldCommands
// runs.
void TElecraftRadio::SetTerminalMode(bool on) {
    terminalMode_ = on;
    // The accessory reads every byte as its own: the driver's commands (the host's reads too) wait,
    // the host is answered from the cached values.
    // Releasing the hold takes the moment of release, to the fraction of a second, as the last reply's.
    HoldCommands(on);
    if (on) terminal_.Reset();
}

// ---- replies ----

void TElecraftRadio::Receive(unsigned char* bytes, int count) {
    // Bytes are handled singly because a buffer need not end where a reply ends. reply_ keeps an
    // unfinished reply between calls, and Feed returning true means that a whole one is ready to
    // dispatch.
    for (int i = 0; i < count; ++i) {
        if (terminalMode_) {
            terminal_.Feed(bytes[i]);
        } else if (reply_.Feed(bytes[i])) {
            DispatchReply();
        }
    }
    // Told once the replies are handled, so that a box does not hold the reader up in the middle.
    if (const int button = antennaNotice_.exchange(-1); button >= 0)
        ShowMessage("DEBUG:Need to activate antenna switch #" + std::to_string(button));
}

// Builds a key from band and mode class and looks for it among the button texts. Band 20 with mode
// 5 gives "20m-PH", with mode 3 "20m-CW". The first matching text gives the button, counted from
// 1; 0 means no match.
void TElecraftRadio::CheckAntennaSwitch() {
    const int mode = ModeIndex.load();
    std::string key = std::to_string(strfcns::BandOfFrequency(VfoA.load())) + "m-";
    if (mode == 0 || mode == 1 || mode == 4 || mode == 5) key += "PH";
    else if (mode == 2 || mode == 3 || mode == 6 || mode == 7) key += "CW";
    // A key of three band digits loses its last letter: "160m-PH" is compared as "160m-P".
    key = key.substr(0, 6);
    int button = 0;
    for (size_t i = 0; i < AntennaButtonTexts.size() && button == 0; ++i)
        if (SameText(key, AntennaButtonTexts[i])) button = static_cast<int>(i) + 1;
    // Without this test each FA reply from the poll or the tuning knob would raise the same notice
    // again.
    if (button == CurrentAntennaButton) return;
    CurrentAntennaButton = button;
    // The number is just left here; Receive takes it after the whole buffer and resets it to -1. A
    // second change within one buffer replaces the first.
    antennaNotice_ = button;
}

// Both ends are included, so 2 to 12 tests eleven characters.
bool TElecraftRadio::Digits(const TReplyReader& r, int from, int to) {
    for (int k = from; k <= to; ++k)
        if (r.At(k) < '0' || r.At(k) > '9') return false;
    return true;
}

// Does not check the characters, so Digits must have accepted the same range first. The int result
// suits short fields; the eleven-digit frequencies are summed in a long long instead.
int TElecraftRadio::Number(const TReplyReader& r, int from, int to) {
    int value = 0;
    for (int k = from; k <= to; ++k) value = value * 10 + (r.At(k) - '0');
    return value;
}

// Asks for the pending mode once more and counts the try. SetMode also queries the mode, and the
// MD reply reaches DecodeMode, which either ends the pending state or calls here again.
void TElecraftRadio::SendPendingMode() {
    if (!PendingModeSet) return;
    if (pendingTries_ >= PendingModeTries) {
        // A radio that keeps refusing the mode is not asked again and again.
        PendingModeSet = false;
        return;
    }
    ++pendingTries_;
    SetMode(PendingMode);
}

// Reads the eleven digits after "FA" or "FB". The caller passes signal as true; it is cleared for
// a malformed or too large value, and then no frequency field has changed.
void TElecraftRadio::DecodeFrequency(bool& signal) {
    const auto& r = reply_;
    if (!Digits(r, 2, 12)) {
        signal = false;
        return;
    }
    long long hz = 0;
    for (int k = 2; k <= 12; ++k) hz = hz * 10 + (r.At(k) - '0');
    // Eleven digits can reach 99,999,999,999, but the fields are 32 bits wide and end at
    // 2,147,483,647.
    if (hz > INT32_MAX) {
        signal = false;
        return;
    }
    // Frequency follows VFO A; an FB reply leaves it alone.
    if (r.Kind() == TReplyKind::FA) {
        SecondVfoA = static_cast<int32_t>(hz);
        VfoA = static_cast<int32_t>(hz);
        Frequency = static_cast<int32_t>(hz);
        if (panelBound_) {
            // A box the operator is typing in is left alone, or the next reply would wipe out the
            // entry.
            if (k3_.ebFreqAKnob && !k3_.ebFreqAKnob->BeingEdited()) k3_.ebFreqAKnob->SetText(FormatFrequencyHz(hz));
            if (Model == ModelKX3 && kx3_.ebFreq) kx3_.ebFreq->SetText(FormatFrequencyHz(hz));
        }
    } else {
        SecondVfoB = static_cast<int32_t>(hz);
        VfoB = static_cast<int32_t>(hz);
        if (k3_.ebFreqBKnob && !k3_.ebFreqBKnob->BeingEdited()) k3_.ebFreqBKnob->SetText(FormatFrequencyHz(hz));
    }
    // The log grid's QSO line keeps the frequency in kHz.
    if (k3_.sgLog && MoreShown) {
        // Whole kHz, rounded down: 14074500 Hz shows as 14074. The cell shows Frequency, so it
        // stays on VFO A after an FB reply too.
        char khz[16];
        std::snprintf(khz, sizeof khz, "%d", Frequency.load() / 1000);
        k3_.sgLog->SetCell(1, 1, khz);
    }
}

// One IF reply carries frequency, offset, RIT and XIT state, mode and split. The frequency, the
// sign and the offset digits are checked before anything is stored, so a damaged reply changes
// none of the fields.
void TElecraftRadio::DecodeInformation(bool& signal) {
    const auto& r = reply_;
    const char sign = r.At(18);
    if (!Digits(r, 2, 12) || !Digits(r, 19, 22) || (sign != '-' && sign != '+' && sign != ' ' && sign != '0')) {
        signal = false;
        return;
    }
    long long hz = 0;
    for (int k = 2; k <= 12; ++k) hz = hz * 10 + (r.At(k) - '0');
    if (hz > INT32_MAX) {
        signal = false;
        return;
    }
    Frequency = static_cast<int32_t>(hz);
    VfoA = static_cast<int32_t>(hz);
    SecondVfoA = static_cast<int32_t>(hz);
    // A blank or '0' in the sign place counts as plus. '-' with "0120" gives -120, and that one
    // offset serves both RIT and XIT.
    const int offset = Number(r, 19, 22) * (sign == '-' ? -1 : 1);
    RitOffset = offset;
    XitOffset = offset;
    // Characters other than '0' and '1' keep the earlier state, here and for XIT.
    if (r.At(23) == '0' || r.At(23) == '1') RitOn = r.At(23) == '1';
    if (r.At(24) == '0' || r.At(24) == '1') XitOn = r.At(24) == '1';
    // Index 29 the mode digit, as in MD (a digit off the list keeps the mode).
    const int mode = ModeOfDigit(r.At(29));
    if (mode >= 0) {
        ModeIndex = mode;
        VfoAMode = mode;
    }
    Split = r.At(32) == '1';
    // RIT and XIT share one panel. XIT is written second, so it is the text that shows when both
    // are on.
    if (k3_.pnRitXit) {
        if (RitOn) {
            k3_.pnRitXit->SetText("RIT");
            k3_.pnRitXit->SetVisible(true);
        }
        if (XitOn) {
            k3_.pnRitXit->SetText("XIT");
            k3_.pnRitXit->SetVisible(true);
        }
    }
}

// Stores the reported mode and settles a pending one. An unknown digit stores nothing but still
// lets the pending mode be tried again.
void TElecraftRadio::DecodeMode() {
    const int mode = ModeOfDigit(reply_.At(2));
    if (mode < 0 || reply_.At(2) == ';') {
        if (PendingModeSet) SendPendingMode();
        return;
    }
    ModeIndex = mode;
    VfoAMode = mode;
    // Setting CwTuneIndicator keeps the switch command from going out again on each later CW
    // reply, which the poll would otherwise cause.
    if ((mode == 3 || mode == 6) && CwTuneAlwaysOn && !CwTuneIndicator) {
        Command("SWT40;", 0);
        CwTuneIndicator = true;
    }
    ApplyPrefPowerIfEnabled();
    // The pending mode is finished only when the radio itself reports it; another mode leads to a
    // new try, up to PendingModeTries.
    if (PendingModeSet) {
        if (PendingMode == mode) {
            PendingModeSet = false;
        } else {
            SendPendingMode();
        }
    }
    if (k3_.sgLog && MoreShown) k3_.sgLog->SetCell(2, 1, ModeLogNames[mode]);
}

void TElecraftRadio::DispatchReply() {
    const auto& r = reply_;
    MarkReply();
    const TReplyKind kind = r.Kind();
    // A pending mode goes out again after every reply but the MD reply, which settles it.
    if (PendingModeSet && kind != TReplyKind::MD) SendPendingMode();
    // Cases that should wake the host set this; the signal goes out once, after the fields hold
    // their new values.
    bool signal = false;
    // Any character but '1' clears the field.
    auto flag = [&](int at, std::atomic<bool>& field) { field = r.At(at) == '1'; };
    // A three-digit field that is not all digits is stored as 0 instead of keeping the old value.
    auto three = [&](int from, std::atomic<int32_t>& field) { field = Digits(r, from, from + 2) ? Number(r, from, from + 2) : 0; };
    switch (kind) {
    case TReplyKind::AG:
    case TReplyKind::AGS: {
        const int at = kind == TReplyKind::AG ? 2 : 3;
        // The sub receiver's reply has a "$" after the letters, which moves its digits from index
        // 2 to 3.
        const int raw = Digits(r, at, at + 2) ? Number(r, at, at + 2) : 0;
        const double scale = kind == TReplyKind::AG ? 0.3922 : 100 / 255.0;
        // Rounds up. The small subtraction keeps floating-point noise from lifting an exact value,
        // such as 51 * 100 / 255 = 20, to the next percent. The cap is needed because 255 * 0.3922
        // is 100.011, which rounds up to 101.
        const int percent = std::min(100, static_cast<int>(std::ceil(raw * scale - 1e-9)));
        (kind == TReplyKind::AG ? AfGainRaw : SubAfGainRaw) = raw;
        (kind == TReplyKind::AG ? AfGainPercent : SubAfGainPercent) = percent;
        break;
    }
    case TReplyKind::RG:
    case TReplyKind::RGS: {
        const int at = kind == TReplyKind::RG ? 2 : 3;
        const int raw = Digits(r, at, at + 2) ? Number(r, at, at + 2) : 0;
        // The main gain takes 250 as full scale and rounds down: 125 gives 50, and 255 gives 102,
        // capped to 100.
        const int percent = std::min(100, raw * 100 / (kind == TReplyKind::RG ? 250 : 255));
        (kind == TReplyKind::RG ? RfGainRaw : SubRfGainRaw) = raw;
        (kind == TReplyKind::RG ? RfGainPercent : SubRfGainPercent) = percent;
        break;
    }
    case TReplyKind::AI:
        if (r.At(2) >= '0' && r.At(2) <= '3') AutoInfoMode = r.At(2) - '0';
        signal = true;
        break;
    case TReplyKind::AN:
        if (r.At(2) == '1' || r.At(2) == '2') Antenna2 = r.At(2) == '2';
        ApplyPrefPowerIfEnabled();
        break;
    case TReplyKind::CP:
        three(2, Compression);
        signal = true;
        break;
    case TReplyKind::FA:
    case TReplyKind::FB:
        signal = true;
        DecodeFrequency(signal);
        // The antenna key is built from VfoA, so an FB reply cannot change it.
        if (r.Kind() == TReplyKind::FA) CheckAntennaSwitch();
        break;
    case TReplyKind::FT:
        if (r.At(2) == '0' || r.At(2) == '1') TransmitVfo = r.At(2) - '0';
        Split = TransmitVfo == 1;
        signal = true;
        break;
    case TReplyKind::FW:
    case TReplyKind::FWS: {
        if (kind == TReplyKind::FWS && !SubReceiver) break;
        const int at = kind == TReplyKind::FW ? 2 : 3;
        std::string text;
        for (int k = at; k < at + 4; ++k) text += r.At(k);
        // The added "0" multiplies the four digits by ten, and the number conversion drops the
        // leading zeros: "0270" becomes "2700". Text with other characters is kept as it came,
        // with the "0" at its end.
        text += "0";
        if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            text = std::to_string(std::stoi(text));
        (kind == TReplyKind::FW ? FilterBandwidth : SubFilterBandwidth) = text;
        break;
    }
    case TReplyKind::GT:
        // Index 5 is the on/off digit and indexes 2 to 4 the speed: 002 fast, 004 slow. Another
        // speed leaves AgcFast as it was.
        AgcOn = r.At(5) != '0';
        if (r.At(2) == '0' && r.At(3) == '0' && r.At(4) == '2') AgcFast = true;
        if (r.At(2) == '0' && r.At(3) == '0' && r.At(4) == '4') AgcFast = false;
        break;
    case TReplyKind::ID:
        RadioIdText = r.At(2) == '0' && r.At(3) == '1' && r.At(4) == '7' ? "K3" : "Unknown";
        signal = true;
        break;
    case TReplyKind::IF:
        signal = true;
        DecodeInformation(signal);
        break;
    case TReplyKind::K3:
        K3CommandSet = r.At(2) != '0';
        break;
    case TReplyKind::KS:
        three(2, KeyerSpeed);
        signal = true;
        break;
    case TReplyKind::KY:
        signal = true;
        break;
    case TReplyKind::LK:
        // On the K3 this reply changes bit 0 and keeps the other bits; on other models it sets or
        // clears bits 0 and 1 together.
        if (Model == ModelK3) {
            LockState = r.At(2) == '1' ? (LockState | 1) : (LockState & ~1);
        } else {
            LockState = r.At(2) == '1' ? 3 : 0;
        }
        break;
    case TReplyKind::LKS:
        flag(3, SubLock);
        break;
    case TReplyKind::DS:
        OnDisplayReply();
        break;
    case TReplyKind::DB:
        OnVfoBDisplayReply();
        break;
    case TReplyKind::IC:
        OnIconReply();
        break;
    case TReplyKind::NL:
        OnNoiseBlankerReply();
        break;
    case TReplyKind::MG:
        ReadMicGain();
        break;
    case TReplyKind::TQ:
        ReadTransmitState();
        break;
    case TReplyKind::MD:
        DecodeMode();
        signal = true;
        CheckAntennaSwitch();
        break;
    case TReplyKind::MDS:
        if (SubReceiver) {
            const int mode = ModeOfDigit(r.At(3));
            if (mode >= 0) SubMode = mode;
        }
        break;
    case TReplyKind::OM: {
        OptionsText.clear();
        // Copies up to 21 characters and stops at the ";". The test on k always keeps the first
        // three, so the substr(2) below cannot start past the end of the text.
        for (int k = 0; k < 21 && !(k > 2 && r.At(k) == ';'); ++k) OptionsText += r.At(k);
        // The letters after "OM" list the options: "S" the sub receiver, "D" the voice recorder.
        const std::string options = OptionsText.substr(2);
        OptionsRead = true;
        VoiceKeyerPresent = options.find('D') != std::string::npos;
        SubReceiver = options.find('S') != std::string::npos;
        break;
    }
    case TReplyKind::PA: flag(2, Preamp); break;
    case TReplyKind::PAS: flag(3, SubPreamp); break;
    case TReplyKind::RA: flag(2, Attenuator); break;
    case TReplyKind::RAS: flag(3, SubAttenuator); break;
    case TReplyKind::PC:
        three(2, OutputPower);
        // The log grid's QSO line keeps the power the radio reports.
        if (k3_.sgLog && MoreShown) k3_.sgLog->SetCell(3, 1, std::to_string(OutputPower.load()));
        break;
    case TReplyKind::RT:
        RitOn = r.At(2) == '1';
        signal = true;
        break;
    case TReplyKind::RV:
        OnRevisionReply();
        break;
    case TReplyKind::SD:
        // The radio counts in steps of 50 ms: "0010" is 500 ms. SetSemiBreakInDelay does the
        // reverse.
        SemiBreakInMs = Digits(r, 2, 5) ? Number(r, 2, 5) * 50 : 0;
        break;
    case TReplyKind::SM:
        SMeter = Digits(r, 2, 5) ? Number(r, 2, 5) : 0;
        MakeSMeterText();
        break;
    case TReplyKind::TB:
        if (r.At(2) >= '0' && r.At(2) <= '9') {
            TransmitBufferCount = r.At(2) - '0';
            OnTransmitBufferReply(TransmitBufferCount);
        }
        break;
    case TReplyKind::XT:
        XitOn = r.At(2) == '1';
        signal = true;
        break;
    default:
        break;  // recognised, time-stamped, nothing to decode
    }
    if (signal) SignalHost();
    if (panelBound_) RefreshDisplays();
    // Must come last: the handlers called above read their characters from reply_ and not from
    // arguments.
    reply_.Reset();
}

// ---- VFO control ----

bool TElecraftRadio::BandChanged(int64_t oldHz, int64_t newHz) {
    return strfcns::BandOfFrequency(oldHz) != strfcns::BandOfFrequency(newHz);
}

// Compares the first four characters after trimming. Text off this list falls back to 4, LSB, the
// mode the constructor starts with.
int TElecraftRadio::ModeFromText(const std::string& text) {
    const std::string key = Trim(text).substr(0, 4);
    if (SameText(key, "LSB")) return 4;
    if (SameText(key, "USB")) return 5;
    if (SameText(key, "AM")) return 1;
    if (SameText(key, "CW")) return 3;
    if (SameText(key, "FM")) return 0;
    return 4;
}

// Gives the digit that follows "UP" or "DN" in StepVfo. The digits do not rise with the step size
// (200 Hz is '9'), and a step off the list is sent as '8'.
char TElecraftRadio::StepDigit(int stepHz) {
    switch (stepHz) {
    case 1: return '0';
    case 10: return '1';
    case 20: return '2';
    case 50: return '3';
    case 1000: return '4';
    case 2000: return '5';
    case 3000: return '6';
    case 5000: return '7';
    case 200: return '9';
    default: return '8';
    }
}

std::string TElecraftRadio::Padded(int value, int width) {
    // Leading zeros to the width; a negative value is all zeros; only the last digits of a longer one.
    std::string digits = std::to_string(std::max(0, value));
    // 1234 at width 3 becomes "234", which keeps the command at its fixed length; 14074000 at
    // width 11 becomes "00014074000".
    if (static_cast<int>(digits.size()) > width) digits = digits.substr(digits.size() - static_cast<size_t>(width));
    return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
}

// Caches and sends the new frequency, then reads it back. False means out of range or no reader,
// and then nothing was stored or sent.
bool TElecraftRadio::SetActiveVfoFrequency(int32_t hz) {
    if (!FrequencyInRange(hz) || !HasReader()) return false;
    // Both old values are read before VfoA is overwritten, since the band test and the pending
    // mode depend on them.
    const int32_t oldHz = VfoA;
    const int oldMode = VfoAMode;
    VfoA = hz;
    const bool bandChanged = BandChanged(oldHz, hz);
    Command("FA" + Padded(hz, 11) + ";", 100);
    QueryActiveVfoFrequency();
    if (bandChanged && MaintainMode) {
        // After a band change SSB takes the sideband that suits the new frequency, and other modes
        // are kept. The mode is not sent here: DispatchReply sends it after a following reply. The
        // flag is set last, when the mode and the try count are ready for it.
        PendingMode = (oldMode == 4 || oldMode == 5) ? SidebandForFrequency(hz) : oldMode;
        pendingTries_ = 0;
        PendingModeSet = true;
    }
    return true;
}

bool TElecraftRadio::SetOtherVfoFrequency(int32_t hz) {
    if (!FrequencyInRange(hz) || !HasReader()) return false;
    VfoB = hz;
    Command("FB" + Padded(hz, 11) + ";", 100);
    return true;
}

void TElecraftRadio::SetVfoAFromText(const std::string& text) {
    const auto hz = FrequencyTextToHz(text);
    if (!hz) return;
    const int32_t previous = SecondVfoA;
    SecondVfoA = static_cast<int32_t>(std::min<int64_t>(*hz, INT32_MAX));
    // The limit is tested first, so a value above it is never cast and sent. A refused entry sends
    // the previous frequency again, which also brings a fresh reading from the radio.
    if (*hz > MaxFrequency || !SetActiveVfoFrequency(static_cast<int32_t>(*hz))) SetActiveVfoFrequency(previous);
}

// Unlike VFO A, an entry above the limit is dropped without sending anything.
void TElecraftRadio::SetVfoBFromText(const std::string& text) {
    const auto hz = FrequencyTextToHz(text);
    if (!hz || *hz > MaxFrequency) return;
    SecondVfoB = static_cast<int32_t>(*hz);
    SetOtherVfoFrequency(static_cast<int32_t>(*hz));
}

void TElecraftRadio::StepVfo(bool vfoB, bool up) {
    if (!HasReader()) return;
    // A 10 Hz step gives "UP1;" for VFO A upwards and "DNB1;" for VFO B downwards.
    const std::string command = std::string(up ? "UP" : "DN") + (vfoB ? "B" : "") + StepDigit(TuningStep) + ";";
    // The cached frequency moves by the same step without waiting for an answer; the next polled
    // reply replaces it with the radio's own value.
    Command(command, 0);
    (vfoB ? VfoB : VfoA) += up ? TuningStep.load() : -TuningStep.load();
}

// ---- CAT settings ----

bool TElecraftRadio::SetMode(int32_t index) {
    // The range test also guards the index into ModeDigits. The mode is not cached here: the "MD;"
    // query brings the reply from which DecodeMode stores it.
    if (index < 0 || index > 7 || !HasReader()) return false;
    Command(std::string("MD") + ModeDigits[index] + ";", 100);
    Command("MD;", 100);
    return true;
}

// Clamps, caches the raw value and sends three digits. AfGainPercent is not touched; it follows
// with the next AG reply.
void TElecraftRadio::SetAfGain(int raw) {
    if (!HasReader()) return;
    raw = std::clamp(raw, 0, 255);
    AfGainRaw = raw;
    Command("AG" + Padded(raw, 3) + ";", 25);
}

void TElecraftRadio::SetSubAfGain(int raw) {
    if (!HasReader()) return;
    raw = std::clamp(raw, 0, 255);
    SubAfGainRaw = raw;
    Command("AG$" + Padded(raw, 3) + ";", 25);
}

void TElecraftRadio::SetRfGain(int raw) {
    if (!HasReader()) return;
    raw = std::clamp(raw, 0, 255);
    RfGainRaw = raw;
    Command("RG" + Padded(raw, 3) + ";", 25);
}

void TElecraftRadio::SetSubRfGain(int raw) {
    if (!HasReader()) return;
    // Nothing is cached here, unlike the other gains; SubRfGainRaw changes when an RG$ reply
    // arrives.
    Command("RG$" + Padded(std::clamp(raw, 0, 255), 3) + ";", 25);
}

void TElecraftRadio::SetPower(int watts) {
    if (!HasReader()) return;
    // Cached as given, while Padded sends three digits, so the two agree for 0 to 999. The same
    // holds for compression and monitor level below.
    OutputPower = watts;
    Command("PC" + Padded(watts, 3) + ";", 25);
}

void TElecraftRadio::SetCompression(int level) {
    if (!HasReader()) return;
    Compression = level;
    Command("CP" + Padded(level, 3) + ";", 25);
}

void TElecraftRadio::SetMonitorLevel(int level) {
    if (!HasReader()) return;
    MonitorLevel = level;
    Command("ML" + Padded(level, 3) + ";", 25);
}

void TElecraftRadio::SetKeyerSpeed(int wpm) {
    if (!HasReader()) return;
    // The fixed "0" and two digits make up the three-digit field: 20 is sent as "KS020;".
    // KeyerSpeed is left to the KS reply, whereas SetKeyerSpeedValue caches the speed at once and
    // does not clamp it.
    Command("KS0" + Padded(std::clamp(wpm, 10, 50), 2) + ";", 100);
}

void TElecraftRadio::SetKeyerSpeedValue(int wpm) {
    if (!HasReader()) return;
    KeyerSpeed = wpm;
    Command("KS" + Padded(wpm, 3) + ";", 25);
}

void TElecraftRadio::ClearRitFreq() {
    if (!HasReader() || !RitOn) return;
    Command("RC;", 0);
    RitOffset = 0;
}

void TElecraftRadio::SetRitOffset(int hz, bool plus) {
    if (!HasReader()) return;
    // The direction comes from plus alone; the sign of hz is dropped. 120 with plus false gives
    // "RO-0120;".
    Command(std::string("RO") + (plus ? "+" : "-") + Padded(std::abs(hz), 4) + ";", 0);
}

void TElecraftRadio::SetSemiBreakInDelay(int ms) {
    if (!HasReader()) return;
    // Converts to 50 ms steps, rounding down: 520 ms gives 10, which reads back as 500.
    Command("SD" + Padded(static_cast<int>(std::floor(ms * 0.02)), 4) + ";", 100);
}

void TElecraftRadio::RecallMemoryChannel(int channel) {
    if (!HasReader()) return;
    Command("MC" + Padded(channel, 3) + ";", 100);
}

void TElecraftRadio::SendSwitch(bool hold, const std::string& code) {
    if (!HasReader()) return;
    Command(std::string(hold ? "SWH" : "SWT") + code.substr(0, 2) + ";", 0);
}

// Looks the key up as exact text and taps the matching switch. An unknown key sends nothing and
// returns false, just as a failed Command does.
bool TElecraftRadio::SendKeypadKey(const std::string& key) {
    static constexpr std::pair<const char*, const char*> keys[] = {
        {".", "44"}, {"0", "16"}, {"1", "19"}, {"2", "27"}, {"3", "20"}, {"4", "28"},
        {"5", "21"}, {"6", "29"}, {"7", "32"}, {"8", "33"}, {"9", "34"}};
    for (const auto& [name, code] : keys)
        if (key == name) return Command(std::string("SWT") + code + ";", 0);
    return false;
}

// Picks the next AGC state from the cached AgcOn and AgcFast: slow and on goes to fast, slow and
// off goes to slow and on. These fields are not changed here, so the next step depends on a GT
// reply having updated them.
void TElecraftRadio::AdvanceAgc() {
    if (!HasReader()) return;
    // The longer GT form with the on/off digit is sent between this command and the "K31;" below,
    // which puts back the setting made at start-up.
    Command("K22;", 100);
    if (AgcFast) {
        Command("GT004;", 100);
        if (AgcOn) Command("SWH27;", 0);
    } else if (AgcOn) {
        Command("GT0021;", 0);
    } else {
        Command("GT0041;", 100);
    }
    Command("K31;", 100);
    Command("K3;", 100);
}

}  // namespace brantor
