// The message engine: the sending paths, the QSO endings, the message checks and the 1x1 identification.
#include "client/keyer/Messageengine.h"

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Hooks.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "strfcns/Strfcns.h"

namespace {

std::string LastCallOf(const std::string& text) {
    char call[32] = {};
    strfcns::ExtractLastCallSign(text.c_str(), call);
    return call;
}

std::string BlankSymbols(const std::string& text) {
    std::vector<char> out(text.size() + 2, '\0');
    strfcns::StripMessageSymbols(text.c_str(), out.data(), static_cast<int>(text.size()) + 1);
    return out.data();
}

bool ContainsText(const std::string& text, const char* part) {
    return UpperCase(text).find(part) != std::string::npos;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (SameText(name, n)) return true;
    return false;
}

}  // namespace

TMessageEngine::TMessageEngine(TTovraClientApp& core) : Core(core) {
    Id.Last = NowLocal();
    Panel.TextChanged = [this](const std::string& name, const std::string& text) { MessageTextChanged(name, text); };
}

int TMessageEngine::SendingSide() const { return Core.GetActiveKeyer(); }

std::optional<std::string> TMessageEngine::Cell(int side, TGridRole role) const {
    if (!Window.GridCell || (side != 1 && side != 2)) return std::nullopt;
    return Window.GridCell(side, role);
}

bool TMessageEngine::ExpandCallFlag() const { return !Core.SendCallWhileEntering || SuspendCallWhileEntering; }

std::string TMessageEngine::RewriteSpeedSymbols(const std::string& text) const {
    if (!HasSpeedSymbols(text)) return text;
    const int side = SendingSide();
    std::vector<char> out(text.size() + 64, '\0');
    strfcns::ResolveSpeedSymbols(Core.GetKeyerSpeed(side), Core.GetKeyerMaxSpeed(side), Core.GetKeyerMinSpeed(side),
                                 text.c_str(), out.data(), static_cast<int>(out.size()) - 1);
    return out.data();
}

TSwitchedRewrites TMessageEngine::Rewrites(int side) const {
    TSwitchedRewrites r;
    r.SectionState = Core.SectionStateSwitch;
    r.ReportName = Core.RstNameSwitch;
    r.ReportSequence = Core.RstSequenceSwitch;
    r.Calls = &Core.SwitchCalls;
    r.QthList = &Core.SwitchPrimaryMults;
    r.WordMap = &Core.SectionStateMap;
    r.CallCell = Cell(side, TGridRole::Call).value_or("");
    r.QthCell = Cell(side, TGridRole::Qth).value_or("");
    return r;
}

std::string TMessageEngine::ExpandMessageForSending(const std::string& text, bool expandCall, bool cutNumbers) {
    if (CallSentWhileEntering) expandCall = false;
    const int side = SendingSide();
    TSymbolValues v;
    v.Call = [&] { return Cell(side, TGridRole::Call); };
    v.Name = [&] {
        TNameSources s;
        std::optional<std::string> name = Cell(side, TGridRole::Name);
        s.HasNameColumn = name.has_value();
        s.NameCell = name.value_or("");
        s.CallCell = Cell(side, TGridRole::Call).value_or("");
        s.GreetingsEnabled = Core.AreGreetingsEnabled();
        s.GreetingName = [this](const std::string& call) { return Core.GetGreetingName(call); };
        s.UserMessageCaption = Window.UserMessageCaption ? Window.UserMessageCaption() : std::string();
        s.LastLoggedCall = Window.LastLoggedCall ? Window.LastLoggedCall() : std::string();
        return NameForMessage(s);
    };
    v.NameUsed = [&] { Core.AddGreetedCall(Cell(side, TGridRole::Call).value_or("")); };
    v.Number = [&] { return FormatSentNumber(Core.GetNextSerialNumber(text), cutNumbers, LeadingZeros); };
    v.WaypointTime = [&] { return Window.WaypointTime ? Window.WaypointTime() : std::string("N/A"); };
    v.Report = [&] { return Cell(side, TGridRole::Report).value_or(""); };
    return CutText(ApplySwitchedRewrites(ExpandForSending(text, v, expandCall), Rewrites(side)), 100);
}

std::string TMessageEngine::ExpandMessageSymbols(const std::string& text, bool cutNumbers) {
    const int side = SendingSide();
    TRecordValues v;
    v.Call = Cell(side, TGridRole::Call);
    v.Name = Cell(side, TGridRole::Name);
    v.Number = [&] { return FormatSentNumber(Core.GetNextSerialNumber(text), cutNumbers, LeadingZeros); };
    v.County = Window.YouAreInCounty ? Window.YouAreInCounty() : std::string();
    return ApplySwitchedRewrites(ExpandRecordForm(text, v), Rewrites(side),
                                 [this](const std::string& exchange) { Core.UpdateSentExchange(exchange); });
}

