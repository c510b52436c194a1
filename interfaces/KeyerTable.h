/* The keyer driver interface: the 28 exports the host looks up, in its order. Keyer drivers come
 * from outside; the exports the host never calls keep the forms fixed here so that a driver and a
 * test double agree on them. The keyer number is 1 for the left and 2 for the right keyer.
 * Row form and parameter kinds: interfaces/InterfaceMacros.h. */
#ifndef TOVRA_INTERFACES_KEYERTABLE_H
#define TOVRA_INTERFACES_KEYERTABLE_H

#include "interfaces/InterfaceMacros.h"

#define TOVRA_KEYER_EXPORTS(X) \
  X(VERSIONNO, void, ((I16P, major), (I16P, minor)), TV_NONE) \
  X(WEBSITEURL, void, ((BUF, buffer), (LEN, length)), TV_NONE) \
  X(PICFILE, void, ((I32, keyer), (BUF260, buffer)), TV_NONE) \
  X(MANUALFILE, void, ((I32, keyer), (BUF260, buffer)), TV_NONE) \
  X(PORTINFO, void, ((I32, keyer), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(CONNECTKEYER, void, ((I32, keyer), (TEXT, settings), (EVENT, event), (TEXT, port)), TV_NONE) \
  X(DISCONNECTKEYER, void, ((I32, keyer)), TV_NONE) \
  X(CHANGESPEED, void, ((I32, keyer), (I32, speed)), TV_NONE) \
  X(GETSPEED, void, ((I32, keyer), (I32P, speed)), TV_SET(speed, 0)) \
  X(NUMSPEEDS, void, ((I32, keyer), (I32P, count)), TV_NONE) \
  X(SPEEDATINDEX, void, ((I32, keyer), (I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(CHANGEWEIGHT, void, ((I32, keyer), (I32, weight)), TV_NONE) \
  X(NUMWEIGHTS, void, ((I32, keyer), (I32P, count)), TV_NONE) \
  X(WEIGHTATINDEX, void, ((I32, keyer), (I32, index), (BUF, buffer), (LEN, length)), TV_NONE) \
  X(SHOWABOUT, void, ((NONE, none)), TV_NONE) \
  X(SHOWMORECONTROLS, void, ((I32, keyer)), TV_NONE) \
  X(SENDMSG, void, ((I32, keyer), (TEXT, text)), TV_NONE) \
  X(APPENDCHARTOBUFFER, void, ((I32, keyer), (CH, character)), TV_NONE) \
  X(SENDAUTOREPEATMSG, void, ((I32, keyer), (TEXT, leadText), (TEXT, repeatText), (I32, delayMs)), TV_NONE) \
  X(STOPAUTOREPEATMSG, void, ((I32, keyer)), TV_NONE) \
  X(STOPMSG, void, ((I32, keyer)), TV_NONE) \
  X(SETKEYERDIRECTORY, void, ((TEXT, directory)), TV_NONE) \
  X(SUPPORTSTUNE, void, ((U8P, supported)), TV_SET(supported, 0)) \
  X(SUPPORTSAUTOREPEATMSG, void, ((U8P, supported)), TV_NONE) \
  X(SUPPORTSAPPENDCHAR, void, ((U8P, supported)), TV_SET(supported, 0)) \
  X(PORTCONNECTSTOKEYER, void, ((U8P, connected)), TV_NONE) \
  X(ISSUETUNE, void, ((I32, keyer)), TV_NONE) \
  X(SETTUNESECS, void, ((I32, seconds)), TV_NONE)

#define TOVRA_KEYER_MODULE_EXPORTS(X)

#define TOVRA_KEYER_LISTED_AS(Y)

#define TOVRA_KEYER_MISSING_MESSAGES(Y) \
  Y(CONNECTKEYER, "Library function pConnectKeyer not found") \
  Y(CHANGESPEED, "Library function pChangeSpeed not found") \
  Y(GETSPEED, "Library function pGetSpeed not found") \
  Y(SHOWMORECONTROLS, "More controls function is not available") \
  Y(SENDMSG, "Library function pSendMsg not found") \
  Y(APPENDCHARTOBUFFER, "Library function pAppendChar not found") \
  Y(STOPAUTOREPEATMSG, "Library function pStopAutoRepeatMsg not found") \
  Y(STOPMSG, "Library function pStopMsg not found") \
  Y(ISSUETUNE, "Library function pIssueTune not found") \
  Y(SETTUNESECS, "Library function pSetTuneSecs not found")

#endif
