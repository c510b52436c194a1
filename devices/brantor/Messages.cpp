// The Elecraft radio's CW messages: the six stored messages fed to the radio's keyer in pieces as
// its CW buffer empties, the host's direct CW, auto-repeat, voice messages and macros.
#include <algorithm>

#include "devices/brantor/Elecraftradio.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"

namespace brantor {

namespace {

constexpr size_t MessageLength = 100;
constexpr size_t RepeatTextLength = 23;
// A KX3 takes 40 characters a command: "KY ", the text and ";".
constexpr size_t DirectPiece = 36;
// A word too long for a piece goes in pieces of this many characters.
constexpr int LongWordPiece = 19;

// A negative event number means that there is no event to signal.
void Signal(int32_t event) {
    if (event >= 0) SignalEventFd(event);
}

// Each character of separators splits on its own, and empty pieces are kept so that positions
// hold: "a,,b" gives three pieces, and an empty text gives one empty piece.
std::vector<std::string> SplitAt(const std::string& text, const char* separators) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

void TElecraftRadio::SetMessage(int slot, const std::string& text) {
    if (slot < 0 || slot >= MessageSlots) {
        ShowMessage("ERROR:Message index out of bounds=" + std::to_string(slot));
        return;
    }
    Messages[slot] = text.substr(0, MessageLength);
}

std::string TElecraftRadio::GetMessage(int slot) const {
    return slot >= 0 && slot < MessageSlots ? Messages[slot] : std::string();
}

void TElecraftRadio::StopCw() { Command(Model == ModelK2 ? "KY @;" : "RX;", 0); }

// Sends no text itself: it only sets the state, and the first piece goes out from MessageStep at
// the next "TB" reply with a count of 0. The countdown of -1 lets that step start at once instead
// of waiting out a repeat delay.
void TElecraftRadio::StartMessage(int slot) {
    if (slot < 0 || slot > DirectSlot) return;
    if (CurrentMessage >= 0) StopCw();
    CurrentMessage = slot;
    NextPosition = 0;
    RepeatCountdown = -1;
}

// The end event is signalled even when no message was current. MessageRunning is cleared first, so
// the next buffer reply does not signal the same end again.
void TElecraftRadio::StopMessage() {
    if (CurrentMessage >= 0) {
        StopCw();
        CurrentMessage = -1;
        NextPosition = 0;
        RepeatCountdown = -1;
    }
    MessageRunning = false;
    Signal(MessageEndEvent);
}

int32_t TElecraftRadio::MessageId() const {
    const int32_t id = CurrentMessage.load();
    return id == DirectSlot ? 1 : id;
}

void TElecraftRadio::SendMorseMessage(const std::string& text) {
    if (Model == ModelKX3) {
        DirectText = text.substr(0, MessageLength);
        SendDirectText();
        return;
    }
    // Its own slot: the operator's message 1 stays as stored.
    Messages[DirectSlot] = text.substr(0, MessageLength);
    // With no current message StartMessage sends no stop command, so CW already in the radio's
    // buffer is not cut off; pieces of an earlier message that were still waiting are dropped.
    CurrentMessage = -1;
    StartMessage(DirectSlot);
}

void TElecraftRadio::SendDirectText() {
    if (SameText(DirectText, "EOT")) {
        StopCw();
        return;
    }
    if (DirectText.empty()) {
        Command("KY ;", 100);
        return;
    }
    // Pieces are cut by length alone, without regard to words: 100 characters go as 36, 36 and 28.
    for (size_t at = 0; at < DirectText.size(); at += DirectPiece)
        Command("KY " + DirectText.substr(at, DirectPiece) + ";", 100);
}

void TElecraftRadio::SendCwCharacter(char c) { Command(std::string("KY ") + c + ";", 0); }

void TElecraftRadio::SendKeyboardChunk() {
    Command("KYW;", 0);
    std::string text;
    for (int i = 0; i < KeyboardRing.ChunkLength(); ++i) text += KeyboardRing.ChunkAt(i);
    Command("KY " + text + ";", 0);
    KeyboardRing.ClearChunk();
    KeyboardPending = false;
}

bool TElecraftRadio::StartAutoRepeat(const std::string& firstText, const std::string& repeatText, int delayMs) {
    if (!PortOpen()) return false;
    RepeatText = TrimRight(repeatText).substr(0, RepeatTextLength);
    // The repeat text takes the place of stored message 1, because MessageStep repeats slot 0
    // alone.
    Messages[0] = RepeatText;
    AutoRepeatOn = true;
    const std::string first = TrimRight(firstText);
    if (!first.empty())
        SendMorseMessage(first);
    else
        StartMessage(0);
    // Whole seconds doubled: 2500 ms gives 4, and less than a second gives 0. MessageStep counts
    // it down in "TB" replies with an empty buffer, not in time.
    RepeatDelay = 2 * (delayMs / 1000);
    return true;
}

bool TElecraftRadio::StopAutoRepeat() {
    if (!PortOpen()) return false;
    RepeatText.clear();
    StopCw();
    AutoRepeatOn = false;
    return true;
}

void TElecraftRadio::OnTransmitBufferReply(int count) {
    // NextPosition is back at 0 once the last piece has gone, so an empty buffer now means that
    // the radio has taken the whole message. This stands before MessageStep so that the end of one
    // pass is signalled before the start of the next.
    if (MessageRunning && count == 0 && NextPosition == 0) {
        Signal(MessageEndEvent);
        MessageRunning = false;
    }
    if (KeyboardRing.HasPending() && KeyboardSendingOn) KeyboardPending = true;
    if (CurrentMessage < 0 && !KeyboardPending) return;
    // The chunk must be taken before MessageStep, which may send it through SendKeyboardChunk.
    KeyboardRing.TakeChunk();
    MessageStep(count);
}

// One step of the engine, with or without a panel: the next piece once the radio's buffer is empty.
void TElecraftRadio::MessageStep(int count) {
    const int current = CurrentMessage.load();
    // A current message goes before the keyboard: typed text is sent only while no message is
    // current, and nothing is sent until the buffer is empty.
    if (count != 0 || current < 0) {
        if (count == 0 && KeyboardPending) SendKeyboardChunk();
        return;
    }
    if (NextPosition == 0) {
        // RepeatCountdown of 3 lets two empty-buffer replies pass (2, then 1) and sends on the
        // third; 0 or less sends at once.
        if (--RepeatCountdown >= 1) return;
        MessageRunning = true;
        Signal(MessageStartEvent);
    }
    const std::string& text = Messages[current];
    const int length = static_cast<int>(text.size());
    if (length == 0) {
        // Nothing to send: the message is over.
        if (!AutoRepeatOn || current > 0) CurrentMessage = -1;
        else RepeatCountdown = RepeatDelay - 1;
        NextPosition = 0;
        return;
    }
    // The rest goes whole when it fits a piece; otherwise the piece ends before the last blank
    // within it, and a word longer than a piece goes in pieces of its own.
    const int from = NextPosition;
    const int size = PieceSize;
    int end = length - 1;
    int next = length;
    // With a PieceSize of 20, "CQ CQ TEST TEST TEST TEST" (25 characters) has its last usable
    // blank at 15: "CQ CQ TEST TEST" goes first, the blank is dropped, and the remaining 9
    // characters from 16 go as the final piece. A word of 25 letters goes as 19 and 6.
    const bool final = length - from <= size;
    if (!final) {
        int blank = -1;
        // The search starts one past from, so a blank at the very start cannot yield an empty
        // piece.
        for (int i = from + 1; i <= from + size - 1; ++i)
            if (text[static_cast<size_t>(i)] == ' ') blank = i;
        if (blank > 0) {
            end = blank - 1;
            next = blank + 1;
        } else {
            end = from + LongWordPiece - 1;
            next = end + 1;
        }
    }
    Command("KY " + text.substr(static_cast<size_t>(from), static_cast<size_t>(end - from + 1)) + ";", 0);
    MessageRunning = true;
    Signal(MessageStartEvent);
    NextPosition = next;
    if (final || NextPosition >= length) {
        // Only slot 0 under auto-repeat stays current, with its countdown set again.
        // MessageRunning stays true either way, as the radio still has this piece to send;
        // OnTransmitBufferReply clears it later.
        if (!AutoRepeatOn || current > 0) CurrentMessage = -1;
        else RepeatCountdown = RepeatDelay - 1;
        NextPosition = 0;
    }
}

void TElecraftRadio::SetVoiceMessageNames(const std::string names[4]) {
    for (int i = 0; i < 4; ++i) VoiceMessageIds[i] = names[i].substr(0, 10);
}

std::string TElecraftRadio::GetVoiceMessageNames() const {
    return VoiceMessageIds[0] + "," + VoiceMessageIds[1] + "," + VoiceMessageIds[2] + "," + VoiceMessageIds[3];
}

// Names are cut to 10 characters here as in SetVoiceMessageNames, so longer ones still match. When
// several slots share a name, the first one's switch is sent. An unknown name is reported and the
// rest of the list still goes.
void TElecraftRadio::SendVoiceMessage(const std::string& list) {
    static constexpr const char* switches[4] = {"SWT21;", "SWT31;", "SWT35;", "SWT39;"};
    for (const std::string& whole : SplitAt(list, ",")) {
        const std::string piece = whole.substr(0, 10);
        int found = -1;
        for (int i = 0; i < 4 && found < 0; ++i)
            if (SameText(piece, VoiceMessageIds[i])) found = i;
        if (found < 0)
            ShowMessage("DEBUG:Requested VoiceMsgID=" + piece + " not recognized");
        else
            Command(switches[found], 0);
    }
}

// "SWH09;" turns VOX over, so the second one, after a pause, puts it back as it was.
void TElecraftRadio::StopVoiceMessage() {
    Command("SWH09;", 0);
    radiodriver::CommandPause(250);
    Command("SWH09;", 0);
}

void TElecraftRadio::RunMacro(const std::string& name) {
    const std::string wanted = Trim(name);
    for (const std::string& line : Macros) {
        // A line "M1=Up,UP;UP;" splits into "M1", "Up" and "UP;UP;": the name is piece 1 and the
        // commands piece 2. A further '=' or ',' would end the commands there.
        const auto pieces = SplitAt(line, "=,");
        if (pieces.size() < 3) continue;
        if (SameText(pieces[1], wanted)) {
            SendCommandList(pieces[2]);
            return;
        }
    }
}

// The index counts lines of Macros, so a line without a name gives an empty text and keeps its
// place.
std::string TElecraftRadio::MacroNameAt(int index) const {
    if (index < 0 || index >= MacroCount()) return "";
    const auto pieces = SplitAt(Macros[static_cast<size_t>(index)], "=,");
    return pieces.size() > 1 ? pieces[1] : "";
}

}  // namespace brantor
