#include "devices/brantor/panels/MoreK2.h"

#include "devices/brantor/Elecraftradio.h"

namespace brantor {

TfmMoreK2::TfmMoreK2(TElecraftRadio& radio, QWidget* owner) : TForm(owner), radio_(radio) {
    setObjectName("fmMoreK2");
    setWindowTitle("K2 More Controls");
    resize(343, 229);
}

TfmMoreK2::~TfmMoreK2() = default;

}  // namespace brantor
