// The full K3 panel: the radio's front panel on the operator's screen.
#pragma once

#include "platform/ui/Form.h"

namespace brantor {

class TElecraftRadio;

class TfmMoreK3 : public TForm {
public:
    explicit TfmMoreK3(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmMoreK3() override;

    TElecraftRadio& Radio() const { return radio_; }

private:
    TElecraftRadio& radio_;
};

}  // namespace brantor
