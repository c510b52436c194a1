// TfmViewCtyLog ("Viewing County Log File"): one county log shown as plain text, unwrapped.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

#include "platform/ui/Form.h"

namespace vindle {

class TfmViewCtyLog : public TForm {
public:
    explicit TfmViewCtyLog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* ebFileName;
    QLabel* Label2;
    QPlainTextEdit* moCtyLog;

    // Puts the path in the file box and the file's lines in the panel; false when it cannot be read.
    bool LoadFile(const std::string& path);
};

// Shows the county log modally.
void ShowCountyLogFile(const std::string& path);

}  // namespace vindle
