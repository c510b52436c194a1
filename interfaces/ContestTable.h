/* The contest-module interface: every export a contest module may offer, with its parameters in
 * declared order and the neutral answer the host gives when the module lacks it.
 * TOVRA_CONTEST_EXPORTS lists the names the host binds, in the order of its missing-exports list;
 * TOVRA_CONTEST_MODULE_EXPORTS lists further exports of the modules that the host does not bind.
 * Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_CONTESTTABLE_H
#define TOVRA_INTERFACES_CONTESTTABLE_H

#include "interfaces/InterfaceMacros.h"

/* Holds the contest interface as lists of rows that produce nothing until a macro is passed in to
   be applied to each row. ContestExports.h turns the rows into a module's declarations and
   ContestBinding.h builds the host's typed calls from them, so both sides agree on a signature by
   sharing a row. At run time only the name joins them: extern "C" symbols carry no parameter
   types, so a module built from a different row still binds and is then called with the wrong
   arguments. Exports with an older signature have a second list, and the macros after it tell the
   declaring header which current rows to leave out. */
#define TOVRA_CONTEST_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(NUMOPCLASSES, void, ((I32P, count)), TV_NONE) \
  X(OPCLASSATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMMODECLASSES, void, ((I32P, count)), TV_NONE) \
  X(MODECLASSATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMBANDCLASSES, void, ((I32P, count)), TV_NONE) \
  X(BANDCLASSATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMPOWERCLASSES, void, ((I32P, count)), TV_NONE) \
  X(POWERCLASSATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMOVERLAYCLASSES, void, ((I32P, count)), TV_NONE) \
  X(OVERLAYCLASSATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMBANDS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(BANDNAMEATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMMODES, void, ((I32P, count)), TV_SET(count, 0)) \
  X(MODEATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMCHECKS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(CHECKNAMEATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(LEADCHARONCHECKONE, void, ((BUF1, buffer)), TV_NONE) \
  X(NUMLOGITEMS, void, ((I32P, count)), TV_NONE) \
  X(NUMFIXLOGITEMS, void, ((I32P, count)), TV_NONE) \
  X(LOGITEMATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMCONTESTSESSIONS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(GETSESSIONATINDEX, void, ((I32, index), (BUF, day), (BUF, spec), (LEN, specLength), (LEN, dayLength)), TV_NONE) \
  X(APPLYSESSIONDEFNATINDEX, void, ((I32, number), (TEXT, date), (TEXT, spec)), TV_NONE) \
  X(SETPREVIEWSESSIONATINDEX, void, ((I32, number), (TEXT, date), (TEXT, spec)), TV_NONE) \
  X(GETPREVIEWSESSIONATINDEX, void, ((I32, number), (BUF, duration), (BUF, start), (BUF, end), (LEN, durationLength), (LEN, timeLength)), TV_NONE) \
  X(GETREMAINTIMEINSESSION, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETENDTIMEOFSESSION, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETSTARTTIMEOFSESSION, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMFULLLOGITEMS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(NUMFIXFULLLOGITEMS, void, ((I32P, count)), TV_NONE) \
  X(FULLLOGITEMATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMCONTESTMENUITEMS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(MENUITEMATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(PROCESSMENUITEM, void, ((TEXT, caption), (BUF11, buffer1), (BUF11, buffer2), (BUF11, buffer3), (BUF11, buffer4), (BUF11, buffer5), (I32P, code)), TV_NONE) \
  X(GETMULTWORKEDATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(MULTCHECKINDEX, void, ((I32P, index)), TV_SET(index, -1)) \
  X(NUMMSGSYMBOLS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(MSGSYMBOLATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(VALIDATESENTEXCHANGE, void, ((TEXT, exchange), (U8P, ok)), TV_NONE) \
  X(PARSESTRTOCHECKATINDEX, void, ((I32, check), (TEXT, text), (BUF, buffer), (LEN, length), (U8, flag)), TV_TEXT(buffer, length, "")) \
  X(PARSESTRTODUPECHECKCALL, void, ((TEXT, text), (BUF, buffer), (LEN, length)), TV_TEXT(buffer, length, "")) \
  X(FORMDUPECHECKCALL, void, ((TEXT, call), (TEXT, location), (BUF, buffer), (LEN, length)), TV_TEXT(buffer, length, "")) \
  X(SETRESTARTFILENAME, void, ((TEXT, path), (U8P, ok)), TV_SET(ok, 0)) \
  X(SETSTATESELECTFILE, void, ((TEXT, path), (U8P, ok)), TV_SET(ok, 0)) \
  X(SETMARACMULTSFILE, void, ((TEXT, path), (U8P, ok)), TV_SET(ok, 0)) \
  X(SETMARACPOLYDIR, void, ((TEXT, folder), (U8P, ok)), TV_SET(ok, 0)) \
  X(SETSTATERANGESFILE, void, ((TEXT, path), (U8P, ok)), TV_SET(ok, 0)) \
  X(SETLOGFILENAME, void, ((TEXT, path), (U8P, ok)), TV_SET(ok, 0)) \
  X(OPENCONTESTDATA, void, ((TEXT, definitionFile), (U8P, ok)), TV_SET(ok, 0)) \
  X(CLOSECONTESTDATA, void, ((NONE, none)), TV_NONE) \
  X(DLLSUPPORTSADIF, void, ((U8P, yes)), TV_SET(yes, 0)) \
  X(PROCESSADIFEXPORT, void, ((NONE, none)), TV_NONE) \
  X(NUMMULTGROUPS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(MULTGROUPNAMEATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMPRIMARYMULTSTHISGROUP, void, ((I32, group), (I32P, count)), TV_SET(count, 0)) \
  X(PRIMARYMULTNAMEATINDEXTHISGROUP, void, ((I32, group), (I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(PRIMARYMULTSTATUS, void, ((TEXT, mult), (TEXT, mode), (U8P, status)), TV_SET(status, 0)) \
  X(STRHASNEWMULT, void, ((TEXT, exchange), (TEXT, mode), (I32, band), (U8P, isNew)), TV_SET(isNew, 0)) \
  X(UPDATEENTRYDATA, void, ((TEXT, exchange), (I32, unused1), (I32, unused2)), TV_NONE) \
  X(ISINCREMENTINGMULT, void, ((TEXT, mult), (U8P, yes)), TV_SET(yes, 1)) \
  X(HAVECALLINSTATIONSTATS, void, ((TEXT, call), (U8P, found)), TV_SET(found, 0)) \
  X(MARKMULTWORKED, void, ((TEXT, exchange), (TEXT, mode), (I32, band)), TV_NONE) \
  X(MARKMULTFROMCSV, void, ((TEXT, record)), TV_NONE) \
  X(MULTBANDNEEDSONMODE, void, ((TEXT, mult), (TEXT, mode), (U8P, needs)), TV_SET(needs, 0)) \
  X(LOGVIEWTORESTARTLINE, void, ((TEXT, logLine), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(LOGVIEWTOCABRILLOLINE, void, ((TEXT, logLine), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(SETRADIOLOGPARMS, void, ((I32, radio), (TEXT, mode), (I32, frequency)), TV_NONE) \
  X(SETCONTESTNAME, void, ((TEXT, name)), TV_NONE) \
  X(SETCONTESTDLLEVENTHANDLES, void, ((EVENT, bonusEvent), (EVENT, gotaEvent)), TV_NONE) \
  X(GETFDBONUSFILE, void, ((BUF261, buffer), (I32P, size)), { ::tovra::interfaces::PutText(buffer, ""); *size = 0; }) \
  X(GETFDGOTAFILE, void, ((BUF261, buffer), (I32P, size)), { ::tovra::interfaces::PutText(buffer, ""); *size = 0; }) \
  X(SETOPERATORCLASS, void, ((TEXT, operatorClass)), TV_NONE) \
  X(SETDUPETYPE, void, ((TEXT, dupeType)), TV_NONE) \
  X(SETOPERATORLOCATION, void, ((TEXT, where)), TV_NONE) \
  X(SETRECORDVERTEXLOADACTIVITY, void, ((U8, on)), TV_NONE) \
  X(SETALLOWSSEPARATESERIALNUMBERS, void, ((U8, allow)), TV_NONE) \
  X(SETPREFERSSEPARATESERIALNUMBERS, void, ((U8, prefer)), TV_NONE) \
  X(REQUESTBONUSUPDATE, void, ((NONE, none)), TV_NONE) \
  X(GETPREFERSSEPARATESERIALNUMBERS, void, ((U8P, prefer)), TV_NONE) \
  X(UPDATESENTCALL, void, ((TEXT, call)), TV_NONE) \
  X(SETQSOPOINTSDIVISOR, void, ((I32, divisor)), TV_NONE) \
  X(SETQSOPTSADDERS, void, ((I32, fixedToMobileCw), (I32, fixedToMobilePh), (I32, fixedToMobileRy), \
                            (I32, mobileToMobileCw), (I32, mobileToMobilePh), (I32, mobileToMobileRy), \
                            (I32, inStateCw), (I32, inStatePh), (I32, inStateRy), (I32, fixedToDxCw), \
                            (I32, fixedToDxPh), (I32, mobileToDxCw), (I32, mobileToDxPh)), TV_NONE) \
  X(UPDATEQSONUM, void, ((I32, number)), TV_NONE) \
  X(INITQSOIDNUMBER, void, ((NONE, none)), TV_NONE) \
  X(SETQSOIDNUMBER, void, ((I32, id)), TV_NONE) \
  X(SETCENTEREDFORMSINFO, void, ((U8, centered), (I32, left), (I32, right), (I32, top), (I32, bottom)), TV_NONE) \
  X(GETSENTCALL, void, ((BUF13, buffer)), TV_NONE) \
  X(UPDATESENTEXCHANGE, void, ((TEXT, exchange)), TV_NONE) \
  X(LOGQSO, void, ((TEXT, stamp), (TEXT, entry), (BUF200, logLine), (BUF200, csvLine), (BUF200, networkMessage), \
                   (U8, dupe), (U8P, ok), (LEN200, length), (U8, sendAndLog), (I32P, count), (I32, index)), \
    TV_SET2(ok, 0, count, 0)) \
  X(SETOPERATORPOSITION, void, ((TEXT, position)), TV_NONE) \
  X(SETOPERATORID, void, ((TEXT, id)), TV_NONE) \
  X(FREQLIMITSOFBAND, void, ((TEXT, band), (I32P, low), (I32P, high)), TV_NONE) \
  X(GETURL, void, ((TEXT, kind), (TEXT, mode), (BUF100, buffer), (LEN100, length)), TV_NONE) \
  X(GETCALLDATAFILENAME, void, ((BUF260, buffer)), TV_NONE) \
  X(GETDUPETYPE, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETMULTTYPE, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETMULTCOUNTONBANDMODE, void, ((I32, band), (TEXT, mode), (I32P, count)), TV_SET(count, 0)) \
  X(GETMULTCOUNTONMODE, void, ((TEXT, mode), (I32P, count)), TV_SET(count, 0)) \
  X(GETMULTCOUNT, void, ((I32P, count)), TV_SET(count, 0)) \
  X(GETTOTALSCORE, void, ((I32P, score)), TV_SET(score, 0)) \
  X(GETCWPOINTS, void, ((I32P, points)), TV_SET(points, 0)) \
  X(GETPHPOINTS, void, ((I32P, points)), TV_SET(points, 0)) \
  X(GETRYPOINTS, void, ((I32P, points)), TV_SET(points, 0)) \
  X(CLEARSCORE, void, ((NONE, none)), TV_NONE) \
  X(NUMSCOREADJUSTMENTS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(SCOREADJUSTMENTATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETNEXTSERIALNUMBER, void, ((U8, separate), (TEXT, text), (I32P, number)), TV_SET(number, 0)) \
  X(GETLASTLOGGEDSERIALNUMBER, void, ((I32P, number)), TV_NONE) \
  X(GETQSOCOUNTATCOUNTYABBREV, void, ((TEXT, county), (I32P, count)), TV_SET(count, 0)) \
  X(GETQSOCOUNTONBANDATCOUNTYABBREV, void, ((I32, band), (TEXT, county), (BUF20, buffer)), \
    { ::tovra::interfaces::PutCountyWithoutQsos(buffer, county); }) \
  X(GETSCOREDETAILSCSV, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETNEXTCTYCROSSING, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETCTYFULLNAMEFROMABBREV, void, ((TEXT, abbreviation), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETCTYABBREVNAMEFROMFULL, void, ((TEXT, fullName), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETDISTANCETONEXTCTY, void, ((TEXT, latitude), (TEXT, longitude), (BUF, buffer), (LEN, length), (I32P, status)), \
    { ::tovra::interfaces::PutText(buffer, length, "0.0"); *status = 0; }) \
  X(ADDWAYPOINTTOPATH, void, ((TEXT, waypoint), (U8P, noPath)), TV_NONE) \
  X(CLEARWAYPOINTS, void, ((NONE, none)), TV_NONE) \
  X(RESTARTCOUNTYDETECTION, void, ((NONE, none)), TV_NONE) \
  X(GETNUMWAYPOINTS, void, ((I32P, nextCount), (I32P, inRangeCount)), TV_NONE) \
  X(SETWPTRACKINGONPATH, void, ((I32, maxWaypoints), (F32, rangeMiles)), TV_NONE) \
  X(SETWPLOADREQUEST, void, ((TEXT, file), (U8, loadNow)), TV_NONE) \
  X(GETWAYPOINTATINDEX, void, ((I32, index), (U8, nextList), (BUF, buffer), (LEN, length)), TV_TEXT(buffer, length, "")) \
  X(GETDISTANCETOWAYPOINT, void, ((TEXT, waypoint), (F32, latitude), (F32, longitude), (F32P, miles), (I32P, status)), \
    TV_SET2(miles, 1000.0f, status, 1)) \
  X(GETNEARESTCTYLINE, void, ((TEXT, latitude), (TEXT, longitude), (BUF, lineBuffer), (BUF, milesBuffer), \
                              (LEN, lineLength), (LEN, milesLength)), TV_NONE) \
  X(GETMINUTESTONEXTCTY, void, ((TEXT, latitude), (TEXT, longitude), (F32, speed), (F32, heading), (BUF, buffer), (LEN, length)), \
    TV_TEXT(buffer, length, "0.0")) \
  X(GETCLOSINGSPEEDTONEXTCTY, void, ((TEXT, latitude), (TEXT, longitude), (F32, speed), (F32, heading), (F32P, closingSpeed)), \
    TV_SET(closingSpeed, 0.0f)) \
  X(GETCTYCROSSINGSFROMCTY, void, ((TEXT, county), (BUF, buffer), (LEN, length)), TV_TEXT(buffer, length, "")) \
  X(GETCTYCROSSINGSTOCTY, void, ((TEXT, county), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(SETNEXTCTYCROSSINGINDEX, void, ((TEXT, crossing)), TV_NONE) \
  X(UPDATESKEDSTATUSATCROSSING, void, ((TEXT, crossing), (TEXT, latitude), (TEXT, longitude), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(SHOWSKEDSTATUS, void, ((I32, ignored)), TV_NONE) \
  X(NEXTCTYLINEWASCROSSED, void, ((F32, speed), (F32, heading), (F32, latitude), (F32, longitude), (U8P, crossed)), TV_SET(crossed, 0)) \
  X(ADDQSOPOINTS, void, ((TEXT, entry), (TEXT, band), (TEXT, mode), (U8, dupe)), TV_NONE) \
  X(INITCATPOINTSFROMLOGVIEWFILE, void, ((TEXT, logFile)), TV_NONE) \
  X(SHOWABOUT, void, ((NONE, none)), TV_NONE) \
  X(SHOWCOUNTDOWN, void, ((NONE, none)), TV_NONE) \
  X(SHOWCOUNTYDETAILS, void, ((NONE, none)), TV_NONE) \
  X(GETDOCKMAPREQUEST, void, ((BUF260, buffer), (U8P, requested)), TV_NONE) \
  X(GETMAPSDIRECTORY, void, ((BUF260, buffer)), TV_NONE) \
  X(SETCROSSINGREFPOS, void, ((F32, latitude), (F32, longitude)), TV_NONE) \
  X(NUMBEROFCROSSINGS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(GETNUMMULTICOUNTYITEMS, void, ((I32P, count)), TV_SET(count, 0)) \
  X(GETMULTICOUNTYITEMATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETNUMCOUNTIESONROUTE, void, ((I32P, count)), TV_SET(count, 0)) \
  X(GETCOUNTYONROUTEATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETMULTICOUNTYEXCHANGETYPE, void, ((I32P, type)), TV_SET(type, 0)) \
  X(GETMULTICOUNTYLOCATION, void, ((BUF, label), (BUF, latitude), (BUF, longitude), \
                                   (LEN, labelLength), (LEN, latitudeLength), (LEN, longitudeLength)), \
    { ::tovra::interfaces::PutText(label, labelLength, ""); \
      ::tovra::interfaces::PutText(latitude, latitudeLength, "0.0"); \
      ::tovra::interfaces::PutText(longitude, longitudeLength, "0.0"); }) \
  X(SETMULTICOUNTYLOCATION, void, ((TEXT, label), (TEXT, latitude), (TEXT, longitude)), TV_NONE) \
  X(GETPREFERSMULTICOUNTYOPERATION, void, ((U8P, prefers)), TV_SET(prefers, 0)) \
  X(CROSSINGDISTTOREFATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(NUMCOUNTIESINVICINITY, void, ((F32, latitude), (F32, longitude), (I32P, count)), TV_SET(count, 0)) \
  X(CTYINVICINITYATINDEX, void, ((I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(POINTISINSTATE, void, ((F32, latitude), (F32, longitude), (U8P, inState)), TV_NONE) \
  X(SETPLANARPOLYGONTYPEISVARIABLE, void, ((U8, variable)), TV_NONE) \
  X(SETPLANARMODELTHRESHOLD, void, ((F32, miles)), TV_NONE) \
  X(PERFORMCOUNTYLINESEARCH, void, ((NONE, none)), TV_NONE)

/* Exports of contest modules that the host does not bind. */
#define TOVRA_CONTEST_MODULE_EXPORTS(X) \
  X(SETCONTESTMODE, void, ((TEXT, mode)), TV_NONE) \
  X(PARSELOGSTRTODUPEINFO, void, ((TEXT, logLine), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(CHANGEEXCHANGETYPE, void, ((TEXT, code)), TV_NONE) \
  X(ISFIRSTCOUNTYCHANGE, void, ((TEXT, county), (U8P, first)), TV_NONE) \
  X(WRITEMULTDATATOFILE, void, ((TEXT, path)), TV_NONE) \
  X(GETSTARTDAYASSTR, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(POINTISONPATHATMILE, void, ((F32, latitude), (F32, longitude), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETHASACROSSINGSKED, void, ((U8P, has)), TV_NONE) \
  X(ISNEWSPOT, void, ((TEXT, spotLine), (U8P, isNew)), TV_NONE) \
  X(NUMSPOTSONBAND, void, ((TEXT, band), (I32P, count)), TV_NONE) \
  X(SPOTDATAATINDEXTHISBAND, void, ((I32, index), (TEXT, band), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(ALLSPOTDATAATINDEXTHISBAND, void, ((I32, index), (TEXT, band), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(SETSPOTSORTINGMETHOD, void, ((I32, method)), TV_NONE) \
  X(SETSPOTFILTERPARMS, void, ((I32, maxAgeMinutes), (I32, upperKHz), (I32, lowerKHz), (TEXT, spottedContinent), \
                               (TEXT, spotterContinent), (TEXT, source)), TV_NONE)

/* The earlier contest-module interface. A module that exports neither SETQSOPTSADDERS nor SETSTATESELECTFILE
 * was built for it and exports these two under the same names in their earlier forms: LOGQSO builds one
 * line and takes no line count or index, PARSESTRTOCHECKATINDEX takes no trailing flag. */
#define TOVRA_CONTEST_EARLIER_EXPORTS(X) \
  X(LOGQSO, void, ((TEXT, stamp), (TEXT, entry), (BUF200, logLine), (BUF200, csvLine), (BUF200, networkMessage), \
                   (U8, dupe), (U8P, ok), (LEN200, length)), TV_SET(ok, 0)) \
  X(PARSESTRTOCHECKATINDEX, void, ((I32, check), (TEXT, text), (BUF, buffer), (LEN, length)), TV_TEXT(buffer, length, ""))

/* Whether an export has an earlier form: TOVRA_CONTEST_HAS_EARLIER_FORM(NAME) is 1 or 0. */
#define TOVRA_CONTEST_EARLIER_LOGQSO ~, 1
/* A marker and its row in TOVRA_CONTEST_EARLIER_EXPORTS belong together. With the row alone, a
   module built for the earlier interface would see two conflicting extern "C" declarations of one
   name; with the marker alone, the current form would be dropped and nothing declared in its
   place. The value is two macro arguments, a filler and the 1, and the comma between them is what
   the probe below detects. A further export with an earlier form also needs its own forwarding
   method in TContestBinding, because the host does not choose the form through these markers. */
#define TOVRA_CONTEST_EARLIER_PARSESTRTOCHECKATINDEX ~, 1
/* Yields its second argument and discards the rest. The arguments are separated before they are
   expanded, so a marker passed here directly would count as one argument despite the comma inside
   it; it has to arrive already expanded, through the probe. */
#define TOVRA_CONTEST_SECOND_(a, b, ...) b
/* Expands its argument first and then rescans the result, so the comma of a marker now separates
   arguments. A marker pushes its 1 into second place, ahead of the 0 supplied here; a name without
   a marker stays a single token and leaves the 0 second. The last ~ gives the variadic part of
   TOVRA_CONTEST_SECOND_ something to hold in that second case, since older C and C++ standards do
   not allow it to be left out. */
#define TOVRA_CONTEST_PROBE_(...) TOVRA_CONTEST_SECOND_(__VA_ARGS__, 0, ~)
/* For LOGQSO the pasted name is a marker, so the probe calls TOVRA_CONTEST_SECOND_(~, 1, 0, ~) and
   the result is 1. For NUMBANDS the pasted name is not a macro, the call is
   TOVRA_CONTEST_SECOND_(TOVRA_CONTEST_EARLIER_NUMBANDS, 0, ~) and the result is 0. The result must
   be a bare digit, because ContestExports.h pastes it onto TV_DECLARE_CURRENT_ to choose between
   the macro that declares the row and the one that expands to nothing. An export without an
   earlier form thus needs no entry here. */
#define TOVRA_CONTEST_HAS_EARLIER_FORM(NAME) TOVRA_CONTEST_PROBE_(TOVRA_CONTEST_EARLIER_##NAME)

/* Names the missing-exports list shows in a form of their own. */
#define TOVRA_CONTEST_LISTED_AS(Y) \
  Y(PARSESTRTOCHECKATINDEX, "STRTOCHECKATINDEX") \
  Y(PARSESTRTODUPECHECKCALL, "STRTODUPECHECKCALL")

/* The contest binding shows no message for a missing export. */
#define TOVRA_CONTEST_MISSING_MESSAGES(Y)

#endif
