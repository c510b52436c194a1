// The display tick's refresh of both radios' panels (a K2 panel and a compact K3 panel over Qt boxes
// on the offscreen platform): what one tick costs on the main thread when nothing changed, and when
// every value changed since the last tick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <list>
#include <memory>

#include "devices/brantor/Elecraftradio.h"
#include "devices/brantor/panels/DisplayManager.h"
#include "devices/brantor/panels/QtPanelControl.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "brantor_display_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A panel of Qt boxes and pictures as the K2 and compact forms have them.
class TBoxPanel : public brantor::TTickedPanel {
public:
    TBoxPanel() {
        auto& c = controls_;
        for (auto* field : {&c.ebFreq, &c.ebFreqB, &c.ebSpeed, &c.ebRIT, &c.ebFilterBW, &c.ebAFG, &c.ebRFG, &c.ebClock})
            *field = Make(new QLineEdit(&window_));
        for (auto* field : {&c.bbPreOn, &c.bbPreOff, &c.bbAttOn, &c.bbAttOff, &c.bbNBOn, &c.bbNBOff, &c.bbNROn, &c.bbNROff,
                            &c.bbAGC_Off, &c.bbAGC_Slow, &c.bbAGC_Fast, &c.bbRitOn, &c.bbRitOff})
            *field = Make(new QLabel("pic", &window_));
        window_.show();
    }
    brantor::TTickMarks& Marks() override { return marks_; }
    const brantor::TTickControls& TickControls() override { return controls_; }
    bool FrequencyBoxFocused(bool) const override { return false; }
    bool SessionClockChosen() const override { return false; }
    void ShowUtcClock() override {}
    void ShowSessionClock(TDateTime, TDateTime, TDateTime, double, double) override {}

private:
    brantor::TPanelControl* Make(QWidget* widget) { return &boxes_.emplace_back(widget); }
    QWidget window_;
    std::list<brantor::TQtPanelControl> boxes_;
    brantor::TTickMarks marks_;
    brantor::TTickControls controls_;
};

std::unique_ptr<brantor::TElecraftRadio> Radio(const char* settings) {
    return std::make_unique<brantor::TElecraftRadio>(brantor::TElecraftRadio::ReadSettings(settings));
}

void BM_DisplayTickBothPanels(benchmark::State& state) {
    App();
    const bool changing = state.range(0) != 0;
    auto k2 = Radio("K2,Brantor.dll,4800,8,2,NONE,0");
    auto k3 = Radio("K3,Brantor.dll,38400,8,1,NONE,0");
    k2->FilterBandwidth = "2700";
    k3->FilterBandwidth = "2.70";
    TBoxPanel left, right;
    int32_t hz = 14025000;
    for (auto _ : state) {
        if (changing) {
            hz += 10;
            k2->VfoA = hz;
            k3->VfoA = hz;
            k2->KeyerSpeed = 20 + hz % 20;
            k3->Preamp = !k3->Preamp;
        }
        brantor::RefreshTickedPanel(left, *k2, true);
        brantor::RefreshTickedPanel(right, *k3, false);
    }
}
BENCHMARK(BM_DisplayTickBothPanels)->Arg(0)->Arg(1)->ArgName("changing");

}  // namespace
