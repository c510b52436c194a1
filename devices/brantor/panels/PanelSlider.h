// The one slider of the compact K3, K2 and KX3 panels. The operator puts a control on it (a button or
// a function key), the slider takes that control's range, and moving it drives the control until the
// selection is released. This is the slider's whole logic without Qt: the target, its range and
// position, the end and Release captions, the Active flags that keep the display tick away from a box
// the operator drives, the function-key latches and the frequencies typed with Enter.
//
// Rules the panels rely on:
// - putting a control on the slider first drops the previous one, so re-ranging never drives it;
// - re-ranging (a selection, a step button) never sends anything; only a move of the slider does;
// - the step buttons re-range the slider only while a VFO is on it;
// - typing in a VFO box sends nothing; Enter does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "devices/brantor/PanelControls.h"

namespace brantor {

enum class SliderTarget { None, VfoA, VfoB, Rit, AFGain, RFGain, Speed, Filter };

// The boxes the slider writes into and paints.
enum class SliderBox { VfoA, VfoB, Rit, AFGain, RFGain, Speed, Bandwidth };
inline constexpr int SliderBoxCount = 7;

// Which panel's variant of the slider: the boxes each selection paints, the RIT line size, and
// whether VFO moves reach the radio.
enum class SliderPanel { SmallK3, K2, KX3 };

// The keys that put a control on the slider with a latch: a first press selects, a second releases.
enum class SliderKey { F1, F2, F3, F4, F5, F6, F8 };
inline constexpr int SliderKeyCount = 7;

// The current mode's segment of the band that holds a VFO, in kHz (0, 100, 100 when no band holds it).
struct TBandSegment {
    int LowKhz = 0;
    int HighKhz = 100;
    int SpanKhz = 100;
};

// What the slider does to its panel and radio. The panel implements it over its widgets and radio;
// tests record the calls.
class TSliderActions {
public:
    virtual ~TSliderActions() = default;
    virtual void WriteBox(SliderBox box, const std::string& text) = 0;
    virtual void PaintBox(SliderBox box, TPanelColour colour) = 0;
    // Range, position or a caption changed: the panel shows the model's state again (without a move).
    virtual void SliderChanged() = 0;
    virtual void FocusSlider() = 0;
    virtual void SendSpeed(int wpm) = 0;
    virtual void SendRitOffset(int hz) = 0;
    virtual void SendAfGain(int value) = 0;
    virtual void SendRfGain(int value) = 0;
    virtual void SendFilterBandwidth(int tensOfHz) = 0;
    // VFO A from a slider move: the checked frequency setter; with Enter: the text setter, which
    // goes back to the previous frequency when the radio refuses the new one. VFO B: the text setter.
    virtual void SendVfoA(int32_t hz) = 0;
    virtual void SendVfoAText(const std::string& text) = 0;
    virtual void SendVfoB(const std::string& text) = 0;
    // XIT off, RIT on (putting RIT on the slider turns RIT on).
    virtual void RitOn() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};

class TPanelSlider {
public:
    TPanelSlider(SliderPanel panel, TSliderActions& actions);

    // Putting a control on the slider. VFOs take their band segment and the radio's requested
    // frequency; the others their current value (nullopt: the box holds no number, the position stays
    // where it is within the new range).
    void SelectVfo(SliderTarget vfo, const TBandSegment& band, int64_t hz);
    void SelectValue(SliderTarget target, std::optional<int> value);

    // The slider was moved to position p (by the operator, an arrow key, a click in the track).
    void Move(int position);
    void MoveToMin() { MoveToEnd(min_); }
    void MoveToMax() { MoveToEnd(max_); }
    // The slider lost the keyboard focus: every Active flag clears, the target stays.
    void FocusLost();
    void Release();

    // A step button: 10, 100 or 1000 Hz. band and hz are the targeted VFO's; the slider is re-ranged
    // only while a VFO is on it. Answers whether it was re-ranged.
    bool StepChanged(int stepHz, const TBandSegment& band, int64_t hz);
    static int NextTuneStep(int stepHz) { return stepHz == 10 ? 100 : stepHz == 100 ? 1000 : 10; }

    // A latched key: the target it puts on the slider; Press answers true when this press selects
    // (the panel then calls the Select routine) and false when it released the slider.
    static SliderTarget KeyTarget(SliderKey key);
    bool PressLatchedKey(SliderKey key);
    bool Latched(SliderKey key) const { return latches_[static_cast<int>(key)]; }

    // The boxes: a click or focus makes the box Active; typing while Active sends gains and speed
    // (VFO boxes send nothing until Enter); Enter sends and clears the flag.
    void BoxEntered(SliderBox box);
    void BoxTyped(SliderBox box, const std::string& text);
    // Enter in a box; answers false when the text was refused (a message was shown, the box stays Active).
    bool BoxEnter(SliderBox box, const std::string& text);

    // The display tick: whether it may write a box, and the text to write for a VFO box, given the
    // radio's frequency (empty: leave the box alone, as a typed frequency is not yet reported back).
    bool Active(SliderBox box) const { return active_[static_cast<int>(box)]; }
    void SetActive(SliderBox box, bool on) { active_[static_cast<int>(box)] = on; }
    std::optional<std::string> VfoTextForTick(SliderTarget vfo, int64_t radioHz);
    int64_t PendingVfoA() const { return pendingVfoA_; }
    int64_t PendingVfoB() const { return pendingVfoB_; }

    // Clears the Active flags and latches, target none, no pending frequencies (creation).
    void Reset();

    SliderTarget Target() const { return target_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int PageSize() const { return page_; }
    int LineSize() const { return line_; }
    int TuneStep() const { return tuneStep_; }
    void SetTuneStep(int stepHz) { tuneStep_ = stepHz; }
    const std::string& MinCaption() const { return minCaption_; }
    const std::string& MaxCaption() const { return maxCaption_; }
    const std::string& ReleaseCaption() const { return releaseCaption_; }
    void ClearEndCaptions();
    // The RIT line size of the compact K3 panel (the radio's RIT increment).
    void SetRitLine(int hz) { ritLine_ = hz > 0 ? hz : 1; }

    static const char* ShortName(SliderTarget target);
    static SliderBox BoxOf(SliderTarget target);

private:
    struct TRange {
        int Min, Max, Page, Line;
    };
    void SetRange(int min, int max, int page, int line);
    void SetPositionQuietly(int position);
    void Take(SliderTarget target, uint32_t whiteBoxes, uint32_t activeBoxes);
    void PaintWhite(uint32_t boxes);
    void WriteAndSend(SliderBox box, const std::string& text);
    void SendBox(SliderBox box, const std::string& text);
    void MoveToEnd(int end);
    int VfoMax(const TBandSegment& band) const;
    static int VfoPosition(int max, const TBandSegment& band, int64_t hz);
    uint32_t WhiteOnSelect(SliderTarget target) const;

    SliderPanel panel_;
    TSliderActions& actions_;
    SliderTarget target_ = SliderTarget::None;
    int min_ = 0, max_ = 10, page_ = 2, line_ = 1, position_ = 0;
    int tuneStep_ = 1000;
    int vfoLowKhz_ = 0;
    int ritLine_ = 50;
    std::string minCaption_, maxCaption_, releaseCaption_ = "Release";
    std::array<bool, SliderBoxCount> active_{};
    std::array<bool, SliderKeyCount> latches_{};
    int64_t pendingVfoA_ = -1, pendingVfoB_ = -1;
};

}  // namespace brantor
