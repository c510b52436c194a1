// The rules of the call, name and third-item contests (see NameExchange.h).
#include "contestframework/NameExchange.h"

#include <algorithm>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/LogLines.h"
#include "contestframework/NameAndLocation.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/TextUtil.h"

namespace cfw {

namespace {

constexpr int32_t kLogTextLength = 200;

std::string Arg(const char* text) { return text ? std::string(text) : std::string(); }

void Put(char* buffer, int32_t length, std::string_view text)
{
    tovra::interfaces::PutText(buffer, std::clamp<int32_t>(length, 0, kLogTextLength), text);
}

template <class T>
void Set(T* target, T value)
{
    if (target) *target = value;
}

}  // namespace

TWorkedRecord ReadWorkedRecord(std::string_view record)
{
    TWorkedRecord r;
    size_t start = 0;
    while (true) {
        const size_t comma = record.find(',', start);
        r.Fields.emplace_back(record.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    const std::string radio = Trim(r.Field(0));
    // The records name the radio by word; RIGHT has to come back as the right radio on a resume.
    r.Radio = SameText(radio, "RIGHT") ? 1 : (SameText(radio, "LEFT") ? 0 : LeadingDigitsValue(radio));
    r.Band = LeadingDigitsValue(Trim(r.Field(1)));
    r.PhoneFlag = SameText(Trim(r.Field(2)), "CW") ? 0 : 1;
    return r;
}

TLogWords::TLogWords(std::string_view line) : words_(SplitTokens(line, ": \t")) {}

std::string TLogWords::operator()(size_t number) const
{
    return number >= 1 && number <= words_.size() ? words_[number - 1] : std::string();
}

std::string CabrilloColumn(std::string_view word, size_t keep, size_t width)
{
    std::string column(word.substr(0, std::min(keep, word.size())));
    if (column.size() < width) column.resize(width, ' ');
    return column;
}

std::string CabrilloFrequency(std::string_view khz)
{
    std::string column(khz.substr(0, std::min<size_t>(7, khz.size())));
    if (column.size() < 5) column.insert(0, 5 - column.size(), ' ');
    return column;
}

TNameExchangeModule::TNameExchangeModule(TModuleFrameOptions frame, TNameExchangeOptions rules)
    : TModuleFrame(std::move(frame)), rules_(std::move(rules))
{
}

std::string TNameExchangeModule::ReadName(std::string_view text) const
{
    return Bounded(ExtractName(text), rules_.NameLength);
}

bool TNameExchangeModule::HasThird(std::string_view text, bool sent) const
{
    if (!ReadThird(text, sent).empty()) return true;
    return sent && rules_.CaretIsSerial && text.find('^') != std::string_view::npos;
}

int TNameExchangeModule::NextSerialNumber()
{
    int32_t number = 0;
    GETNEXTSERIALNUMBER(0, nullptr, &number);
    return number;
}

std::string TNameExchangeModule::SentThird(std::string_view text)
{
    std::string third = ReadThird(text, true);
    // A blank item would shift every later word of the log line, so "^" becomes the number it sends.
    if (third.empty() && HasThird(text, true)) third = std::to_string(NextSerialNumber());
    return third;
}

// ---- checks and exchange ----

void TNameExchangeModule::NUMCHECKS(int32_t* count) { Set(count, 3); }

void TNameExchangeModule::CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length)
{
    const char* names[] = {"Call", "Name"};
    if (index == 0 || index == 1) Put(buffer, length, names[index]);
    else if (index == 2) Put(buffer, length, rules_.ThirdCheck);
}

void TNameExchangeModule::MULTCHECKINDEX(int32_t* index) { Set(index, rules_.ThirdCheck == "QTH" ? 2 : -1); }

void TNameExchangeModule::PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t)
{
    const std::string t = Arg(text);
    switch (check) {
    case 0: Put(buffer, length, ExtractCallFromExchange(t, static_cast<size_t>(std::max(length, 0)))); break;
    case 1: Put(buffer, length, ReadName(t)); break;
    case 2: Put(buffer, length, ReadThird(t, false)); break;
    default: break;
    }
}

void TNameExchangeModule::PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length)
{
    Put(buffer, length, ExtractCallFromExchange(Arg(text), static_cast<size_t>(std::max(length, 0))));
}

