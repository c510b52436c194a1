// The keyer pair: the left and right keyer, the choice of the sending keyer, the keying permission
// of a networked client, and the side rules of its getters, actions and setters.
#include "client/keyer/Keyerlib.h"

#include "client/core/Coretext.h"
#include "platform/ui/Messages.h"

// Holds up to one keyer for the left side (1) and one for the right (2), and passes each call on
// to the keyer or keyers its side number selects. CreateKeyer fills a slot, and DisconnectKeyer
// closes the keyer but leaves the object in place, so a keyer can exist without being loaded. The
// shared active_ is 0, 1 or 2 and names the keyer that SendCQ and StopMessage use, while text
// sending takes the side from the caller. Sending text, CQ, characters or the previous message
// first asks CheckKeyingAllowed. Settings go through ForAction or ForSetter, which differ in how
// they treat side numbers other than 1 and 2.
TKeyerPair::~TKeyerPair() = default;

// Sides other than 1 and 2, including the "both" value 3 and an active_ of 0, give null, so
// callers must test the result. The slot keeps ownership, and the pointer is valid only until
// CreateKeyer replaces that side.
TKeyer* TKeyerPair::GetKeyer(int side) const {
    return side == 1 ? left_.get() : side == 2 ? right_.get() : nullptr;
}

// Existing is not enough: after DisconnectKeyer or a failed Connect the object is still in its
// slot, so the keyer itself is asked whether it is loaded.
bool TKeyerPair::IsKeyerConnected(int side) const {
    const TKeyer* keyer = GetKeyer(side);
    return keyer != nullptr && keyer->IsLoaded();
}

// Returns -1 for a side other than 1 or 2, otherwise whatever Connect returns. The new keyer stays
// in its slot whatever that result is, and active_ is not changed here.
int TKeyerPair::CreateKeyer(int side, const std::string& model, const std::string& modulePath,
                            const std::string& settings, int32_t event, const std::string& port) {
    if (side != 1 && side != 2) return -1;
    std::unique_ptr<TKeyer>& slot = side == 1 ? left_ : right_;
    // The replacement is constructed before the assignment destroys the old keyer, so the old one
    // has to be disconnected first or both would exist with the old one still connected.
    if (slot) slot->Disconnect();
    slot = std::make_unique<TKeyer>(side, model, modulePath);
    return slot->Connect(settings, event, port);
}

// Whichever side was active, the choice is made afresh: it falls to the other side if that keyer
// is loaded, else to none. With both loaded and 2 active, disconnecting 2 gives 3 - 2 = 1;
// disconnecting 1 leaves 2 active.
void TKeyerPair::DisconnectKeyer(int side) {
    if (side != 1 && side != 2) return;
    active_ = 0;
    if (TKeyer* keyer = GetKeyer(side)) keyer->Disconnect();
    if (IsKeyerConnected(3 - side)) active_ = 3 - side;
}

// A refused side leaves the previous choice standing, so a false result does not mean that no
// keyer is active.
bool TKeyerPair::SetActiveKeyer(int side) {
    if (!IsKeyerConnected(side)) return false;
    active_ = side;
    return true;
}

// From none, the left keyer is the only candidate while it exists, loaded or not.
bool TKeyerPair::ToggleActiveKeyer() {
    // SetActiveKeyer makes the final decision, so with 1 active and the right keyer not loaded the
    // toggle returns false and 1 stays active.
    switch (active_) {
        case 0: return SetActiveKeyer(left_ ? 1 : 2);
        case 1: return SetActiveKeyer(2);
        case 2: return SetActiveKeyer(1);
        default: return false;
    }
}

// A refusal also shows the operator a message. Callers therefore test for a keyer first, so that a
// side without one is skipped silently instead of raising the dialog.
bool TKeyerPair::CheckKeyingAllowed() const {
    if (KeyingAllowed()) return true;
    MessageDlg(CutText(std::string("In networked operation client must be enabled ") +
                           "from the server prior to making QSOs.",
                       119),
               "Client is Disabled", mbOK, mrOk, mtInformation);
    return false;
}

void TKeyerPair::SendText(int side, const std::string& text) {
    TKeyer* keyer = GetKeyer(side);
    if (keyer != nullptr && CheckKeyingAllowed()) keyer->SendText(text);
}

// Goes to the active keyer, not to a side the caller names; while active_ is 0, GetKeyer gives
// null and the call does nothing.
void TKeyerPair::SendCQ(const std::string& leadText, const std::string& text) {
    TKeyer* keyer = GetKeyer(active_);
    if (keyer != nullptr && CheckKeyingAllowed()) keyer->SendCQ(leadText, text);
}

void TKeyerPair::AppendChar(int side, char character) {
    TKeyer* keyer = GetKeyer(side);
    if (keyer != nullptr && CheckKeyingAllowed()) keyer->AppendChar(character);
}