std::string TMessageEngine::ExchangeForLog() {
    const std::string text = Panel.TextOf(lastExchange_);
    if (Trim(text).empty()) return {};
    return ExpandMessageSymbols(RewriteSpeedSymbols(CutText(text, 30)), false);
}

std::string TMessageEngine::GetMessageText(const std::string& name, int len) {
    const std::string text = Panel.TextOf(name);
    if (Trim(text).empty()) return {};
    return CutText(ExpandMessageForSending(RewriteSpeedSymbols(text), ExpandCallFlag(), false), len);
}

// ---- sending

void TMessageEngine::SendKeyMessage(const std::string& key) {
    std::string name, text;
    if (!FindAssignmentByKey(Assignments, key, name, text) || name.empty() || text.empty()) return;
    if (!CheckMessageByName(name)) return;
    if (IsOneOf(name, {"CQ", "SP", "Tovra", "SPX"}) && Panel.UsesCountySymbol()) {
        RunHook(Window.ShowCountyWarning);
        return;
    }
    const int side = SendingSide();
    const std::string expanded = ExpandMessageForSending(RewriteSpeedSymbols(text), ExpandCallFlag(), true);
    if (side == 1 || side == 2) {
        Core.SetFillField(side, Window.FindFillField ? Window.FindFillField(side) : 0);
        Core.SetEntryStateFromMessage(side, name);
        Core.SetSearchAndPounce(side, SameText(name, "SP"));
    }
    if (!IsOneOf(name, {"CQT", "QRZ"})) {
        Core.SendKeyerText(expanded, false);
        return;
    }
    if (side != 1 && side != 2) return;
    const int fill = Window.FindFillField ? Window.FindFillField(side) : -1;
    if (fill < 0) return;
    if (fill > 0) {
        SendFillRequest(side);
        return;
    }
    const bool logged = Window.LogQso && Window.LogQso(side);
    Core.SendKeyerText(expanded, false);
    if (logged) {
        RunHook(Window.ClearEntry, side);
        RunHook(Window.ClearSpotEntry, side);
        Core.SetEntryState(side, 0);
    }
}

std::string TMessageEngine::CheckMessageBeforeSending(const std::string& name) {
    static const char* const kChecked[] = {"CQ", "Tovra", "SP", "SPX"};
    const std::string shortName = CutText(name, 4);
    const char* checked = nullptr;
    for (const char* n : kChecked)
        if (SameText(shortName, CutText(n, 4))) checked = n;
    refusalWords_.clear();
    if (checked == nullptr) return {};
    {
        // The operator hears a refusal once: this text, with the check's own words under it.
        const std::string refusal = CutText("Message " + std::string(checked) + " is invalid", 100);
        THeldMessages capture;
        const bool ok = CheckMessageByName(checked);
        for (const TMessageRequest& said : capture.Requests())
            if (said.Text != refusal) refusalWords_ += (refusalWords_.empty() ? "" : "\n") + said.Text;
        if (!ok) return refusal;
    }
    if (!refusalWords_.empty()) {
        ShowMessage(refusalWords_);  // a passing check that still spoke
        refusalWords_.clear();
    }
    // A county symbol left unresolved would be keyed as it stands.
    auto unresolved = [](const std::string& message, const char* advice) {
        return CutText("Message " + message + " contains unresolved county symbol # " + advice, 100);
    };
    const bool isCq = SameText(checked, "CQ");
    const char* advice = isCq ? " -- wait for GPS to resolve or define route first." : " -- define route first.";
    if (MessageHasCountySymbol(checked)) return unresolved(checked, advice);
    if (isCq && MessageHasCountySymbol("Tovra")) return unresolved("Tovra", advice);
    return {};
}

