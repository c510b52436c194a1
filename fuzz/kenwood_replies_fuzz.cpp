// Kenwood replies (the Ambry driver) as the port delivers them; the second input byte picks the model.
#include "devices/ambry/Kenwoodradio.h"
#include "fuzz/RadioReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t reads = fuzz::TakeByte(data, size);
    const std::string model = fuzz::ModelName(fuzz::TakeByte(data, size) % 3, {"TS-480", "TS-440"});
    ambry::TKenwoodRadio radio(ambry::TKenwoodRadio::ReadSettings((model + ",Ambry,4800,8,2,NONE,X,NRND").c_str()));
    fuzz::FeedReplies(radio, reads, data, size);
    return 0;
}
