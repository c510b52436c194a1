// The demo station's own values in the new-contest dialog, as an operator of the demo station K2OUT
// (DAVE in New York, section ENY, member 1234) gives them: every field the chosen contest's exchange
// needs that the test has not filled. For tests whose subject is not what the station sends and whose
// expectations are the demo messages' texts.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "client/contesthost/Newcontest.h"

inline void GiveDemoStationValues(TfmNewContest& d) {
  const std::pair<QLineEdit*, const char*> edits[] = {
      {d.ebCallUsed, "K2OUT"}, {d.ebQTH, "NY"}, {d.ebName, "DAVE"}, {d.ebStnNumber, "1234"}};
  for (const auto& [edit, value] : edits)
    if (edit->text().trimmed().isEmpty()) edit->setText(value);
  if (d.cbSection->currentIndex() < 0) d.cbSection->setCurrentIndex(d.cbSection->findText("ENY"));
}