void TMessageEngine::SendMessageByName(const std::string& name) {
    const std::string error = CheckMessageBeforeSending(name);
    if (!error.empty()) {
        ShowMessage(refusalWords_.empty() ? error : error + "\n" + refusalWords_);
        return;
    }
    const TMessageRow* row = Panel.Find(name);
    if (row == nullptr || row->Text.empty()) return;
    const std::string text = RewriteSpeedSymbols(CutText(row->Text, 30));
    const std::string expanded = ExpandMessageForSending(text, ExpandCallFlag(), true);
    const int side = SendingSide();
    if (SameText(name, "CQ")) {
        CqRunning = true;
        Core.SendCQMessage("", expanded);
    } else if (SameText(name, "CQ-ALT")) {
        Core.SendCQMessage("", expanded);
    } else if (IsOneOf(name, {"QS0", "QS1", "QS2"})) {
        SendQSMessage(side, expanded);
    } else {
        Core.SendKeyerText(expanded, false);
    }
    const std::string record = ExpandMessageSymbols(text, false);
    if (IsOneOf(name, {"Tovra", "SPX"})) lastExchange_ = SameText(name, "SPX") ? "SPX" : "Tovra";
    if (SameText(name, "Tovra")) {
        // The call answered with the exchange; a later change of it is corrected in the QS message.
        AnsweredCall = LastCallOf(Window.EntryText ? Window.EntryText(side == 2 ? 2 : 1) : std::string());
        RunHook(Window.CaptureStationPosition);
        Core.StorePreviousMessage(side, record);
        Core.SetCQFrequencyHeld(side, true);
        Core.SetCQFrequency(side, Window.LoggingFrequency ? Window.LoggingFrequency() : 0);
        RunHook(Window.AppendBlankToEntry, side == 2 ? 2 : 1);
        RunHook(Window.ColourFrequency, side, ContainsText(Core.GetContestName(), "SPRINT"));
    } else if (SameText(name, "SPX")) {
        RunHook(Window.CaptureStationPosition);
        Core.StorePreviousMessage(side, record);
        Core.SetCQFrequencyHeld(side, false);
        Core.SetCQFrequency(side, 0);
        if (side == 1 || side == 2) RunHook(Window.ColourFrequency, side, false);
    } else if (IsOneOf(name, {"A1", "A2", "A3", "A4", "A5", "AA"})) {
        const std::string check = Core.ParseStrToCheckAtIndex(1, record, 3, false);
        if (!check.empty()) Core.SetLastSentCheck(check);
    }
}

void TMessageEngine::SendFillRequest(int side) {
    const int fill = Window.FindFillField ? Window.FindFillField(side) : 0;
    SendMessageByName(CutText("Q" + std::to_string(fill), 3));
}

void TMessageEngine::SendQSMessage(int side, const std::string& text) {
    const std::string call = LastCallOf(Window.EntryText ? Window.EntryText(side == 2 ? 2 : 1) : std::string());
    const std::string correction = CallCorrection(AnsweredCall, call, Core.UsePartialCallCorrection);
    Core.SendKeyerText(CutText(correction.empty() ? text : correction + " " + text, 100), false);
}

// ---- endings

// On phone the radio plays its ending; on CW the ending goes out, followed by automatic CQ when the
// keyer resumes it after a QSO.
void TMessageEngine::SendEnding(const std::string& ending, const std::string& cq) {
    const int side = SendingSide();
    if (side != 1 && side != 2) return;
    if (!SameText(Core.KeyerSideModeGroup(side), "CW")) {
        Core.PlayRadioVoiceMessage(side, "CQT");
        return;
    }
    if (Core.GetKeyerResumeAfterQso(side) && !cq.empty()) {
        CqRunning = true;
        Core.SendCQMessage(ending, cq);
    } else {
        Core.SendKeyerText(ending, false);
    }
}

void TMessageEngine::EndWithCQT(int side) {
    if (!Window.FindFillField || Window.FindFillField(side) != 0) {
        RunHook(Window.ClearSpotEntryFlag);  // nothing logged: the fill request goes instead
        SendFillRequest(side);
        return;
    }
    // Only a logged QSO is followed by the ending.
    if (!Window.LogQso || !Window.LogQso(side)) return;
    RunHook(Window.ClearSpotEntryFlag);
    RunHook(Window.ClearEntry, side);
    RunHook(Window.CheckGpsAdvisory);
    SendEnding(CutText(GetMessageText("CQT"), 29), CutText(GetMessageText("CQ"), 29));
}

void TMessageEngine::EndWithCQTAndCall(int side) {
    RunHook(Window.ClearSpotEntryFlag);
    std::string ending;
    if (!CallSentWhileEntering) {
        char call[101] = {};
        Core.GetEntryCall(side, call, 100);
        ending = CutText(std::string(call) + " ", 100);
    }
    if (!Window.LogQso || !Window.LogQso(side)) return;
    RunHook(Window.ClearEntry, side);
    RunHook(Window.ClearSpotEntry, side);
    RunHook(Window.CheckGpsAdvisory);
    ending = CutText(ending + CutText(GetMessageText("CQT"), 29), 100);
    SendEnding(ending, CutText(GetMessageText("CQ"), 29));
}