void TNameExchangeModule::FORMDUPECHECKCALL(char* call, char*, char* buffer, int32_t length) { Put(buffer, length, Arg(call)); }

void TNameExchangeModule::NUMMSGSYMBOLS(int32_t* count) { Set(count, static_cast<int32_t>(rules_.MessageSymbols.size())); }

void TNameExchangeModule::MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length)
{
    const auto& symbols = rules_.MessageSymbols;
    Put(buffer, length, index >= 0 && static_cast<size_t>(index) < symbols.size() ? symbols[static_cast<size_t>(index)] : "");
}

void TNameExchangeModule::NUMMODES(int32_t* count) { Set(count, 1); }

int TNameExchangeModule::CountingModeCode(std::string_view mode) const
{
    return SameText(Trim(mode), "PH") ? mcPH : mcCW;
}

void TNameExchangeModule::GETSENTCALL(char* buffer)
{
    std::string call;
    for (char c : Def().SentCall)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') call += c;
    tovra::interfaces::PutText(buffer, 13, call);
}

void TNameExchangeModule::VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok)
{
    Set<uint8_t>(ok, 0);
    const std::string text = Arg(exchange);
    if (!HasName(text)) {
        WriteDiagnostic("DEBUG:abuf=" + text + " does not contain a name");
        return;
    }
    if (!HasThird(text, true)) {
        WriteDiagnostic("DEBUG:abuf=" + text + " does not contain a " + rules_.ThirdText);
        return;
    }
    Set<uint8_t>(ok, 1);
}

// ---- logging ----

void TNameExchangeModule::LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage,
                                 uint8_t dupe, uint8_t* ok, int32_t length, uint8_t, int32_t* count, int32_t)
{
    Set<uint8_t>(ok, 0);
    Set(count, 0);
    for (char* b : {logLine, csvLine, networkMessage}) Put(b, length, "");

    const std::string sentText = Arg(stamp);
    const size_t colon = sentText.find(':');
    const std::string sent = Bounded(sentText.substr(0, colon), 100) + " ";
    std::string when;
    if (colon != std::string::npos) {
        const std::string rest = sentText.substr(colon + 1);
        when = Bounded(rest.substr(0, rest.find(':')), 15);
    }
    auto refuse = [](const std::string& what, const char* side) {
        ShowFwMessage("LOGGING ABORTED: No " + what + " in " + side + " exchange");
    };

    const std::string sentCall = ExtractCallFromExchange(Def().SentCall, 10);
    if (sentCall.empty()) return refuse("call", "sent");
    if (!HasName(sent)) return refuse(rules_.NameText, "sent");
    if (!HasThird(sent, true)) return refuse(rules_.ThirdText, "sent");
    const std::string sentName = ReadName(sent), sentThird = SentThird(sent);

    const std::string received = Arg(entry);
    const std::string call = ExtractCallFromExchange(received, 12);
    if (call.empty()) return refuse("call", "received");
    if (!HasName(received)) return refuse(rules_.NameText, "received");
    if (!HasThird(received, false)) return refuse(rules_.ThirdText, "received");
    const std::string name = ReadName(received), third = ReadThird(received, false);

    const TContestDefinition& d = Def();
    const std::string khz = std::to_string(d.FrequencyKhz);
    // The line says the mode the QSO counts on, so that its replay counts what was counted live (a
    // phone QSO in a CW contest: nothing).
    const std::string mode = d.PhoneFlag == 0 ? "CW" : "PH";
    const std::vector<std::string> words = {"QSO:" + std::to_string(d.QsoIdCounter) + d.OperatorPosition,
                                            d.OperatorId,
                                            d.LogRadio == 0 ? "Left" : "Right",
                                            khz,
                                            mode,
                                            TokenAt(when, " ", 0),
                                            TokenAt(when, " ", 1),
                                            sentCall,
                                            sentName,
                                            sentThird,
                                            call,
                                            name,
                                            third};
    // Every later reading finds the items by position: a QSO with an empty item is not logged.
    std::string joined;
    if (!ComposeLogLine(words, joined)) return;

    if (!dupe && rules_.MarksMultipliers) {
        const std::string mult = MultOfExchange(received);
        if (!mult.empty()) MarkMult(d.LogRadio, mult, d.PhoneFlag, d.Band);
    }

    // A four-digit frequency gets one more blank so that the frequencies line up.
    std::string line = words[0] + " " + words[1] + " " + words[2] + (khz.size() == 4 ? "  " : " ") + khz;
    for (size_t i = 4; i < words.size(); ++i) line += " " + words[i];
    line = UpperCase(line);
    Put(logLine, length, line);
    Put(networkMessage, length, ";LOG_" + line);
    std::string csv = std::to_string(d.Band) + (d.PhoneFlag ? ",PH," : ",CW,") + call + "," + name + " " + third;
    if (rules_.CsvTrailingBlank) csv += " ";
    Put(csvLine, length, UpperCase(csv));

    ++Def().QsoIdCounter;
    Def().LastLoggedNumber = ++Def().QsoNumber;
    Set<uint8_t>(ok, 1);
    Set(count, 1);
}

