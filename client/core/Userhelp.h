// User-supplied help: documents, pictures, text files and web pages that the operator attaches to a
// contest under short labels. The user-help file keeps "contest,label,source" lines of every contest;
// TfmUserHelp edits the current contest's rows and TfmImageView shows a picture or a text file.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTreeWidget;

struct TUserHelpRow {
  std::string Label, Source;
};

// The rows of the contest: the lines whose first field is exactly the contest name.
std::vector<TUserHelpRow> UserHelpRowsOfContest(const TStringList& fileLines, const std::string& contest);
// The user-help file after the contest's rows changed: every other contest's line unchanged and in
// order, then one "contest,label,source" line per row (each at most 390 characters).
TStringList RewriteUserHelpLines(const TStringList& fileLines, const std::string& contest,
                                 const std::vector<TUserHelpRow>& rows);
// The core's entries of the rows: "label,source".
TStringList UserHelpEntriesOf(const std::vector<TUserHelpRow>& rows);
// The exported list: "USER-HELP=label,source" per row, and its reading back.
TStringList UserHelpListLines(const std::vector<TUserHelpRow>& rows);
std::vector<TUserHelpRow> ReadUserHelpListLines(const TStringList& lines);
// "Not applicable" for a web address, else the file's last-write time "mmm dd yyyy hh:nn:ss".
std::string UserHelpModifiedText(const std::string& source);
// The source of the entry whose label is exactly the caption (the last one when several are);
// false when there is none.
bool FindUserHelpSource(const TStringList& entries, const std::string& caption, std::string& source);

enum class TUserHelpView { Picture, Text, Shell };
// ".bmp" anywhere in the source shows a picture, else ".txt" a text file; anything else is opened.
TUserHelpView UserHelpViewOf(const std::string& source);

class TfmUserHelp : public TForm {
  Q_OBJECT

 public:
  explicit TfmUserHelp(QWidget* owner = nullptr);

  // Set by the opener before the showing.
  std::string HomeFolder;
  std::string UserHelpFile;
  std::string ContestName;
  // The user-help file's lines while open; after Apply the current contest's entries ("label,source").
  TStringList FileLines;
  bool Applied = false;

  QLineEdit *ebLabel = nullptr, *ebSourceFile = nullptr;
  QPushButton *bnBrowse = nullptr, *bnPreview = nullptr, *bbAdd = nullptr;
  QTreeWidget* lvUserHelp = nullptr;
  QPushButton *bnLoadFromFile = nullptr, *bnClear = nullptr, *bnApply = nullptr, *bnCancel = nullptr;
  QPushButton* bnSaveToFile = nullptr;

  std::vector<TUserHelpRow> Rows() const;
  void AddRow(const TUserHelpRow& row);

  void bbAddClick();
  void bnBrowseClick();
  void bnPreviewClick();
  void bnClearClick();
  void DeleteSelectedRow();  // the Delete key in the list
  void bnSaveToFileClick();
  void bnLoadFromFileClick();
  void bnApplyClick();
  void bnCancelClick();

 protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfmImageView : public TForm {
  Q_OBJECT

 public:
  explicit TfmImageView(QWidget* owner = nullptr);

  // Loads a picture (false when it can not be read) or a text file, and sizes the window for it.
  bool ShowPicture(const std::string& file);
  bool ShowText(const std::string& file);

  bool Docked = false;
  QScrollArea* sbImage = nullptr;
  QLabel* imImage = nullptr;
  QPlainTextEdit* moUserHelp = nullptr;
  QPushButton *bnDock = nullptr, *bnClose = nullptr;

  void bnDockClick();
  void bnCloseClick();

 protected:
  void FormActivate() override;

 private:
  void PlaceButtons();
};