void TMessageEngine::EndWithQRZ(int side) {
    if (!Window.FindFillField || Window.FindFillField(side) != 0) {
        SendFillRequest(side);
        return;
    }
    SendMessageByName("QRZ");
    if (Window.LogQso && Window.LogQso(side)) {
        RunHook(Window.ClearSpotEntryFlag);
        RunHook(Window.ClearEntry, side);
    }
}

void TMessageEngine::EndWithQRZAndCall(int side) {
    RunHook(Window.ClearSpotEntryFlag);
    char call[101] = {};
    Core.GetEntryCall(side, call, 100);
    Core.SendKeyerTextOn(side, CutText(std::string(call) + " " + CutText(GetMessageText("QRZ"), 29), 100), false);
    if (Window.LogQso && Window.LogQso(side)) {
        RunHook(Window.ClearEntry, side);
        RunHook(Window.ClearSpotEntry, side);
    }
}

// ---- checks

namespace {
void Paint(TMessagePanel& panel, const char* name, TMessageColour colour) {
    if (TMessageRow* row = panel.Find(name)) row->Colour = colour;
}
}  // namespace

bool TMessageEngine::CheckCQMessage() {
    Paint(Panel, "CQ", TMessageColour::Window);
    std::string text = BlankSymbols(Panel.TextOf("CQ"));
    for (char& c : text)
        if (c == '/') c = ' ';
    if (strfcns::HasCallSign(text.c_str())) {
        CqOneByOne = strfcns::LastCallSignHasThreeChars(text.c_str());
        return true;
    }
    Paint(Panel, "CQ", TMessageColour::Red);
    RunHook(Window.ShowMessagesTab);
    ShowMessage("CQ message needs to include a call.");
    CqOneByOne = false;
    return false;
}

bool TMessageEngine::CheckSPMessage() {
    Paint(Panel, "SP", TMessageColour::Window);
    const std::string text = Panel.TextOf("SP");
    if (strfcns::HasCallSign(text.c_str())) {
        SpOneByOne = strfcns::LastCallSignHasThreeChars(text.c_str());
        return true;
    }
    Paint(Panel, "SP", TMessageColour::Red);
    ShowMessage("SP message needs to include a call.");
    SpOneByOne = false;
    return false;
}

namespace {
bool HasGridWord(const std::string& text) {
    for (const std::string& word : SplitFields(text, " "))
        if (word.size() == 4 && strfcns::IsGridSquare(word.c_str())) return true;
    return false;
}
}  // namespace

// An exchange message is what the contest accepts; a grid-chase exchange needs a grid. A refusal is
// told once: in the contest's own words when it has some for the operator (its developer texts go to
// the diagnostics), else as "Message <name> is invalid".
bool TMessageEngine::CheckExchangeMessage(const char* name) {
    const std::string text = Panel.TextOf(name);
    bool ok = false;
    std::string said;
    if (ContainsText(Core.GetContestName(), "GRID-CHASE")) {
        ok = HasGridWord(text) || text.find('$') != std::string::npos;
    } else {
        THeldMessages capture;
        ok = Core.ValidateSentExchange(text);
        said = capture.JoinedTexts();
        Paint(Panel, name, ok ? TMessageColour::Window : TMessageColour::Red);
    }
    if (!said.empty())
        ShowMessage(said);
    else if (!ok)
        ShowMessage("Message " + std::string(name) + " is invalid");
    return ok;
}

bool TMessageEngine::CheckTovraMessage() { return CheckExchangeMessage("Tovra"); }
bool TMessageEngine::CheckSPXMessage() { return CheckExchangeMessage("SPX"); }

bool TMessageEngine::CheckCallsConsistent() {
    auto base = [](const std::string& text) {
        std::string call = LastCallOf(text);
        return call.substr(0, call.find('/'));
    };
    if (!SameText(base(Panel.TextOf("CQ")), base(Panel.TextOf("SP")))) {
        Paint(Panel, "CQ", TMessageColour::Yellow);
        Paint(Panel, "SP", TMessageColour::Yellow);
        ShowMessage("Calls contained in the CQ and SP messages are inconsistent");
        return false;
    }
    Paint(Panel, "CQ", TMessageColour::Window);
    Paint(Panel, "SP", TMessageColour::Window);
    return true;
}

