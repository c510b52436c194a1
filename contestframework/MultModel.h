// The multiplier model of an open contest: the multiplier lists and alias maps built from the
// multiplier sources, the groups, the accumulator, the county names and adjacency, the exchange
// analysers that read multipliers out of exchange texts, and the resolution that marks and counts them.
#pragma once

#include "contestframework/MultAccumulator.h"
#include "contestframework/MultMaps.h"
#include "contestframework/MultSources.h"
#include "contestframework/MultStatus.h"
#include "platform/core/TStringList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfw {

// ---- Exchange analysis that needs no multiplier model ----

// The rightmost word that is a call sign; the last word is also divided at its first "-" from the right.
std::string RightmostCall(std::string_view text);
bool GetCallPrefix(std::string_view call, std::string& prefix);
std::string DropLastChar(std::string_view text);
bool ExchangeCallIsUs(std::string_view text);
bool ExchangeCallIsCanadian(std::string_view text);
bool ExchangeCallIsLaToLn(std::string_view text);
bool ExchangeCallIsHi(std::string_view text);
bool ExchangeCallIsPaToPi(std::string_view text);
bool ExchangeCallIsDx(std::string_view text);
bool PrefixOfCallInExchange(std::string_view text, std::string& prefix);
std::string CallPrefixLettersOfExchange(std::string_view text);
bool DxTagOfExchange(std::string_view text, std::string& tag);
bool StarMultOfExchange(std::string_view text, std::string& tag);
std::string RightmostGridSquare(std::string_view text);
std::string StateOfMultiStateCounty(std::string_view county);
std::string KeepStateTag(std::string_view text, bool tagOnLeft);
std::string StripStars(std::string_view text);
std::string FirstCallInText(std::string_view text);

// Class of one exchange word: 0 ambiguous name (listed), 3 known alias, 2 name word, 4 anything else.
enum TExchangeWordClass { ewAmbiguous = 0, ewName = 2, ewAlias = 3, ewOther = 4 };

// What the resolution needs from the rest of the contest module: the exchange parsers, the county
// statistics of mobile stations and a few station values. Hooks left empty answer "nothing".
struct TMultHost {
    bool StationInside = true;
    int LogRadioSide = 0;
    std::string SentExchange;
    std::string ContestName;
    std::string MissingMultsFile;  // "MissingMults.txt" of the logs folder
    std::function<std::string(std::string_view)> ParseQsoLocation;
    std::function<std::string(std::string_view)> FindCallInText;
    // County statistics: -1 when the county has no record or the record no counter of the multiplier,
    // 0 when the counter has no QSO on the mode, 1 when it has one.
    std::function<int(std::string_view county, std::string_view mult, int mode)> CountyCounterQso;
    // Sum over the county records of their multiplier counts on the mode.
    std::function<int(int mode)> CountyMultCountOnMode;
};

class TMultModel {
public:
    TMultModel();
    ~TMultModel();
    TMultModel(const TMultModel&) = delete;
    TMultModel& operator=(const TMultModel&) = delete;

    // Messages for the user (missing files, ...) and notes on ignored definition lines.
    void SetMessageSink(TMultMessageSink show) { show_ = std::move(show); }
    void SetNoteSink(TMultMessageSink note) { note_ = std::move(note); }
    void ShowMessage(const std::string& text) const;
    void Note(const std::string& text) const;

    // ---- module-wide settings ----
    void SetMultInsideFlag(bool flag) { MultInsideFlag = flag; }
    void SetPlanarModelThreshold(float value) { PlanarModelThreshold = value; }
    void SetPolygonDirectory(const std::string& path);
    void SetAdjacencyFile(const std::string& path);
    const std::string& GetPolygonDirectory() const { return polygonDirectory_; }
    const std::string& AdjacencyFile() const { return adjacencyFile_; }
    void SetStateSelectFile(const std::string& path);
    void SetStateBox(float west, float east, float south, float north);
    bool IsOutsideStateBox(double latitude, double longitude) const;

