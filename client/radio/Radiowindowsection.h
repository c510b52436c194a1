// TRadioWindowSection: the main window's radio side: the radio strip, the band map view, the ports
// dialog and the server's spots.
#pragma once

#include <string>

class TfmTovraClientMain;
class TRadioStrip;

class TRadioWindowSection {
 public:
  // The radio side (client/radio): the core's radio and spot hooks, the listeners' work and the strip;
  // a side's frequency box and mode panel from its radio.
  void ConnectRadioSide();
  void ShowRadioValues(int side);
  void RefreshBandMapView();  // the chosen band's filtered spots as rows; a click tunes a radio
  void ShowPortsDialog();  // modal; the boxes of a radio it connected are refreshed after
  // The radio strip's panels, menus, pop-ups and the band map's controls (client/radio/Radiostrip.h).
  TRadioStrip* RadioStrip = nullptr;
  // The radio strip's steps that the keyboard commands ask for; nothing before the strip exists.
  void UpdateModeQsyPanels();
  void TrackLoggingBandInScore();
  void PopUpRadioMore(int side);
  // The server's spot records: a spot line for the spot pool, the spot status it reports.
  void AddServerSpot(const std::string& record);
  void ShowSpotStatus(bool enabled);
  bool BandMapRefreshOn = false;  // the band map's periodic refresh

 protected:
  TRadioWindowSection() = default;  // only the window is made of it
  ~TRadioWindowSection() = default;

 private:
  TfmTovraClientMain& Window();  // *this as the window
  const TfmTovraClientMain& Window() const;
};
