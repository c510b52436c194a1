// Yaesu text replies (the Merrin driver) as the port delivers them; the second input byte picks the model.
#include "devices/merrin/Yaesutextradio.h"
#include "fuzz/RadioReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t reads = fuzz::TakeByte(data, size);
    const std::string model = fuzz::ModelName(fuzz::TakeByte(data, size) % 3, {"FT-2000", "FT-9000"});
    merrin::TYaesuRadio2K9K radio(
        merrin::TYaesuRadio2K9K::ReadSettings((model + ",Merrin,4800,8,2,NONE,X,NRND").c_str()));
    fuzz::FeedReplies(radio, reads, data, size);
    return 0;
}
