/*
 * Lets one slider serve several radio controls in turn, holding its target, range, position and
 * captions while the panel does the drawing and sending through TSliderActions. Selecting a
 * control drops the old one, sets the range and position without sending, and then takes the new
 * target. A slider move writes the target's box and, for the VFOs, gains and filter, goes on to
 * the radio only while that box's Active flag is set. Typing in the boxes uses the same flags,
 * which also keep the periodic refresh from overwriting a VFO box in use.
 */
#include "devices/brantor/panels/PanelSlider.h"

#include <algorithm>

#include "devices/brantor/Brantorutil.h"

namespace brantor {

namespace {

// One bit per box, at the same index active_ uses, so a mask can drive both the painting and the
// flags.
constexpr uint32_t Bit(SliderBox box) { return 1u << static_cast<int>(box); }

constexpr uint32_t kVfoA = Bit(SliderBox::VfoA), kVfoB = Bit(SliderBox::VfoB), kRit = Bit(SliderBox::Rit),
                   kAfg = Bit(SliderBox::AFGain), kRfg = Bit(SliderBox::RFGain), kSpeed = Bit(SliderBox::Speed),
                   kBw = Bit(SliderBox::Bandwidth);
constexpr uint32_t kAllBoxes = (1u << SliderBoxCount) - 1;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number as the boxes read it: an optional sign and digits, nothing else.
std::optional<int> WholeNumber(const std::string& text) {
    const std::string t = Trim(text);
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // A lone sign is refused, and so are more than nine digits: 999999999 still fits a 32-bit int,
    // so std::stoi cannot throw for range.
    if (i >= t.size() || t.size() - i > 9 || !AllDigits(t.substr(i))) return std::nullopt;
    return std::stoi(t);
}

}  // namespace

TPanelSlider::TPanelSlider(SliderPanel panel, TSliderActions& actions) : panel_(panel), actions_(actions) {}

// Only the state changes here; no action is called, so the panel has to repaint for itself. The
// range, position, end captions and tuning step are kept, and -1 marks that no typed frequency is
// pending.
void TPanelSlider::Reset() {
    active_.fill(false);
    latches_.fill(false);
    target_ = SliderTarget::None;
    releaseCaption_ = "Release";
    pendingVfoA_ = pendingVfoB_ = -1;
}

const char* TPanelSlider::ShortName(SliderTarget target) {
    switch (target) {
    case SliderTarget::VfoA: return "VFOA";
    case SliderTarget::VfoB: return "VFOB";
    case SliderTarget::Rit: return "RIT";
    case SliderTarget::AFGain: return "AFG";
    case SliderTarget::RFGain: return "RFG";
    case SliderTarget::Speed: return "SPD";
    case SliderTarget::Filter: return "XFIL";
    case SliderTarget::None: break;
    }
    return "";
}

// None falls into the default and yields the VFO A box, so callers must rule None out first, as
// Take and Release do.
SliderBox TPanelSlider::BoxOf(SliderTarget target) {
    switch (target) {
    case SliderTarget::VfoB: return SliderBox::VfoB;
    case SliderTarget::Rit: return SliderBox::Rit;
    case SliderTarget::AFGain: return SliderBox::AFGain;
    case SliderTarget::RFGain: return SliderBox::RFGain;
    case SliderTarget::Speed: return SliderBox::Speed;
    case SliderTarget::Filter: return SliderBox::Bandwidth;
    default: return SliderBox::VfoA;
    }
}

SliderTarget TPanelSlider::KeyTarget(SliderKey key) {
    switch (key) {
    case SliderKey::F1: return SliderTarget::AFGain;
    case SliderKey::F2: return SliderTarget::RFGain;
    case SliderKey::F3: return SliderTarget::Speed;
    case SliderKey::F4: return SliderTarget::Filter;
    case SliderKey::F5: return SliderTarget::VfoA;
    case SliderKey::F6: return SliderTarget::VfoB;
    case SliderKey::F8: return SliderTarget::Rit;
    }
    return SliderTarget::None;
}

// Tells which boxes go back to white when a target is taken. Take removes the target's own bit, so
// a set listed here cannot undo the yellow.
uint32_t TPanelSlider::WhiteOnSelect(SliderTarget target) const {
    if (panel_ == SliderPanel::KX3) return target == SliderTarget::VfoA ? kVfoB : kVfoA;
    if (panel_ == SliderPanel::K2) {
        switch (target) {
        case SliderTarget::VfoA: return kRit | kBw;
        case SliderTarget::VfoB: return kRit | kVfoA | kBw;
        case SliderTarget::Rit: return kVfoA | kVfoB | kBw;
        case SliderTarget::Speed: return kRit | kVfoA | kBw;
        default: return 0;
        }
    }
    switch (target) {
    case SliderTarget::VfoA: return kRfg | kRit | kAfg | kBw;
    case SliderTarget::VfoB: return kRfg | kRit | kAfg | kVfoA | kBw;
    case SliderTarget::Rit: return kRfg | kAfg | kVfoA | kVfoB | kBw;
    case SliderTarget::AFGain: return kRfg | kRit;
    case SliderTarget::RFGain: return kRit | kAfg | kVfoA | kVfoB | kBw;
    case SliderTarget::Speed: return kRfg | kRit | kAfg | kVfoA | kBw;
    case SliderTarget::Filter: return kRfg | kRit | kAfg | kVfoA | kVfoB;
    case SliderTarget::None: break;
    }
    return 0;
}

// Changes colour only; the Active flags have to be cleared separately.
void TPanelSlider::PaintWhite(uint32_t boxes) {
    for (int i = 0; i < SliderBoxCount; ++i)
        if (boxes & (1u << i)) actions_.PaintBox(static_cast<SliderBox>(i), PanelWhite);
}

// Raising max to at least min keeps std::clamp valid, since its lower bound may not exceed the
// upper. The old position is pulled into the new range: 500 becomes 50 for 10 to 50. The panel is
// not told, so the caller must see that SliderChanged follows.
void TPanelSlider::SetRange(int min, int max, int page, int line) {
    min_ = min;
    max_ = std::max(min, max);
    page_ = page;
    line_ = line;
    position_ = std::clamp(position_, min_, max_);
}

// Places the slider without writing a box or sending, so picking up a radio value does not send it
// back.
void TPanelSlider::SetPositionQuietly(int position) { position_ = std::clamp(position, min_, max_); }

void TPanelSlider::ClearEndCaptions() {
    minCaption_.clear();
    maxCaption_.clear();
    actions_.SliderChanged();
}

// Counts the slider positions across the band, one per tuning step. A 350 kHz span gives 35000 at
// 10 Hz, 3500 at 100 Hz and 350 at 1000 Hz; a negative span gives 0.
int TPanelSlider::VfoMax(const TBandSegment& band) const {
    const int perKhz = tuneStep_ == 10 ? 100 : tuneStep_ == 100 ? 10 : 1;
    return std::max(0, band.SpanKhz) * perKhz;
}

// The VFO's place in its band: whole kHz of the frequency against the band's edges.
int TPanelSlider::VfoPosition(int max, const TBandSegment& band, int64_t hz) {
    const int64_t width = static_cast<int64_t>(band.HighKhz) - band.LowKhz;
    // An empty or reversed band would otherwise divide by zero or run the slider backwards.
    if (width <= 0) return 0;
    const int64_t khz = hz / 1000;
    // For a band of 14000 to 14350 kHz, max 3500 and 14123456 Hz, this is 3500 * 123 / 350 = 1230.
    // A frequency outside the band lands below 0 or above max, and SetPositionQuietly clamps it.
    return static_cast<int>(static_cast<int64_t>(max) * (khz - band.LowKhz) / width);
}

// The range must be set before the position, which is clamped to it, and Take comes last because
// its SliderChanged shows the finished state. vfoLowKhz_ is the base to which Move adds the steps,
// so it must match the range.
void TPanelSlider::SelectVfo(SliderTarget vfo, const TBandSegment& band, int64_t hz) {
    if (vfo != SliderTarget::VfoA && vfo != SliderTarget::VfoB) return;
    Take(SliderTarget::None, 0, 0);  // drop the previous control before the range changes
    const int max = VfoMax(band);
    SetRange(0, max, 5, 1);
    SetPositionQuietly(VfoPosition(max, band, hz));
    vfoLowKhz_ = band.LowKhz;
    minCaption_ = std::to_string(band.LowKhz);
    maxCaption_ = std::to_string(band.HighKhz);
    Take(vfo, WhiteOnSelect(vfo), Bit(BoxOf(vfo)));
}

// A target the panel does not offer returns before the current control is dropped, so a refused
// choice leaves the slider as it was. Without a value, the old position stays, clamped to the new
// range.
void TPanelSlider::SelectValue(SliderTarget target, std::optional<int> value) {
    if (panel_ == SliderPanel::KX3) return;
    TRange range{};
    uint32_t activeBoxes = Bit(BoxOf(target));
    switch (target) {
    case SliderTarget::Rit: range = {-1000, 1000, 100, panel_ == SliderPanel::K2 ? 25 : ritLine_}; break;
    case SliderTarget::Speed: range = {10, 50, 5, 1}; break;
    case SliderTarget::AFGain:
    case SliderTarget::RFGain:
        if (panel_ == SliderPanel::K2) return;
        range = {0, 255, 20, 5};
        break;
    case SliderTarget::Filter:
        if (panel_ == SliderPanel::K2) return;
        range = {0, 2800, 100, 50};
        // The filter also holds the VFO B flag while it is on the slider, which is why Take and
        // Release clear both flags for it.
        activeBoxes |= kVfoB;
        break;
    default: return;
    }
    Take(SliderTarget::None, 0, 0);
    if (target == SliderTarget::Rit) actions_.RitOn();
    SetRange(range.Min, range.Max, range.Page, range.Line);
    if (value) SetPositionQuietly(*value);
    minCaption_ = std::to_string(range.Min);
    maxCaption_ = std::to_string(range.Max);
    Take(target, WhiteOnSelect(target), activeBoxes);
    if (target == SliderTarget::Rit) actions_.RitOn();
}

// Drops the current control (target none, its Active flags cleared, its box white); with a new target,
// takes that one: its box yellow, the listed boxes white, its Active flags set, the focus on the slider.
void TPanelSlider::Take(SliderTarget target, uint32_t whiteBoxes, uint32_t activeBoxes) {
    if (target == SliderTarget::None) {
        // With nothing on the slider there is no box to clear, and BoxOf(None) would wrongly name
        // VFO A.
        if (target_ != SliderTarget::None) {
            uint32_t boxes = Bit(BoxOf(target_));
            if (target_ == SliderTarget::Filter) boxes |= kVfoB;
            for (int i = 0; i < SliderBoxCount; ++i)
                if (boxes & (1u << i)) active_[i] = false;
            PaintWhite(boxes);
        }
        target_ = SliderTarget::None;
        // Dropping leaves the captions and range alone and does not call SliderChanged; the select
        // methods go on to set them and take a new target.
        return;
    }
    actions_.PaintBox(BoxOf(target), PanelYellow);
    PaintWhite(whiteBoxes & ~Bit(BoxOf(target)));
    // Flags are only added here. The select methods first call Take with None so the previous
    // control's flags do not linger.
    for (int i = 0; i < SliderBoxCount; ++i)
        if (activeBoxes & (1u << i)) active_[i] = true;
    target_ = target;
    releaseCaption_ = std::string("Release-") + ShortName(target);
    actions_.SliderChanged();
    actions_.FocusSlider();
}

// Speed and RIT are sent directly, whatever their Active flag says; the other targets pass through
// WriteAndSend, which checks it.
void TPanelSlider::Move(int position) {
    position_ = std::clamp(position, min_, max_);
    const int p = position_;
    switch (target_) {
    case SliderTarget::Speed:
        actions_.SendSpeed(p);
        actions_.WriteBox(SliderBox::Speed, std::to_string(p));
        break;
    case SliderTarget::Rit:
        actions_.SendRitOffset(p);
        actions_.WriteBox(SliderBox::Rit, std::to_string(p));
        break;
    case SliderTarget::AFGain:
    case SliderTarget::RFGain:
    case SliderTarget::Filter: WriteAndSend(BoxOf(target_), std::to_string(p)); break;
    case SliderTarget::VfoA:
    case SliderTarget::VfoB:
        // With a low edge of 14000 kHz and a 10 Hz step, position 2500 gives 14000000 + 25000 =
        // 14025000 Hz.
        WriteAndSend(BoxOf(target_), FormatFrequencyHz(static_cast<int64_t>(vfoLowKhz_) * 1000 +
                                                       static_cast<int64_t>(p) * tuneStep_));
        break;
    case SliderTarget::None: break;
    }
}

// Move does not call SliderChanged, so the panel is told here, before the value is written and
// sent.
void TPanelSlider::MoveToEnd(int end) {
    position_ = end;
    actions_.SliderChanged();
    Move(end);
}

// The box is written even when inactive. After FocusLost the target remains, so moving a VFO, gain
// or filter slider changes the text but sends nothing.
void TPanelSlider::WriteAndSend(SliderBox box, const std::string& text) {
    actions_.WriteBox(box, text);
    if (Active(box)) SendBox(box, text);
}

void TPanelSlider::SendBox(SliderBox box, const std::string& text) {
    switch (box) {
    case SliderBox::VfoA:
        if (panel_ == SliderPanel::KX3) return;
        // Text that does not parse, or a value above 2147483647, is dropped before the narrowing
        // cast could change it.
        if (const auto hz = FrequencyTextToHz(text); hz && *hz <= INT32_MAX) actions_.SendVfoA(static_cast<int32_t>(*hz));
        return;
    case SliderBox::VfoB:
        if (panel_ == SliderPanel::KX3 || text.find("FL") != std::string::npos) return;
        actions_.SendVfoB(text);
        return;
    case SliderBox::Bandwidth:
        // The value is sent in tens of hertz, so 2800 goes out as 280, and integer division drops
        // the last digit.
        if (const auto hz = WholeNumber(text)) actions_.SendFilterBandwidth(*hz / 10);
        return;
    case SliderBox::AFGain:
    case SliderBox::RFGain:
    case SliderBox::Speed: {
        if (Trim(text).empty()) return;
        const auto value = WholeNumber(text);
        if (!value) return;
        if (box == SliderBox::AFGain) actions_.SendAfGain(*value);
        else if (box == SliderBox::RFGain) actions_.SendRfGain(*value);
        else actions_.SendSpeed(*value);
        return;
    }
    // RIT offsets leave through Move alone, so text in that box is not sent from here.
    case SliderBox::Rit: return;
    }
}

// Clears all flags and yellow but keeps the target, range and captions. StepChanged can then set
// the flag and colour again for a VFO still on the slider.
void TPanelSlider::FocusLost() {
    active_.fill(false);
    PaintWhite(kAllBoxes);
}

// May be called with nothing selected; the captions are still reset and the panel told. The range
// and position stay until the next selection.
void TPanelSlider::Release() {
    if (target_ != SliderTarget::None) {
        uint32_t boxes = Bit(BoxOf(target_));
        if (target_ == SliderTarget::Filter) boxes |= kVfoB;
        for (int i = 0; i < SliderBoxCount; ++i)
            if (boxes & (1u << i)) active_[i] = false;
        PaintWhite(Bit(BoxOf(target_)));
    }
    releaseCaption_ = "Release";
    minCaption_.clear();
    maxCaption_.clear();
    target_ = SliderTarget::None;
    actions_.SliderChanged();
}

// Returns true only when a VFO is on the slider and its range was rebuilt for the new step. The
// position counts steps, so it is worked out again from the frequency: 14123 kHz in a 14000 to
// 14350 band moves from 123 of 350 at 1000 Hz to 12300 of 35000 at 10 Hz.
bool TPanelSlider::StepChanged(int stepHz, const TBandSegment& band, int64_t hz) {
    tuneStep_ = stepHz;
    for (SliderTarget vfo : {SliderTarget::VfoA, SliderTarget::VfoB}) {
        const SliderBox box = BoxOf(vfo);
        if (target_ == vfo) {
            SetActive(box, true);
            actions_.PaintBox(box, PanelYellow);
            actions_.FocusSlider();
        } else {
            SetActive(box, false);
            actions_.PaintBox(box, PanelWhite);
        }
    }
    // For any other target the step is just remembered, and VfoMax uses it at the next SelectVfo.
    if (target_ != SliderTarget::VfoA && target_ != SliderTarget::VfoB) return false;
    if (band.SpanKhz <= 0) return false;
    const int max = VfoMax(band);
    SetRange(0, max, page_, line_);
    SetPositionQuietly(VfoPosition(max, band, hz));
    vfoLowKhz_ = band.LowKhz;
    minCaption_ = std::to_string(band.LowKhz);
    maxCaption_ = std::to_string(band.HighKhz);
    PaintWhite(panel_ == SliderPanel::SmallK3 ? (kRfg | kRit | kAfg | kBw) : (kRit | kBw));
    actions_.SliderChanged();
    return true;
}

// True tells the caller to select the key's control; the second press releases and returns false.
// The latch belongs to the key, not the target, so that second press releases whatever is on the
// slider by then.
bool TPanelSlider::PressLatchedKey(SliderKey key) {
    bool& latch = latches_[static_cast<int>(key)];
    if (!latch) {
        latch = true;
        return true;
    }
    Release();
    latch = false;
    return false;
}

// The flag set here lets typed gain and speed values through and stops VfoTextForTick from
// replacing a VFO frequency being edited.
void TPanelSlider::BoxEntered(SliderBox box) {
    if (box == SliderBox::Rit || box == SliderBox::Bandwidth) return;
    SetActive(box, true);
}

void TPanelSlider::BoxTyped(SliderBox box, const std::string& text) {
    // A VFO box waits for Enter: a half-typed frequency never reaches the radio.
    if (box == SliderBox::VfoA || box == SliderBox::VfoB || box == SliderBox::Rit) return;
    // Gains, speed and bandwidth go out at each change while active, so typing 125 can send 1, 12
    // and 125.
    if (Active(box)) SendBox(box, text);
}

// False means the text was refused and the box keeps its Active flag, so the entry can be
// corrected. An accepted VFO, gain or speed entry clears the flag, except an empty gain or speed,
// which is accepted without sending.
bool TPanelSlider::BoxEnter(SliderBox box, const std::string& text) {
    switch (box) {
    case SliderBox::VfoA:
    case SliderBox::VfoB: {
        const auto hz = FrequencyTextToHz(text);
        if (!hz) return false;
        if (box == SliderBox::VfoA) {
            // The typed frequency is remembered so that the tick does not put the radio's old one
            // back before the change has arrived.
            pendingVfoA_ = *hz;
            if (panel_ != SliderPanel::KX3) actions_.SendVfoAText(text);
        } else {
            pendingVfoB_ = *hz;
            if (panel_ != SliderPanel::KX3) actions_.SendVfoB(text);
        }
        SetActive(box, false);
        return true;
    }
    case SliderBox::AFGain:
    case SliderBox::RFGain:
    case SliderBox::Speed: {
        const std::string t = Trim(text);
        if (t.empty()) return true;
        // Stricter than WholeNumber: a sign is refused here, so -5 brings up the message.
        if (!AllDigits(t) || t.size() > 9) {
            actions_.ShowMessage(box == SliderBox::AFGain   ? "Invalid AFGain entry"
                                 : box == SliderBox::RFGain ? "Invalid RF Gain entry"
                                                            : "Invalid Speed entry");
            return false;
        }
        SendBox(box, t);
        SetActive(box, false);
        return true;
    }
    default: return true;
    }
}

// An empty result means the box is to be left alone. After 14025000 Hz is entered, a radio still
// at 14020000 gives no text; once it reports 14025000, pending is cleared and the box follows
// again. Until then only a new entry or Reset ends the wait.
std::optional<std::string> TPanelSlider::VfoTextForTick(SliderTarget vfo, int64_t radioHz) {
    const SliderBox box = BoxOf(vfo);
    if (Active(box)) return std::nullopt;
    int64_t& pending = vfo == SliderTarget::VfoB ? pendingVfoB_ : pendingVfoA_;
    const std::string text = FormatFrequencyHz(radioHz);
    if (pending == -1) return text;
    if (FrequencyTextToHz(text) == std::optional<int64_t>(pending)) {
        pending = -1;
        return text;
    }
    return std::nullopt;
}

}  // namespace brantor
