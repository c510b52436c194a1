// A test double of a contest module on the module frame: a made-up contest whose exchange is a call
// and a location; only what a test host needs to see the frame's answers through a loaded module.
#include "FrameTestOptions.h"
#include "contestframework/ModuleFrame.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/Selectstats.h"
#include "platform/core/TextUtil.h"

namespace {

class TTestModule : public cfw::TModuleFrame {
public:
    TTestModule() : TModuleFrame(frametest::NameContestOptions())
    {
        auto statistics = cfw::PartyStatisticsOptions();
        statistics.CallContinent = [this](std::string_view call) { return Mults().ContinentOfCall(call); };
        cfw::RegisterStatistics(std::move(statistics));
    }

    void UPDATESENTEXCHANGE(char* exchange) override
    {
        sentName_ = ExtractName(exchange ? exchange : "");
        sentQth_ = ExtractQth(exchange ? exchange : "");
    }

    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
                int32_t length, uint8_t, int32_t* count, int32_t) override
    {
        *ok = 0;
        *count = 0;
        const std::string text = entry ? entry : "";
        const std::string mult = ExtractQth(text);
        std::string line;
        const std::vector<std::string> words = {
            "QSO:" + std::to_string(Def().QsoIdCounter) + Def().OperatorPosition,
            Def().OperatorId,
            Def().LogRadio == 0 ? "Left" : "Right",
            std::to_string(Def().FrequencyKhz),
            Def().LogMode,
            cfw::TokenAt(stamp ? stamp : "", " ", 0),
            cfw::TokenAt(stamp ? stamp : "", " ", 1),
            Trim(Def().SentCall),
            sentName_,
            sentQth_,
            cfw::ExtractCallFromExchange(text, 12),
            ExtractName(text),
            mult};
        if (!ComposeLogLine(words, line)) return;
        tovra::interfaces::PutText(logLine, length, line);
        tovra::interfaces::PutText(csvLine, length, std::to_string(Def().LogRadio) + "," + std::to_string(Def().Band) +
                                                        "," + Def().LogMode + "," + words[10] + "," + mult);
        tovra::interfaces::PutText(networkMessage, length, ";LOG_" + line);
        if (!dupe) Mults().MarkMultWorked(Def().LogRadio, mult, cfw::ModeCodeOfText(Def().LogMode), Def().Band);
        ++Def().QsoIdCounter;
        Def().LastLoggedNumber = ++Def().QsoNumber;
        *ok = 1;
        *count = 1;
    }

    void GETTOTALSCORE(int32_t* score) override
    {
        int32_t cw = 0, ph = 0;
        GETCWPOINTS(&cw);
        GETPHPOINTS(&ph);
        *score = (cw + ph) * Mults().MultCount();
    }

private:
    std::string sentName_, sentQth_;
};

}  // namespace

TOVRA_CONTEST_MODULE(TTestModule)
