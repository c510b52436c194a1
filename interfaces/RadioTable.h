/* The radio driver interface: the 73 exports the host looks up, in its order, with the neutral
 * answers and messages of its wrappers, then the further exports of the drivers.
 * The side (radio number) is 1 for the left and 2 for the right radio.
 * Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_RADIOTABLE_H
#define TOVRA_INTERFACES_RADIOTABLE_H

#include "interfaces/InterfaceMacros.h"

/* Rows carry no separators, so X must supply its own punctuation. With TV_DECLARE_EXPORT the
   GETFREQUENCY row counts two pairs, goes through TV_MAP_2 and becomes void GETFREQUENCY(int32_t
   side, int32_t* frequency); with the catalog's macro it is just the quoted name and a comma.
   TV_SET answers write through the caller's pointer: GETNUMMODES gives 0, so a loop over mode
   indexes does not run, and GETSECSINCELASTRESPONSE gives -1, which no elapsed time can equal.
   TV_NONE leaves outputs as they were, so the caller of GETMODENAMEATINDEX must preset its buffer.
   A // comment between rows would swallow all later rows, because the backslashes join them into
   one line. */
#define TOVRA_RADIO_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(WEBSITEURL, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(PICFILE, void, ((I32, side), (BUF260, buffer)), TV_NONE) \
  X(MANUALFILE, void, ((I32, side), (BUF260, buffer)), TV_NONE) \
  X(PORTINFO, void, ((I32, side), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(STOREVFOMEMORY, void, ((I32, side), (TEXT, memory)), TV_NONE) \
  X(GETNUMVFOMEMORIES, void, ((I32, side), (I32P, count)), TV_SET(count, 0)) \
  X(GETVFOMEMORYATINDEX, void, ((I32, side), (I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(CONNECTRADIO, void, ((I32, side), (TEXT, settings), (EVENT, event), (TEXT, port)), TV_NONE) \
  X(DISCONNECTRADIO, void, ((I32, side)), TV_NONE) \
  X(CHANGEFREQUENCY, void, ((I32, side), (I32, frequency)), TV_NONE) \
  X(CHANGEPADDLESPEED, void, ((I32, side), (I32, speed)), TV_NONE) \
  X(INCREMENTPADDLESPEED, void, ((I32, side), (I32, step)), TV_NONE) \
  X(SENDMORSEMESSAGE, void, ((I32, side), (TEXT, text)), TV_NONE) \
  X(SENDVOICEMESSAGE, void, ((I32, side), (TEXT, message)), TV_NONE) \
  X(SENDAUTOREPEATMESSAGE, void, ((I32, side), (TEXT, firstText), (TEXT, repeatText), (I32, delayMs)), TV_NONE) \
  X(STOPAUTOREPEATMESSAGE, void, ((I32, side)), TV_NONE) \
  X(SETAUTOREPEATDELAYTIME, void, ((I32, side), (TEXT, delayMs)), TV_NONE) \
  X(SETAUTOREPEATSTATUS, void, ((I32, side), (U8, on)), TV_NONE) \
  X(GETFREQUENCY, void, ((I32, side), (I32P, frequency)), TV_SET(frequency, 0)) \
  X(READFREQUENCY, void, ((I32, side)), TV_NONE) \
  X(GETRITFREQ, void, ((I32, side), (I32P, offset)), TV_SET(offset, 0)) \
  X(GETXITFREQ, void, ((I32, side), (I32P, offset)), TV_SET(offset, 0)) \
  X(GETRITISON, void, ((I32, side), (U8P, on)), TV_SET(on, 0)) \
  X(GETXITISON, void, ((I32, side), (U8P, on)), TV_SET(on, 0)) \
  X(CLEARRITFREQ, void, ((I32, side)), TV_NONE) \
  X(MOVERITFREQUP, void, ((I32, side)), TV_NONE) \
  X(MOVERITFREQDOWN, void, ((I32, side)), TV_NONE) \
  X(SETRITSTATUS, void, ((I32, side), (U8, on)), TV_NONE) \
  X(READRITSTATUS, void, ((I32, side)), TV_NONE) \
  X(SETXITSTATUS, void, ((I32, side), (U8, on)), TV_NONE) \
  X(READXITSTATUS, void, ((I32, side)), TV_NONE) \
  X(MOVERFGAINUP, void, ((I32, side)), TV_NONE) \
  X(MOVERFGAINDOWN, void, ((I32, side)), TV_NONE) \
  X(TOGGLESWRTUNE, void, ((I32, side)), TV_NONE) \
  X(TOGGLEXMITRCV, void, ((I32, side)), TV_NONE) \
  X(CHANGEAFGAIN, void, ((I32, side), (U8, up)), TV_NONE) \
  X(SETBAUDRATE, void, ((I32, side), (TEXT, baud)), TV_NONE) \
  X(CHANGEMODE, void, ((I32, side), (I32, modeIndex)), TV_NONE) \
  X(READMODE, void, ((I32, side)), TV_NONE) \
  X(GETMODE, void, ((I32, side), (I32P, modeIndex)), TV_SET(modeIndex, 0)) \
  X(GETNUMMODES, void, ((I32, side), (I32P, count)), TV_SET(count, 0)) \
  X(GETMODENAMEATINDEX, void, ((I32, side), (I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETKEYERSPEED, void, ((I32, side), (I32P, speed)), TV_SET(speed, 0)) \
  X(SHOWABOUT, void, ((NONE, none)), TV_NONE) \
  X(SHOWMORECONTROLS, void, ((I32, side)), TV_NONE) \
  X(SHOWSMALLMORECONTROLS, void, ((I32, side)), TV_NONE) \
  X(STARTSWRCHECK, void, ((I32, side)), TV_NONE) \
  X(STOPSWRCHECK, void, ((I32, side), (BUF, buffer), (LEN, length)), TV_TEXT(buffer, length, "")) \
  X(SUPPORTSMORECONTROLS, void, ((I32, side), (U8P, supported)), TV_SET(supported, 0)) \
  X(SUPPORTSSMALLMORECONTROLS, void, ((U8P, supported)), TV_SET(supported, 0)) \
  X(SETENDTIMES, void, ((TEXT, firstEnd), (TEXT, secondEnd)), TV_NONE) \
  X(SETSTARTTIME, void, ((TEXT, start)), TV_NONE) \
  X(RADIOISPAGING, void, ((I32, side), (U8P, paging)), TV_SET(paging, 0)) \
  X(SETRADIOFOCUSTOPAGING, void, ((I32, side)), TV_NONE) \
  X(PORTCONNECTSTORADIO, void, ((U8P, connected)), TV_SET(connected, 0)) \
  X(SUPPORTSRIT, void, ((U8P, supported)), TV_SET(supported, 0)) \
  X(SUPPORTSSWR, void, ((U8P, supported)), TV_SET(supported, 0)) \
  X(SUPPORTSXIT, void, ((U8P, supported)), TV_SET(supported, 0)) \
  X(SUPPORTSVOICEKEYER, void, ((I32, side), (U8P, supported)), TV_SET(supported, 0)) \
  X(SETRADIODIRECTORY, void, ((TEXT, directory)), TV_NONE) \
  X(SETCURRENTCOUNTY, void, ((TEXT, countyCode), (TEXT, countyName), (TEXT, countyText)), TV_NONE) \
  X(UPDATEBANDLIMITS, void, ((TEXT, path)), TV_NONE) \
  X(GETSECSINCELASTRESPONSE, void, ((I32, side), (I32P, seconds)), TV_SET(seconds, -1)) \
  X(SETCENTEREDFORMSINFO, void, ((U8, centered), (I32, left), (I32, right), (I32, top), (I32, bottom)), TV_NONE) \
  X(HIDEKEYBOARD, void, ((I32, side)), TV_NONE) \
  X(HIDELOGGRID, void, ((I32, side)), TV_NONE) \
  X(HIDEMSGBUTTONS, void, ((I32, side)), TV_NONE) \
  X(SHOWTITLEBARS, void, ((I32, side)), TV_NONE) \
  X(HIDETITLEBARS, void, ((I32, side)), TV_NONE) \
  X(SHOWSMALLPANEL, void, ((I32, side)), TV_NONE) \
  X(SHOWPIGKNOBCONFIG, void, ((I32, side)), TV_NONE) \
  X(SHOWANTCONTROLLERCONFIG, void, ((I32, side)), TV_NONE)

/* Exports of the drivers that the host does not bind. */
#define TOVRA_RADIO_MODULE_EXPORTS(X) \
  X(CHANGESUBFREQUENCY, void, ((I32, side), (I32, frequency)), TV_NONE) \
  X(GETSUBFREQUENCY, void, ((I32, side), (I32P, frequency)), TV_NONE) \
  X(UPDATEMORECONTROLS, void, ((I32, side)), TV_NONE) \
  X(GETBAUDRATE, void, ((I32, side), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(GETOUTPUTPOWER, void, ((I32, side), (I32P, power)), TV_NONE) \
  X(TURNOFFRADIO, void, ((I32, side)), TV_NONE) \
  X(TURNONSWRTUNING, void, ((I32, side)), TV_NONE) \
  X(TURNOFFSWRTUNING, void, ((I32, side)), TV_NONE) \
  X(SHOWRADIOTIMEOUTINDICATOR, void, ((I32, side)), TV_NONE) \
  X(HIDERADIOTIMEOUTINDICATOR, void, ((I32, side)), TV_NONE) \
  X(HIDESMALLPANEL, void, ((I32, side)), TV_NONE) \
  X(HIDECONFIGPANEL, void, ((I32, side)), TV_NONE) \
  X(HIDECLOSEPANEL, void, ((I32, side)), TV_NONE) \
  X(REMOVEMOREFORMCAPTION, void, ((I32, side)), TV_NONE) \
  X(DISABLEMOREFORMESCAPEKEY, void, ((I32, side)), TV_NONE) \
  X(SHOWKEYBOARD, void, ((I32, side)), TV_NONE) \
  X(SHOWLOGGRID, void, ((I32, side)), TV_NONE) \
  X(SHOWMSGBUTTONS, void, ((I32, side)), TV_NONE) \
  X(INITTITLEBARFLAG, void, ((U8, flag)), TV_NONE) \
  X(FOCUSVFOKNOB, void, ((I32, side), (CH, letter)), TV_NONE) \
  X(SHOWCONFIG, void, ((NONE, none)), TV_NONE) \
  X(ADDMACROS, void, ((NONE, none)), TV_NONE) \
  X(RUNMACRO, void, ((I32, side), (TEXT, macroName)), TV_NONE) \
  X(GETNUMMACROS, void, ((I32, side), (I32P, count)), TV_NONE) \
  X(GETMACRONAMEATINDEX, void, ((I32, side), (I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(REMOVEMACROS, void, ((NONE, none)), TV_NONE) \
  X(MODIFYMACROS, void, ((NONE, none)), TV_NONE) \
  X(RUNSPLITMACRO, void, ((I32, side)), TV_NONE) \
  X(SETMSGATINDEX, void, ((I32, side), (I32, index), (TEXT, text)), TV_NONE) \
  X(SENDMSGATINDEX, void, ((I32, side), (I32, index)), TV_NONE) \
  X(GETMSGID, void, ((I32, side), (I32P, id)), TV_NONE) \
  X(SETMSGEVENTHANDLES, void, ((I32, side), (EVENT, startEvent), (EVENT, endEvent)), TV_NONE) \
  X(STOPVOICEMESSAGE, void, ((I32, side)), TV_NONE) \
  X(SETLOGFILE, void, ((I32, side), (TEXT, path), (U8, isAdif)), TV_NONE) \
  X(SETDEFAULTLOGFILE, void, ((I32, side), (TEXT, path)), TV_NONE) \
  X(SETWANTSLOG, void, ((I32, side), (U8, wants)), TV_NONE) \
  X(SETLOGREQUESTEVENTHANDLE, void, ((I32, side), (EVENT, event)), TV_NONE) \
  X(SETNAMESHISTORYFILE, void, ((I32, side), (TEXT, path)), TV_NONE) \
  X(SETSHOWMEMBERS, void, ((I32, side), (U8, showFocMembers), (U8, showCwopMembers)), TV_NONE)

/* Expands to nothing whatever Y is. It still has to be defined: the preprocessor leaves the use of
   an undefined function-like macro in the code as plain text, which would then fail to compile.
   The keyer and spot tables define the same four suffixes after their own prefix, and the binding
   is given only the prefix TOVRA_RADIO, so keep the suffix spelled alike in every family. */
#define TOVRA_RADIO_LISTED_AS(Y)

/* Pairs an export with a message text; each name here is also a row of TOVRA_RADIO_EXPORTS, and
   they stand in the same relative order. The list is partial: GETFREQUENCY, GETMODE and
   SUPPORTSSWR, for example, have a neutral answer but no message. Message and neutral answer are
   set independently: GETRITFREQ has a text here and TV_SET(offset, 0) in its row, while
   CONNECTRADIO has a text and TV_NONE. Y receives the export name as a bare token, so renaming a
   row means renaming it here too. The texts spell functions differently from the exports, as
   pConnectRadio for CONNECTRADIO, so match by the first argument and never by the text. */
#define TOVRA_RADIO_MISSING_MESSAGES(Y) \
  Y(STOREVFOMEMORY, "Function StoreVFOMemory not found in DLL") \
  Y(CONNECTRADIO, "Library function pConnectRadio not found") \
  Y(CHANGEFREQUENCY, "Library function pChangeFrequency not found") \
  Y(SENDMORSEMESSAGE, "This radio does not support SendMessage") \
  Y(SENDVOICEMESSAGE, "This radio does not support Voice Message") \
  Y(READFREQUENCY, "Library function pReadFrequency not found") \
  Y(GETRITFREQ, "Library function pGetRitFreq not found") \
  Y(GETXITFREQ, "Library function pGetXitFreq not found") \
  Y(GETRITISON, "Library function pGetRitIsOn not found") \
  Y(GETXITISON, "Library function pGetXitIsOn not found") \
  Y(SETBAUDRATE, "Library function pSetBaudRate not found") \
  Y(CHANGEMODE, "Library function pChangeMode not found") \
  Y(READMODE, "Library function pReadMode not found") \
  Y(SHOWMORECONTROLS, "More controls function is not available") \
  Y(SUPPORTSMORECONTROLS, "RadioSupportsMore function is not available") \
  Y(PORTCONNECTSTORADIO, "PortConnectsToRadio function is not available") \
  Y(SUPPORTSRIT, "RadioSupportsRit function is not available") \
  Y(SUPPORTSXIT, "RadioSupportsXit function is not available") \
  Y(SUPPORTSVOICEKEYER, "RadioSupportsVoiceKeyer function is not available") \
  Y(GETSECSINCELASTRESPONSE, "Library function pGetSecsinceLastResponse not found")

#endif
