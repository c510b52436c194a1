// The QSO audio recorder's set-up dialog TfmAudioRecorder with its test recorder TRecorder, which
// records from the sound card into a WAV file through the platform's sound layer.
#pragma once

#include <memory>

#include <string>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class TFolderPicker;

// One test recording at a time. The recording device is closed (the recording stopped) when the
// recorder goes away.
class TRecorder {
 public:
  TRecorder();
  ~TRecorder();
  TRecorder(const TRecorder&) = delete;
  TRecorder& operator=(const TRecorder&) = delete;

  bool Open();   // a new, unnamed recording; false when none could be prepared
  int Record();  // 0 when the recording runs; on an error the device is closed
  bool Stop();   // true when the recording was written; on an error the device is closed
  void Close();  // stops a running recording and forgets it
  bool HasNoDevice() const { return !hasDevice_; }
  bool IsOpen() const { return open_; }
  int CheckBeforeRecording();  // 1 with the "No recording device detected" warning, else 0
  int StartRecording();        // 0, 3 (recording failed) or 4 (open failed), with its message
  // The file of the last recording that was stopped cleanly ("" before one).
  const std::string& RecordedFile() const { return recordedFile_; }

 private:
  void Discard();
  bool hasDevice_ = false;
  bool open_ = false;
  bool recording_ = false;
  std::string recordedFile_;
};

class TfmAudioRecorder : public TForm {
  Q_OBJECT

 public:
  explicit TfmAudioRecorder(QWidget* owner = nullptr);
  ~TfmAudioRecorder() override;

  QComboBox *cbStartRec = nullptr, *cbTermRec = nullptr, *cbFileName = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  QTreeView* DirectoryListBox1 = nullptr;
  QPushButton *bnStart = nullptr, *bnStop = nullptr, *bnPlayback = nullptr, *bnSave = nullptr;
  QLabel* pnRecStatus = nullptr;
  QPushButton *bnApply = nullptr, *bnCancel = nullptr;
  TRecorder* Recorder = nullptr;
  bool Applied = false;

  void bnStartClick();
  void bnStopClick();
  void bnPlaybackClick();
  void bnSaveClick();
  std::string DestinationFolder() const;

  void reject() override;

 protected:
  void FormActivate() override { Applied = false; }

 private:
  void EndTest();
  std::unique_ptr<TFolderPicker> folderPicker_;
};