    // ---- building and freeing ----
    bool OpenMultSources(const std::string& definitionPath, bool insideFlag);
    void CloseMultSources();
    bool IsOpen() const { return Sources != nullptr; }
    void ReadStateSelection();
    void BuildActiveList(const TPrimaryMultList& list);
    void BuildMultGroups(bool insideFlag);
    void FillMultGroups(bool insideFlag);
    void BuildAliasMaps(bool insideFlag);
    uint8_t CurrentMultType() const { return Sources ? Sources->GetMultType() : static_cast<uint8_t>(mtNone); }
    std::string StateTag() const { return Sources ? Sources->GetStateAbbreviation() : std::string("-"); }
    std::string StateAbbreviation() const;  // the state tag without its "-"

    // ---- lookups over the lists and groups ----
    std::string GroupNameOfMult(std::string_view name) const;
    static int IndexOfPrimaryMult(const TPrimaryMultList& list, std::string_view name) { return list.IndexOf(name); }
    static std::string PrimaryMultNameAt(const TPrimaryMultList& list, int index);
    static bool ListHasPrimaryMult(const TPrimaryMultList& list, const TPrimaryMult& mult) { return list.Has(mult.Name()); }
    bool IncrementsSequence(std::string_view countyName) const;
    std::string InsideAliasValue(std::string_view name) const;
    std::string InsideAliasOfCallPrefix(std::string_view text) const;
    void ListPrimaryMultNames(TStringList& list) const;
    void ListCountyNames(TStringList& list) const;
    void ListAreaMultNames(TStringList& list) const;
    void ListCanadaMultNames(TStringList& list) const;

    // ---- group exports (in-state: every group; out-of-state: the groups with the state tag) ----
    int NumMultGroups() const;
    std::string MultGroupNameAtIndex(int index) const;  // "???" when there is none
    int NumPrimaryMultsThisGroup(int group) const;
    bool PrimaryMultNameAtIndexThisGroup(int group, int member, std::string& name) const;
    uint8_t PrimaryMultStatus(std::string_view name, std::string_view mode) const;
    // Writes the credited multipliers, one a line, to the file.
    bool WriteMultDataToFile(const std::string& path) const;
    // Needs of a multiplier of the active list on the mode; -1 (needs 0) when it is not in the list.
    int MultBandNeedsOnMode(std::string_view name, std::string_view mode, uint8_t& needs) const;

    // ---- exchange analysis over the model ----
    bool InsideMultOfExchange(std::string_view text, std::string& mult) const;
    bool OutsideMultOfExchange(std::string_view text, std::string& mult) const;
    bool CanadianMultOfExchange(std::string_view text, std::string& mult) const;
    bool HasCountyWord(std::string_view text) const;
    bool EitherHasCountyWord(std::string_view text1, std::string_view text2) const;
    bool InStateCountyText(bool insideFlag, std::string_view text) const;
    bool IsAcceptableUsMult(std::string_view name, bool requireListed) const;
    bool IsCanadianMultName(std::string_view name) const;
    bool GroupOfMultHasDash(std::string_view name, bool enabled) const;
    bool IsKnownAlias(std::string_view word) const;
    int MultIndexFromAlias(std::string_view word) const;
    int InsideMultIndexOfAlias(std::string_view word) const;
    int OutsideMultIndexOfAlias(std::string_view word) const;
    int QsoOnlyAliasIndex(std::string_view name) const { return MapIndexOfNameIn(QsoOnlyAliasMap, name); }
    int QsoOnlyAfterOneAliasIndex(std::string_view name) const { return MapIndexOfNameIn(QsoOnlyAfterOneAliasMap, name); }
    int ClassifyExchangeWord(std::string_view word, const TStringList& ambiguousNames, std::string& copy) const;
    void SplitNameAndLocation(std::string_view text, std::string& name, std::string& location, size_t nameLength,
                              size_t locationLength, const TStringList& ambiguousNames) const;

    bool MobilesCountMultsInEachCounty() const { return Settings.MobilesCountMultsInEachCounty; }
    bool AllDxMapsToDx() const { return Settings.AllDxMapsToDx; }
    bool AllNonUsVeLogAsDx() const { return Settings.AllNonUsVeLogAsDx; }
    bool EachNonUsVeDxccIsMult() const { return Settings.EachNonUsVeDxccIsMult; }

