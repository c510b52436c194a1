#include "devices/brantor/panels/SmallMoreK3.h"

#include "devices/brantor/Elecraftradio.h"

namespace brantor {

TfmSmallMoreK3::TfmSmallMoreK3(TElecraftRadio& radio, QWidget* owner) : TForm(owner), radio_(radio) {
    setObjectName("fmSmallMoreK3");
    setWindowTitle("Small K3 Control Subset");
    resize(367, 269);
}

TfmSmallMoreK3::~TfmSmallMoreK3() = default;

}  // namespace brantor
