// The rules of the contests whose exchange is a call, the operator's name and one more item (a
// location, a member number, a serial number): the checks, the log line with its CSV line and network
// text, the worked-station record, the Cabrillo line and the reading of records. A module derives from
// TNameExchangeModule, says how it reads the third item and answers its own score.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contestframework/ModuleFrame.h"

namespace cfw {

struct TNameExchangeOptions {
    // The caption of the third check; "QTH" makes it the multiplier check.
    std::string ThirdCheck = "QTH";
    // How refusals name the items: "LOGGING ABORTED: No <name> in sent exchange", "... No <third> ...".
    std::string NameText = "name";
    std::string ThirdText = "QTH";
    int NameLength = 20;
    int ThirdLength = 6;
    // The received name and third item as the worked-station record keeps them.
    int RecordNameLength = 20;
    int RecordThirdLength = 7;
    // "^" in the sent exchange stands for the station's own next serial number.
    bool CaretIsSerial = false;
    // The CSV line ends with one more blank.
    bool CsvTrailingBlank = false;
    // Logging, MARKMULTWORKED and MARKMULTFROMCSV mark the multiplier of the received exchange.
    bool MarksMultipliers = true;
    std::vector<std::string> MessageSymbols = {"Rcvd Call"};
};

// The fields of a worked-station record ("LEFT,20,CW,K1ABC,BOB TX").
struct TWorkedRecord {
    int Radio = 0;  // LEFT 0, RIGHT 1, else the field's number
    int Band = 0;
    int PhoneFlag = 0;
    std::vector<std::string> Fields;
    std::string Field(size_t index) const { return index < Fields.size() ? Fields[index] : std::string(); }
};
TWorkedRecord ReadWorkedRecord(std::string_view record);

// The words of a log-view line split at ":" and blanks, counted from 1 ("QSO", id, operator, ...);
// a word the line lacks is "".
class TLogWords {
public:
    explicit TLogWords(std::string_view line);
    std::string operator()(size_t number) const;
    size_t Count() const { return words_.size(); }

private:
    std::vector<std::string> words_;
};

// word cut to keep characters (npos keeps it whole) and padded with blanks on the right to width.
std::string CabrilloColumn(std::string_view word, size_t keep, size_t width);
// The frequency column: the kHz word (7 characters at most) right-aligned in 5.
std::string CabrilloFrequency(std::string_view khz);

class TNameExchangeModule : public TModuleFrame {
public:
    TNameExchangeModule(TModuleFrameOptions frame, TNameExchangeOptions rules);

    const TNameExchangeOptions& Rules() const { return rules_; }

    // ---- what a module gives ----
    // The name of an exchange text; the frame's reading (blank placeholder and location words refused).
    virtual std::string ReadName(std::string_view text) const;
    // The third item of a received (sent false) or sent exchange; "" when it has none.
    virtual std::string ReadThird(std::string_view text, bool sent) const = 0;

    // The location multiplier of an exchange (markup removed, 6 characters).
    std::string MultOfExchange(std::string_view exchange) const override { return ExtractQth(exchange); }
    // Phone counts as phone; RTTY is logged and counted as CW.
    int CountingModeCode(std::string_view mode) const override;

    bool HasName(std::string_view text) const { return !ReadName(text).empty(); }
    bool HasThird(std::string_view text, bool sent) const;
    // The sent third item, "^" read as the next serial number where it stands for it.
    std::string SentThird(std::string_view text);
    int NextSerialNumber();

    // ---- checks and exchange ----
    void NUMCHECKS(int32_t* count) override;
    void CHECKNAMEATINDEX(int32_t index, char* buffer, int32_t length) override;
    void MULTCHECKINDEX(int32_t* index) override;
    void PARSESTRTOCHECKATINDEX(int32_t check, char* text, char* buffer, int32_t length, uint8_t flag) override;
    void PARSESTRTODUPECHECKCALL(char* text, char* buffer, int32_t length) override;
    void FORMDUPECHECKCALL(char* call, char* location, char* buffer, int32_t length) override;
    void NUMMSGSYMBOLS(int32_t* count) override;
    void MSGSYMBOLATINDEX(int32_t index, char* buffer, int32_t length) override;
    void NUMMODES(int32_t* count) override;
    void GETSENTCALL(char* buffer) override;
    void VALIDATESENTEXCHANGE(char* exchange, uint8_t* ok) override;

    // ---- logging and the log's lines ----
    void LOGQSO(char* stamp, char* entry, char* logLine, char* csvLine, char* networkMessage, uint8_t dupe, uint8_t* ok,
                int32_t length, uint8_t flag, int32_t* count, int32_t index) override;
    void LOGVIEWTORESTARTLINE(char* logLine, char* buffer, int32_t length) override;
    void LOGVIEWTOCABRILLOLINE(char* logLine, char* buffer, int32_t length) override;
    void PARSELOGSTRTODUPEINFO(char* logLine, char* buffer, int32_t length) override;
    void MARKMULTWORKED(char* exchange, char* mode, int32_t band) override;

protected:
    // The Cabrillo line of a log-view line that holds "QSO:" (the call, name and third-item columns).
    virtual std::string CabrilloLine(const TLogWords& w) const;
    void MarkMult(int radio, const std::string& mult, int phoneFlag, int band);

private:
    TNameExchangeOptions rules_;
};

}  // namespace cfw
