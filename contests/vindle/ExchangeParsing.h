// Turning typed exchanges and the sent exchange message into exchange items (call, report, serial
// number, name, category, location, the counties of a station on a county line), and the two checks
// that logging runs before it builds a log line.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/TStringList.h"

namespace vindle {

std::string FindCallInText(std::string_view text, int n);
std::string ParseReport(std::string_view text, int n);
std::string ParseSerialNumber(std::string_view text, int n);
std::string ParseName(std::string_view text, int n);
std::string ParseCategory(std::string_view text, int n);
std::string ParseQsoLocation(std::string_view text, int n);

// A county abbreviation of the party: one that has a full name in the county name table.
bool IsCountyAbbrev(std::string_view text);

// Location rules.
std::string FindInStateCounty(std::string_view text);
std::string FindSentLocation(std::string_view text);
std::string FindReceivedQth(std::string_view text, bool dxTags);
std::string ResolveReceivedQth(std::string_view text, bool dxTags, int n);

// The received location(s) of a received text, sorted and each once.
void ResolveReceivedCounties(std::string_view text, TStringList& list, bool multiCounty);

// Both show their message and answer false on failure.
bool CheckSentExchange(bool inside, std::string_view sentText, std::string& sentPart);
// Each received part is call, blank, middle item, blank and county (county left out for CALL+QTH);
// the parts go into list (sorted, each once).
bool CheckReceivedExchange(std::string_view rcvdText, TStringList& list, bool multiCounty);

// Installs the exchange parsers into the routine set of the state.
void InstallMiddleItemParsers();

bool IsCanadianQsoParty();

}  // namespace vindle
