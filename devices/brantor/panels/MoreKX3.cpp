#include "devices/brantor/panels/MoreKX3.h"

#include "devices/brantor/Elecraftradio.h"

namespace brantor {

TfmMoreKX3::TfmMoreKX3(TElecraftRadio& radio, QWidget* owner) : TForm(owner), radio_(radio) {
    setObjectName("fmMoreKX3");
    setWindowTitle("KX3 Control Panel");
}

TfmMoreKX3::~TfmMoreKX3() = default;

}  // namespace brantor