void TKeyerPair::SetPreviousMessage(int side, const std::string& text) {
    if (TKeyer* keyer = GetKeyer(side)) keyer->SetPreviousMessage(text);
}

// A client the server disabled keys nothing, not even a repeat of the previous message.
void TKeyerPair::SendPreviousMessage(int side) {
    TKeyer* keyer = GetKeyer(side);
    if (keyer != nullptr && CheckKeyingAllowed()) keyer->SendPreviousMessage();
}

// Stopping needs no keying permission, so a message already under way can still be stopped after
// the server disables the client.
void TKeyerPair::StopMessage() {
    if (TKeyer* keyer = GetKeyer(active_)) keyer->StopMessage();
}

// Reaches both keyers whatever active_ says, since a repeat may have been started on one side
// before the other became active.
void TKeyerPair::StopAutoRepeat() {
    for (TKeyer* keyer : {left_.get(), right_.get()})
        if (keyer != nullptr) keyer->StopAutoRepeat();
}

// Side 1 is left, 2 is right and 3 is both, left first; other values do nothing. Only the keyer's
// existence is tested, so a disconnected keyer receives the call too.
template <class F>
void TKeyerPair::ForAction(int side, F f) {
    if (side < 1 || side > 3) return;
    if (side != 2 && left_) f(*left_);
    if (side != 1 && right_) f(*right_);
}

// Here every side but 1 and 2 means both. SetPresetSpeed(0, 25) therefore changes both keyers,
// while SetSpeed(0, 25), which uses ForAction directly, changes neither.
template <class F>
void TKeyerPair::ForSetter(int side, F f) {
    ForAction(side == 1 || side == 2 ? side : 3, f);
}

// The default stands in only for a missing object; a disconnected keyer still answers with its own
// value. Side 3 has no single keyer, so GetMaxSpeed(3) gives 40 even when both exist. The type of
// the default fixes the return type.
template <class T, class F>
T TKeyerPair::Get(int side, T def, F f) const {
    const TKeyer* keyer = GetKeyer(side);
    return keyer != nullptr ? f(*keyer) : def;
}

void TKeyerPair::SetSpeed(int side, int speed) {
    ForAction(side, [speed](TKeyer& k) { k.SetSpeed(speed); });
}
void TKeyerPair::SetToPresetSpeed(int side) {
    ForAction(side, [](TKeyer& k) { k.SetToPresetSpeed(); });
}
void TKeyerPair::SetToMaxSpeed(int side) {
    ForAction(side, [](TKeyer& k) { k.SetToMaxSpeed(); });
}
void TKeyerPair::SetToMinSpeed(int side) {
    ForAction(side, [](TKeyer& k) { k.SetToMinSpeed(); });
}
void TKeyerPair::IncrementSpeed(int side) {
    ForAction(side, [](TKeyer& k) { k.IncrementSpeed(); });
}
void TKeyerPair::DecrementSpeed(int side) {
    ForAction(side, [](TKeyer& k) { k.DecrementSpeed(); });
}
void TKeyerPair::SetTuneSeconds(int side, int seconds) {
    ForAction(side, [seconds](TKeyer& k) { k.SetTuneSeconds(seconds); });
}

// Acts on a single side: 3 starts nothing here, although SetTuneSeconds accepts it for both.
void TKeyerPair::IssueTune(int side) {
    if (TKeyer* keyer = GetKeyer(side)) keyer->IssueTune();
}

void TKeyerPair::ShowMoreControls(int side) {
    if (TKeyer* keyer = GetKeyer(side)) keyer->ShowMoreControls();
}

void TKeyerPair::GetPortInfo(int side, char* buffer, int32_t length) {
    if (buffer == nullptr || length < 0) return;
    buffer[0] = '\0';
    if (TKeyer* keyer = GetKeyer(side)) keyer->GetPortInfo(buffer, length);
}

void TKeyerPair::ReadRestartSettings(int side, const std::string& path) {
    if (TKeyer* keyer = GetKeyer(side)) keyer->ReadRestartSettings(path);
}

// The caller passes no length, so the limit of 5 is fixed here. A missing keyer is passed on as
// empty text.
void TKeyerPair::GetRtsDtr(int side, char* buffer) {
    const TKeyer* keyer = GetKeyer(side);
    CopyToBuffer(buffer, 5, keyer != nullptr ? keyer->GetRtsDtr() : std::string());
}

// Does not use Get, because that hands its function a const keyer and this call is made on a
// modifiable one.
int TKeyerPair::ReadSpeed(int side) {
    TKeyer* keyer = GetKeyer(side);
    return keyer != nullptr ? keyer->ReadSpeed() : 0;
}

