// The K2 panel: both VFOs, the K2's keys and one shared slider.
#pragma once

#include "platform/ui/Form.h"

namespace brantor {

class TElecraftRadio;

class TfmMoreK2 : public TForm {
public:
    explicit TfmMoreK2(TElecraftRadio& radio, QWidget* owner = nullptr);
    ~TfmMoreK2() override;

    TElecraftRadio& Radio() const { return radio_; }

private:
    TElecraftRadio& radio_;
};

}  // namespace brantor
