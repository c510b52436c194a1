// CI-V frames (the Pavik driver) as the port delivers them; the second input byte picks the model and
// so the radio's address.
#include "devices/pavik/Icomradio.h"
#include "fuzz/RadioReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t reads = fuzz::TakeByte(data, size);
    const std::string model = fuzz::ModelName(fuzz::TakeByte(data, size) % 8,
        {"IC-706MKIIG", "IC-756PRO", "IC-7000", "IC-735", "IC-7300", "IC-7100", "IC-718"});
    pavik::TIcomRadio radio(radiodriver::TDeviceSettings::Parse((model + ",Pavik,9600,8,1,NONE,X,NRND").c_str()));
    fuzz::FeedReplies(radio, reads, data, size);
    return 0;
}
