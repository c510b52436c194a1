// The note that tells where a polygon sequence was saved: the folder and the files in route order.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

class TfmPolySeqSaved : public TForm {
public:
    explicit TfmPolySeqSaved(QWidget* parent = nullptr);

    QLineEdit* ebDirectory;
    QListWidget* lbPolyFiles;
    QPushButton* bnClose;
};

// Shows the note modally over the folder and its files.
void ShowPolygonSequenceSaved(const std::string& folder, const std::vector<std::string>& files);

}  // namespace vindle