void TNameExchangeModule::MarkMult(int radio, const std::string& mult, int phoneFlag, int band)
{
    Mults().MarkMultWorked(radio, mult, phoneFlag, band);
}

void TNameExchangeModule::MARKMULTWORKED(char* exchange, char* mode, int32_t band)
{
    if (!rules_.MarksMultipliers) return;
    const std::string mult = MultOfExchange(Arg(exchange));
    if (mult.empty()) {
        ShowFwMessage("No valid mult found in exchange -- logging aborted");
        return;
    }
    MarkMult(Def().LogRadio, mult, CountingModeCode(Arg(mode)) == mcPH ? 1 : 0, band);
}

// ---- the log's lines ----

void TNameExchangeModule::LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length)
{
    Put(buffer, length, "");
    const std::string line = Arg(logLine);
    if (line.find("QSO:") == std::string::npos) return;
    const TLogWords w(line);
    const int band = BandOfFrequency(LeadingDigitsValue(w(5)));
    Put(buffer, length,
        w(4) + "," + std::to_string(band) + "," + w(6) + "," + Bounded(w(12), 12) + "," +
            Bounded(w(13), rules_.RecordNameLength) + " " + Bounded(Trim(w(14)), rules_.RecordThirdLength));
}

std::string TNameExchangeModule::CabrilloLine(const TLogWords& w) const
{
    // The third items (location or number) are never cut: a cut number is a wrong exchange.
    return "QSO: " + CabrilloFrequency(w(5)) + " " + w(6) + " " + w(7) + " " + w(8) + " " + CabrilloColumn(w(9), 10, 10) +
           "      " + CabrilloColumn(w(10), 20, 10) + " " + CabrilloColumn(w(11), std::string::npos, 3) + " " +
           CabrilloColumn(w(12), 10, 10) + "      " + CabrilloColumn(w(13), 20, 10) + " " +
           CabrilloColumn(w(14), std::string::npos, 7) + " ";
}

void TNameExchangeModule::LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length)
{
    Put(buffer, length, "");
    const std::string line = Arg(logLine);
    if (line.find("QSO:") == std::string::npos) return;
    Put(buffer, length, CabrilloLine(TLogWords(line)));
}

void TNameExchangeModule::PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length)
{
    Put(buffer, length, "");
    const std::string line = Arg(logLine);
    if (line.find("QSO: ") == std::string::npos) return;
    const auto words = SplitTokens(line, " ");
    auto word = [&](size_t n) { return n <= words.size() ? words[n - 1] : std::string(); };
    Put(buffer, length, word(2) + "," + word(3) + "," + word(9) + "," + word(10) + "," + word(11));
}

}  // namespace cfw
