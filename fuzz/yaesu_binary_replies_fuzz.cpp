// Yaesu binary replies (the Corvel driver) as the port delivers them. The second input byte picks the
// model and the request the reply answers: the current VFO's status or, on the radios that have it,
// both VFOs' (its length differs).
#include "devices/corvel/Yaesubinaryradio.h"
#include "fuzz/RadioReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t reads = fuzz::TakeByte(data, size);
    const uint8_t choice = fuzz::TakeByte(data, size);
    const std::string model = fuzz::ModelName(
        choice % 16, {"FT-1000MP", "FT-900", "FT-100", "FT-920", "FT-857", "FT-817", "FT-897", "FT-847"});
    corvel::TYaesuRadio radio(corvel::TYaesuRadio::ReadSettings((model + ",Corvel,4800,8,2,NONE,X,NRND").c_str()));
    if (choice & 0x10) {
        radio.statusSelector = choice & 0x20 ? 3 : 2;
        radio.BuildCommand(corvel::Status);
    }
    fuzz::FeedReplies(radio, reads, data, size);
    (void)radio.vfoBValue.load();
    return 0;
}
