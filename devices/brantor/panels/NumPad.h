// The quick-memory keypad: ten keys laid out as a telephone keypad; a key shows only when its memory
// holds both frequencies, its hint tells the memory, and a press recalls it and closes the keypad.
#pragma once

#include <vector>

#include "platform/ui/Form.h"

class QLabel;

namespace brantor {

class TElecraftRadio;

class TfmNumPad : public TForm {
public:
    explicit TfmNumPad(QWidget* parent = nullptr);

    QLabel* imBackground;
    QWidget *pbNum01, *pbNum02, *pbNum03, *pbNum04, *pbNum05, *pbNum06, *pbNum07, *pbNum08, *pbNum09, *pbNum00;
    std::vector<QWidget*> Keys;  // position d holds key d

    TElecraftRadio* Radio = nullptr;

    void KeyPressed(int digit);

protected:
    void FormActivate() override;
};

}  // namespace brantor
