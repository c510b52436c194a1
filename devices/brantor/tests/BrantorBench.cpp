// The reply reader and dispatch over a recorded reply stream: what one poll period's answers cost on
// the main thread, and a burst of frequency reports.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "devices/brantor/Elecraftradio.h"

namespace {

// The answers of one fast poll tick and of one slow tick of a K3 with a sub receiver.
const std::string FastTick =
    "IF00014025000     +000000 00020000001 ;FB00007030000;DB14.025;IC@@@@@;TQ0;TB000;CP010;RT0;XT0;";
const std::string SlowTick =
    "DS@@14025@@@;LK0;MD2;FW0240;AG100;AG$100;RG$250;RG250;KS025;PC050;SM0012;MG030;NL0000;ML010;";

void Feed(brantor::TElecraftRadio& radio, std::string& bytes) {
    radio.Receive(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

void BM_PollTickReplies(benchmark::State& state) {
    brantor::TElecraftRadio radio(brantor::TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0"));
    std::string stream;
    for (int tick = 0; tick < 21; ++tick) stream += FastTick;
    stream += SlowTick;
    for (auto _ : state) Feed(radio, stream);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["replies/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (21 * 9 + 14), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PollTickReplies);

// The same with a full K3 panel bound: every reply refreshes its controls (which here keep nothing).
class TIdleControl : public brantor::TPanelControl {
public:
    void SetVisible(bool v) override { visible_ = v; }
    bool Visible() const override { return visible_; }
    void SetEnabled(bool) override {}
    void SetText(const std::string& t) override { length_ = t.size(); }
    std::string Text() const override { return {}; }
    void SetColour(brantor::TPanelColour c) override { colour_ = c; }
    brantor::TPanelColour Colour() const override { return colour_; }
    void SetHint(const std::string&) override {}
    void Repaint() override {}

private:
    bool visible_ = false;
    size_t length_ = 0;
    brantor::TPanelColour colour_ = 0;
};

void BM_PollTickRepliesWithPanel(benchmark::State& state) {
    brantor::TElecraftRadio radio(brantor::TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0"));
    constexpr size_t count = sizeof(brantor::TK3PanelControls) / sizeof(brantor::TPanelControl*);
    static TIdleControl controls[count];
    brantor::TPanelControl* pointers[count];
    for (size_t i = 0; i < count; ++i) pointers[i] = &controls[i];
    brantor::TK3PanelControls k3;
    std::memcpy(static_cast<void*>(&k3), pointers, sizeof k3);
    radio.BindK3Panel(k3);
    std::string stream;
    for (int tick = 0; tick < 21; ++tick) stream += FastTick;
    stream += SlowTick;
    for (auto _ : state) Feed(radio, stream);
    state.counters["replies/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (21 * 9 + 14), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PollTickRepliesWithPanel);

void BM_FrequencyBurst(benchmark::State& state) {
    brantor::TElecraftRadio radio(brantor::TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0"));
    std::string burst;
    for (int32_t hz = 7000000; burst.size() < 1024; hz += 10) burst += "FA000" + std::to_string(hz) + ";";
    for (auto _ : state) Feed(radio, burst);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * burst.size()));
}
BENCHMARK(BM_FrequencyBurst);

}  // namespace