// The getters' defaults are those of a keyer that was never made.
int TKeyerPair::GetSpeed(int side) const { return Get(side, 0, [](const TKeyer& k) { return k.GetSpeed(); }); }
int TKeyerPair::GetPresetSpeed(int side) const {
    return Get(side, 0, [](const TKeyer& k) { return k.GetPresetSpeed(); });
}
int TKeyerPair::GetMaxSpeed(int side) const { return Get(side, 40, [](const TKeyer& k) { return k.GetMaxSpeed(); }); }
int TKeyerPair::GetMinSpeed(int side) const { return Get(side, 20, [](const TKeyer& k) { return k.GetMinSpeed(); }); }
int TKeyerPair::GetSpeedStep(int side) const { return Get(side, 1, [](const TKeyer& k) { return k.GetSpeedStep(); }); }
int TKeyerPair::GetWeight(int side) const { return Get(side, 0, [](const TKeyer& k) { return k.GetWeight(); }); }
int TKeyerPair::GetMaxWeight(int side) const { return Get(side, 0, [](const TKeyer& k) { return k.GetMaxWeight(); }); }
int TKeyerPair::GetMinWeight(int side) const { return Get(side, 0, [](const TKeyer& k) { return k.GetMinWeight(); }); }
int TKeyerPair::GetWeightStep(int side) const {
    return Get(side, 0, [](const TKeyer& k) { return k.GetWeightStep(); });
}
bool TKeyerPair::IsAutoCQOn(int side) const { return Get(side, false, [](const TKeyer& k) { return k.IsAutoCQOn(); }); }
int TKeyerPair::GetAutoCQDelay(int side) const {
    return Get(side, 5000, [](const TKeyer& k) { return k.GetAutoCQDelay(); });
}
bool TKeyerPair::GetResumeAutoCQAfterQso(int side) const {
    return Get(side, false, [](const TKeyer& k) { return k.GetResumeAutoCQAfterQso(); });
}
bool TKeyerPair::GetResumeAutoCQAfterCountyChange(int side) const {
    return Get(side, false, [](const TKeyer& k) { return k.GetResumeAutoCQAfterCountyChange(); });
}
// Goes through GetKeyer for a modifiable pointer, which this const method can obtain because a
// const unique_ptr does not make the object it owns const.
bool TKeyerPair::SupportsTune(int side) const {
    TKeyer* keyer = GetKeyer(side);
    return keyer != nullptr && keyer->SupportsTune();
}
bool TKeyerPair::SupportsAppendChar(int side) const {
    TKeyer* keyer = GetKeyer(side);
    return keyer != nullptr && keyer->SupportsAppendChar();
}
// Without a keyer on that side there is no CQ frequency to compare with, so the answer is false,
// as it is for IsOffCQFrequency.
bool TKeyerPair::IsFarFromCQFrequency(int side, int64_t hz) const {
    return Get(side, false, [hz](const TKeyer& k) { return k.IsFarFromCQFrequency(hz); });
}
bool TKeyerPair::IsOffCQFrequency(int side, int64_t hz) const {
    return Get(side, false, [hz](const TKeyer& k) { return k.IsOffCQFrequency(hz); });
}

void TKeyerPair::SetPresetSpeed(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetPresetSpeed(v); });
}
void TKeyerPair::SetMaxSpeed(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetMaxSpeed(v); });
}
void TKeyerPair::SetMinSpeed(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetMinSpeed(v); });
}
void TKeyerPair::SetSpeedStep(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetSpeedStep(v); });
}
void TKeyerPair::SetMaxWeight(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetMaxWeight(v); });
}
void TKeyerPair::SetMinWeight(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetMinWeight(v); });
}
void TKeyerPair::SetWeightStep(int side, int v) {
    ForSetter(side, [v](TKeyer& k) { k.SetWeightStep(v); });
}
void TKeyerPair::SetAutoCQ(int side, bool on) {
    ForSetter(side, [on](TKeyer& k) { k.SetAutoCQ(on); });
}
void TKeyerPair::SetAutoCQDelaySeconds(int side, float seconds) {
    ForSetter(side, [seconds](TKeyer& k) { k.SetAutoCQDelaySeconds(seconds); });
}
void TKeyerPair::SetResumeAutoCQAfterQso(int side, bool on) {
    ForSetter(side, [on](TKeyer& k) { k.SetResumeAutoCQAfterQso(on); });
}
void TKeyerPair::SetResumeAutoCQAfterCountyChange(int side, bool on) {
    ForSetter(side, [on](TKeyer& k) { k.SetResumeAutoCQAfterCountyChange(on); });
}
void TKeyerPair::SetCQFrequencyHeld(int side, bool on) {
    ForSetter(side, [on](TKeyer& k) { k.SetCQFrequencyHeld(on); });
}
// Any side other than 1 or 2 overwrites the CQ frequency of both keyers, so a caller that means
// one radio must pass its exact side.
void TKeyerPair::SetCQFrequency(int side, int64_t hz) {
    ForSetter(side, [hz](TKeyer& k) { k.SetCQFrequency(hz); });
}
