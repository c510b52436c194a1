// A tiny driver on the frame for tests: frequency and mode as "FA" and "MD" text commands and
// replies ended by ";", an "ID;" start-up query, models "TEST-1" and "TEST-2".
#include <cstdio>
#include <string>

#include "interfaces/RadioExports.h"
#include "platform/core/TextUtil.h"
#include "serialframe/driver/Radiodriver.h"

namespace {

using namespace radiodriver;

// Bytes from the line gather in a buffer until ";" ends a reply, and a recognised reply updates
// the frequency or mode and then signals the host. Changes go the other way as text commands, and
// the stored values move only when a reply reports them. The module's factory builds the radio
// from a settings string, and the macro at the end exports the driver functions for that module.
class TTestRadio : public TDriverRadio {
public:
    TTestRadio(const TDeviceSettings& s, int model) : TDriverRadio(s, model) {}

    void Receive(unsigned char* bytes, int count) override {
        for (int i = 0; i < count; ++i) {
            const char c = static_cast<char>(bytes[i]);
            if (c != ';') {
                // A reply may be split over calls, so its unfinished part waits here: "FA0000" and
                // then "7000000;" are handled as one reply.
                reply_ += c;
                continue;
            }
            Handle(reply_);
            reply_.clear();
        }
    }
    void StartupQueries() override { Send("ID;"); }
    void ChangeFrequency(int32_t hz) override {
        if (hz < 0 || hz > 54000000) return;
        char command[20];
        std::snprintf(command, sizeof command, "FA%011d;", static_cast<int>(hz));
        Send(command);
        CommandPause(10);
        // The set command stores nothing here; the reply to this query brings the new Frequency.
        Send("FA;");
    }
    void ReadFrequency() override { Send("FA;"); }
    void ChangeMode(int32_t index) override {
        if (index < 0 || index >= 3) return;
        Send("MD" + std::to_string(index + 1) + ";");
    }
    std::vector<std::string> ModeNames() const override { return {"LSB", "USB", "CW"}; }
    std::string PictureFile() const override { return Model == 1 ? "TEST1.bmp" : ""; }

private:
    void Handle(const std::string& reply) {
        if (reply.size() < 2) return;
        const std::string kind = reply.substr(0, 2);
        // Two letters and eleven digits make 13; Receive has already taken off the ";".
        if (kind == "FA" && reply.size() == 13) {
            Frequency = std::atoi(reply.c_str() + 2);
        } else if (kind == "MD" && reply.size() == 3 && reply[2] >= '1' && reply[2] <= '3') {
            ModeIndex = reply[2] - '1';
        } else if (kind != "ID") {
            // An unknown or malformed reply leaves before MarkReply, while "ID" changes no value
            // but still counts as a reply.
            return;
        }
        MarkReply();
        SignalHost();
    }
    std::string reply_;
};

TRadioDriverModule Module({
    .Serial = TSerialDeliverable::Ambry,
    .WebSiteUrl = "https://example.org/test-radio",
    .SupportsRit = true,
    .SupportsXit = false,
    .SupportsMoreControls = true,
    .ResetDirectoryAtConnect = true,
    .WaitAfterConnectMs = 0,
    .PollingPeriod = 0,
    .ReplyTimeoutSeconds = -1,
    .CreateRadio = [](const char* settings) -> std::unique_ptr<TDriverRadio> {
        const TDeviceSettings s = TDeviceSettings::Parse(settings);
        // An unknown model name still gives a radio, with model -1 and no picture.
        const int model = SameText(s.Model, "TEST-1") ? 1 : SameText(s.Model, "TEST-2") ? 2 : -1;
        return std::make_unique<TTestRadio>(s, model);
    },
});

}  // namespace

TOVRA_RADIO_DRIVER_COMMON_EXPORTS(Module)