bool TMessageEngine::CheckMessageByName(const std::string& name) {
    if (SameText(name, "CQ")) return CheckCQMessage();
    if (SameText(name, "SP")) return CheckSPMessage();
    if (SameText(name, "Tovra")) return CheckTovraMessage();
    if (SameText(name, "SPX")) return CheckSPXMessage();
    return true;
}

bool TMessageEngine::CheckAllMessages() {
    if (!CheckCQMessage() || !CheckSPMessage() || !CheckCallsConsistent() || !CheckTovraMessage() ||
        !CheckSPXMessage())
        return false;
    Core.UpdateSentCall(Panel.TextOf("CQ"));
    Core.UpdateSentExchange(BlankSymbols(Panel.TextOf("Tovra")));
    SwitchPeriodicId();
    return true;
}

bool TMessageEngine::MessageHasCountySymbol(const std::string& name) const {
    return IsOneOf(name, {"CQ", "Tovra", "SP", "SPX"}) && Panel.TextOf(name).find('#') != std::string::npos;
}

void TMessageEngine::MessageTextChanged(const std::string& name, const std::string& text) {
    if (IsOneOf(name, {"CQ", "SP"}) && strfcns::HasCallSign(text.c_str())) {
        Core.UpdateSentCall(text);
    } else if (IsOneOf(name, {"Tovra", "SPX"})) {
        Core.StorePreviousMessage(1, text);
        Core.StorePreviousMessage(2, text);
        Core.UpdateSentExchange(BlankSymbols(text));
    }
}

// ---- periodic identification

bool TMessageEngine::EntryInProgress() const {
    if (!Window.EntryText) return false;
    return !Trim(Window.EntryText(1)).empty() || !Trim(Window.EntryText(2)).empty();
}

void TMessageEngine::SwitchPeriodicId() {
    Id.InUse = CqOneByOne || SpOneByOne;
    if (Id.InUse) {
        if (!StartPeriodicIDFromSettings()) RunHook(Window.SetupPeriodicIdDialog);
    } else if (Window.IdStatusShown && Window.IdStatusShown().find("1x1") != std::string::npos) {
        RunHook(Window.ShowIdStatus, std::string());
    }
    RunHook(Window.RunOneSecondTimer, Id.InUse);
    Id.Settings.Enabled = Id.InUse && Id.Settings.Enabled;
}

bool TMessageEngine::StartPeriodicIDFromSettings() {
    if (!Id.InUse) return true;
    Id.Settings = {Core.OneByOneEnabled, Core.OneByOneAuto, Core.OneByOneMinutes, CutText(Core.OneByOneMessage, 25)};
    // The interval counts from the stored time of the last identification when there is one.
    if (Core.TimeOfLastIdMessage.Val > 0) Id.Last = Core.TimeOfLastIdMessage;
    if (!Id.SettingsComplete()) return false;
    RunHook(Window.ShowIdStatus, Id.StatusText(true));
    return true;
}

void TMessageEngine::SendIdentification() {
    const int side = Core.GetLoggingRadio() == 2 ? 2 : 1;
    // Nothing goes out through an outside keyer on phone: the identification stays due and the
    // operator is told.
    if (!Core.UsesRadioKeyer(side) && !SameText(Core.KeyerSideModeGroup(side), "CW")) {
        RunHook(Window.ShowIdStatus, std::string("1x1 ID could not be sent in this mode -- send it yourself"));
        return;
    }
    Core.SendKeyerText(Id.Settings.Message, false);
    Id.Last = NowLocal();
    Core.TimeOfLastIdMessage = Id.Last;
    RunHook(Window.ShowIdStatus, Id.StatusText(true));
}

void TMessageEngine::CheckPeriodicID() {
    if (!Id.Settings.Enabled) {
        if (Window.IdStatusShown && Window.IdStatusShown().find("1x1") != std::string::npos)
            RunHook(Window.ShowIdStatus, std::string());
        return;
    }
    if (Id.IsDue(NowLocal()) && !EntryInProgress()) {
        if (Id.Settings.Automatic) {
            SendIdentification();
        } else if (!IdNoticeOpen) {
            IdNoticeOpen = true;
            IdNoticeConfirmed = false;
            RunHook(Window.ShowIdNotice);
        }
    }
    OneSecondTick();
}

void TMessageEngine::OneSecondTick() {
    if (Id.Settings.Enabled && IdNoticeOpen && IdNoticeConfirmed && !EntryInProgress()) {
        Core.StopMessage();
        IdNoticeOpen = IdNoticeConfirmed = false;
        SendIdentification();
        return;
    }
    if (Id.Settings.Enabled) RunHook(Window.ShowIdStatus, Id.StatusText(true));
}
