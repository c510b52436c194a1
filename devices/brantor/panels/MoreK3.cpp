#include "devices/brantor/panels/MoreK3.h"

#include "devices/brantor/Elecraftradio.h"

namespace brantor {

TfmMoreK3::TfmMoreK3(TElecraftRadio& radio, QWidget* owner) : TForm(owner), radio_(radio) {
    setObjectName("fmMoreK3");
    setWindowTitle("K3 Control Panel");
    resize(917, 438);
}

TfmMoreK3::~TfmMoreK3() = default;

}  // namespace brantor
