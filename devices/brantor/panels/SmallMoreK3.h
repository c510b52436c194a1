// The compact K3 panel: a subset of a K3's front panel around one shared slider.
#pragma once

#include "platform/ui/Form.h"

namespace brantor {

class TElecraftRadio;

class TfmSmallMoreK3 : public TForm {
public:
    explicit TfmSmallMoreK3(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmSmallMoreK3() override;

    TElecraftRadio& Radio() const { return radio_; }

private:
    TElecraftRadio& radio_;
};

}  // namespace brantor
