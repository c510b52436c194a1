// The demo station's own values in the new-contest dialog, as an operator of the demo station K2OUT
// (DAVE in New York, section ENY, member 1234, zone 08, licensed in 95 and 24 as the demo messages
// send) gives them: every field the chosen contest's exchange needs that the test has not filled. For tests whose subject is not what the station sends and whose
// expectations are the demo messages' texts.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "client/contesthost/Newcontest.h"

inline void GiveDemoStationValues(TfmNewContest& d) {
  // The station's own number by what the contest calls it.
  const std::pair<const char*, const char*> numbers[] = {
      {"Member Number:", "1234"}, {"ITU Zone:", "08"}, {"Check:", "95"}, {"Year Licensed:", "24"}};
  const char* number = "";
  for (const auto& [caption, value] : numbers)
    if (d.lblStnNumber->text() == caption) number = value;
  const std::pair<QLineEdit*, const char*> edits[] = {
      {d.ebCallUsed, "K2OUT"}, {d.ebQTH, "NY"}, {d.ebName, "DAVE"}, {d.ebStnNumber, number}};
  for (const auto& [edit, value] : edits)
    if (edit->text().trimmed().isEmpty()) edit->setText(value);
  if (d.cbSection->currentIndex() < 0) d.cbSection->setCurrentIndex(d.cbSection->findText("ENY"));
}
