// The KX3 panel: the KX3's front-panel switches, two VFO boxes and a slider set.
#pragma once

#include "platform/ui/Form.h"

namespace brantor {

class TElecraftRadio;

class TfmMoreKX3 : public TForm {
public:
    explicit TfmMoreKX3(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmMoreKX3() override;

    TElecraftRadio& Radio() const { return radio_; }

private:
    TElecraftRadio& radio_;
};

}  // namespace brantor