    // ---- resolution and counts ----
    uint8_t StrHasNewMult(std::string_view text, std::string_view mode, int band) const;
    bool MarkMultWorked(int radio, std::string& text, int modeIndex, int band);
    int CountMultsOnBandMode(int band, std::string_view mode) const;
    void ClearMultStatuses();
    int TotalAccumulatedMults(const std::string& totalsFile, bool write) const;
    int AccumulatedMultsOnMode(std::string_view mode) const;

    // The operations behind the entry and replay exports; host supplies what lies outside the model.
    uint8_t EntryHasNewMult(const TMultHost& host, std::string_view exchange, std::string_view mode, int band) const;
    void UpdateEntryData(const TMultHost& host, std::string_view exchange);
    void MarkMultOfExchange(const TMultHost& host, std::string_view exchange, std::string_view mode, int band);
    void MarkMultFromCsv(const TMultHost& host, std::string_view record);
    int MultCountOnBandMode(const TMultHost& host, int band, std::string_view mode) const;
    int MultCountOnMode(const TMultHost& host, std::string_view mode) const;
    uint8_t EntryMultBandNeedsOnMode(const TMultHost& host, std::string_view name, std::string_view mode) const;
    std::string EntryCall;
    std::string EntryMult;

    // ---- accumulator operations (nothing while there is no accumulator) ----
    void ClearMultAccumulator();
    bool AccumulatorHasMult(std::string_view mult) const;
    int AccumulatorStatesCount() const;
    void AccumulatorNoteUsCall(std::string_view call);
    void AccumulatorNoteInStateCounty(std::string_view location);
    int CanadaMultTally() const;
    int DxMultTally(std::string_view stateTag) const;

    // ---- county names and vicinity ----
    void BuildCountyNameMaps();
    void BuildCountyAdjacency();
    // "ADJ_CTY:" and the abbreviation, then "," and each adjacent county.
    static std::string AdjacencyLineOf(const TPrimaryMult& county);
    void AdjacentCountiesOf(std::string_view county, TStringList& list) const;
    void ListAdjacentCounties(std::string_view county, TStringList& list, int tiers) const;
    std::string GetCtyFullNameFromAbbrev(std::string_view abbreviation) const;
    std::string GetCtyAbbrevNameFromFull(std::string_view fullName) const;

    // ---- the model (names as the rest of the module knows them) ----
    bool MultInsideFlag = true;
    float PlanarModelThreshold = 50.0f;
    TMultSettings Settings;
    std::unique_ptr<TMultSources> Sources;
    TStringList SelectedStateGroups;
    TPrimaryMultList CountyMultList;
    TPrimaryMultList OutsideMultList;
    TPrimaryMultList InsideMultList;
    TPrimaryMultList ActiveMultList;
    TStringList OutsideAliasMap;
    TStringList InsideAliasMap;
    TStringList AliasMap;
    TStringList QsoOnlyAliasMap;
    TStringList QsoOnlyAfterOneAliasMap;
    TStringList CanadianMultNames;
    TStringList UsAreaMultNames;
    TStringList CountyNames;
    std::vector<std::unique_ptr<TMultGroup>> MultGroupList;
    std::unique_ptr<TMultAccumulator> MultAccumulator;
    TStringList CountyFullToAbbrevMap;
    TStringList CountyAbbrevToFullMap;
    TStringList SortedCountyFullToAbbrevMap;
    TStringList SortedCountyAbbrevToFullMap;
    bool CountyNameMapsBuilt = false;

private:
    static int MapIndexOfNameIn(const TStringList& map, std::string_view name);
    std::vector<const TMultGroup*> VisibleGroups() const;
    void ResetLists();
    bool FirstWordMult(std::string_view text, const TStringList& map, const TPrimaryMultList& list,
                       const TStringList* requiredNames, std::string& mult) const;
    bool ApplyIntrastateRule(std::string& text, bool& applied) const;
    void MarkOne(int radio, const std::string& text, int modeIndex, int band, const std::string& modeText, bool& first);

    std::string CountyAbbrevOfFullName(std::string_view fullName) const;

    TMultMessageSink show_;
    TMultMessageSink note_;
    TFirstNameIndex fullToAbbrevIndex_;
    std::string polygonDirectory_;
    std::string adjacencyFile_;
    std::string stateSelectFile_;
    float boxWest_ = 0, boxEast_ = 0, boxSouth_ = 0, boxNorth_ = 0;
};

}  // namespace cfw
