// The file table of TovraClient: every folder and file the core builds at start-up or takes from the
// configuration file and the opened contest.
#pragma once

#include <array>
#include <string>

// Every directory and file the program uses. Directories carry no trailing separator.
struct TFileTable {
    std::string HomeDir, CallDataDir, ContestDefnsDir, DevicesDir, DocumentsDir, ImagesDir, DupestoreDir, MapsDir;

    std::string IniFile, HelpFile, ContestListFile, MaracPolygonDir, MaracMultFile;
    std::string ActivityFile, DebugFile, RestartFile, KeyerRestartFile, RadioRestartFile, GPSRestartFile;
    std::string NetworkRestartFile, GPSOnClosureFile, RateRestartFile, SpotRestartFile;
    std::string RevisionLog, LogViewFile, LogErrorsFile, LocalActivityLog, MergedServerLog, ClientCabrilloFile;
    std::string MissedServerMsgLog, MsgForSvrReconLog, ReconMsgFromSvrLog, GreetingsSentFile;
    std::string TempWaypointFile, TempKeyAssignFile, CabrilloInfoFile, UserHelpFile;
    std::string UserManualFile, UserNotesMobileOpsFile, CountyOutlineNotes, GridChaseOverview, GridChaseStateQP;
    std::string GridChaseCrossCty, GridChasePlanningNotes, ExampleGridChaseTrips, DrivePathNotes, RoutePostingNotes;
    std::string MultiQPNotes, ConfigDecisionsDoc, TroubleNotesFile, QuickRefNoGPSFile, QuickRefWithGPSFile;
    std::string HardwareNeedsFile, RouteInfoGPSOptionsFile, ExploringTovraFile, NetworkSetupFile, DevicesFile;
    std::string OperatorNotesFile, LocalNotesFile, NewMultWaveFile, SoapBoxFile, SummaryDataFile;
    std::string CmdMsgFile, KeyAssignFile, CommandFile, CmdMsgRestartFile, ArrlSecFile, SecToStateFile;
    std::string ClubFile, ClubFile2, StateSelectionFile, GPSSimulatorProgram, GPSSimulatorDir, GPSLogDir;
    std::string VoiceKeyerModule, MissingMultsFile;

    // Filled by the configuration file alone.
    std::string CabrilloDefFile, DupingDll, FreqAllocationFile, PhoneticsFile, KeyEmulationFile;
    std::string MessageTemplateFile, NewMessageFile, MessageTaskDefnFile, MessageAssignsFile, ArrlSecForCabrillo;
    std::string CrossCountryStatesFile, StateLatLonRangesFile, StateFullToAbbrevFile;
    std::string TutorialFile, TutorialSmallFile, CrossingTutorialFile;
    std::string GmapCrossingsDoc, GmapActivityDoc, GmapRouteDoc, MsgDefnsHelpFile, SimilarCallsFile, VspSetupFile;
    std::string ContestCalendarUrl, StateQPCalendarUrl, CountyHunterUrl, PropagationConditionsUrl, CabrilloUrl;
    std::string CheckRevisionsUrl, TovraUrl, Post3830Url;

    // Filled when a contest is chosen or opened.
    std::string ContestDefinitionFile, SwitchDataFile;
    std::array<std::string, 6> DefaultMessageFiles;
};
