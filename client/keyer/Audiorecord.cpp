// The QSO audio recorder's set-up dialog and its test recorder.
#include "client/keyer/Audiorecord.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

#include "client/core/Shelldialogs.h"
#include "client/keyer/Dialogparts.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/sys/Sound.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

// ---- TRecorder

TRecorder::TRecorder() : hasDevice_(HasSoundDevice()) {}

TRecorder::~TRecorder() {
  // Close has to deal with a recording that still runs, and Discard with one that was stopped;
  // together they leave no temporary test file behind.
  Close();
  Discard();
}

// A test recording is kept only until the next one or the recorder's end (Save copies it).
void TRecorder::Discard() {
  if (!recordedFile_.empty()) std::remove(recordedFile_.c_str());
  recordedFile_.clear();
}

// Opening drops whatever came before, the last finished recording included, so RecordedFile is ""
// afterwards. Success depends on the device check made once in the constructor: a sound card that
// appears later is seen only by a new TRecorder.
bool TRecorder::Open() {
  Close();
  Discard();
  open_ = hasDevice_;
  return open_;
}

// Returns 1 when Open has not succeeded and 2 when the sound layer could not start, which also
// closes the device.
int TRecorder::Record() {
  if (!open_) return 1;
  // The platform records into a new temporary file: the recording has no name until it is saved.
  if (!StartWavRecording("")) {
    Close();
    return 2;
  }
  recording_ = true;
  return 0;
}

bool TRecorder::Stop() {
  // The path is taken before the stop, so it does not depend on what the sound layer reports
  // afterwards.
  const std::string file = WavRecordingPath();
  if (!recording_ || !StopWavRecording()) {
    Close();
    return false;
  }
  recording_ = false;
  // From here the file belongs to recordedFile_: Close no longer removes it because recording_ is
  // off, and Discard does so later. The device still counts as open.
  recordedFile_ = file;
  return true;
}

// Calling this twice does no harm, since only a running recording is stopped and removed. A
// recording that Stop has finished stays available.
void TRecorder::Close() {
  if (recording_) {
    // A recording given up before it was stopped has no name: its temporary file goes with it.
    const std::string file = WavRecordingPath();
    StopWavRecording();
    if (!file.empty()) std::remove(file.c_str());
  }
  recording_ = false;
  open_ = false;
}

int TRecorder::CheckBeforeRecording() {
  if (!HasNoDevice()) return 0;
  MessageDlg("No recording device detected", "Error creating test recorder", mbOK, mrOk, mtWarning);
  return 1;
}

int TRecorder::StartRecording() {
  if (IsOpen()) Close();
  // Open has already discarded the previous test, so a start that fails after this point leaves no
  // recording to play or save.
  Open();
  if (!IsOpen()) {
    WriteDiagnostic("DEBUG:Error opening recording device");
    return 4;
  }
  // Both error codes of Record, 1 and 2, become 3 here.
  if (Record() != 0) {
    WriteDiagnostic("DEBUG:Error recording");
    return 3;
  }
  return 0;
}

// ---- TfmAudioRecorder

TfmAudioRecorder::TfmAudioRecorder(QWidget* owner) : TForm(owner) {
  setObjectName("fmAudioRecorder");
  setWindowTitle("Setting Up the Audio Recorder");
  auto* column = new QVBoxLayout(this);
  auto* choices = new QGridLayout;
  auto addList = [&](int row, const char* name, const char* label, const QStringList& items) {
    auto* list = NewNamed<QComboBox>(this, name);
    list->addItems(items);
    list->setCurrentIndex(0);
    choices->addWidget(new QLabel(label, this), row, 0);
    choices->addWidget(list, row, 1);
    return list;
  };
  cbStartRec = addList(0, "cbStartRec", "Start Recording On", {"Start of CQ/CQT/QRZ Message", "Exchange to Responder"});
  cbTermRec = addList(1, "cbTermRec", "Terminate Recording On", {"Logging QSO", "End of CQT/QRZ"});
  cbFileName = addList(2, "cbFileName", "File Naming Convention",
                       {"CALL_SENTCTY_BAND_MODE", "SENTCTY_CALL_BAND_MODE", "BAND_CALL_SENTCTY_MODE",
                        "MODE_CALL_SENTCTY_BAND"});
  column->addLayout(choices);

  auto* destination = new QGroupBox("Specify destination path for results  ", this);
  auto* d = new QVBoxLayout(destination);
  folderPicker_ = std::make_unique<TFolderPicker>(destination, d);
  // These two pointers are borrowed from the picker, which folderPicker_ owns.
  DriveComboBox1 = folderPicker_->DriveComboBox1;
  DirectoryListBox1 = folderPicker_->DirectoryListBox1;
  column->addWidget(destination);

  auto* test = new QGroupBox("Test Recorder ", this);
  auto* t = new QHBoxLayout(test);
  bnStart = NewNamed<QPushButton>(test, "bnStart", "Record");
  bnStop = NewNamed<QPushButton>(test, "bnStop", "Stop");
  bnPlayback = NewNamed<QPushButton>(test, "bnPlayback", "Playback");
  bnSave = NewNamed<QPushButton>(test, "bnSave", "Save");
  pnRecStatus = NewNamed<QLabel>(test, "pnRecStatus", "Status: Stopped");
  SetLook(pnRecStatus, "color: red; font-weight: bold;");
  for (QWidget* w : {static_cast<QWidget*>(bnStart), static_cast<QWidget*>(bnStop), static_cast<QWidget*>(bnPlayback),
                     static_cast<QWidget*>(bnSave), static_cast<QWidget*>(pnRecStatus)})
    t->addWidget(w);
  column->addWidget(test);
  // Until a test has been recorded only Record can be pressed; EndTest restores this same state.
  bnStop->setEnabled(false);
  bnPlayback->setEnabled(false);
  bnSave->setEnabled(false);

  // EndTest is passed as the closing step so that Apply and Cancel both drop the test recording;
  // reject does the same for its own way out.
  AddApplyCancel(this, column, Applied, bnApply, bnCancel, [this] { EndTest(); });

  connect(bnStart, &QPushButton::clicked, this, [this] { bnStartClick(); });
  connect(bnStop, &QPushButton::clicked, this, [this] { bnStopClick(); });
  connect(bnPlayback, &QPushButton::clicked, this, [this] { bnPlaybackClick(); });
  connect(bnSave, &QPushButton::clicked, this, [this] { bnSaveClick(); });
}

TfmAudioRecorder::~TfmAudioRecorder() { delete Recorder; }

std::string TfmAudioRecorder::DestinationFolder() const {
  return folderPicker_->Folder();
}

void TfmAudioRecorder::bnStartClick() {
  // The recorder is made at the first press and reused for later tests until EndTest deletes it.
  if (Recorder == nullptr) Recorder = new TRecorder();
  if (Recorder->CheckBeforeRecording() != 0) {
    // Without a device no button of the test makes sense; EndTest enables Record again.
    for (QPushButton* b : {bnStart, bnStop, bnPlayback, bnSave}) b->setEnabled(false);
    return;
  }
  if (Recorder->StartRecording() != 0) return;
  bnStart->setEnabled(false);
  bnPlayback->setEnabled(false);
  bnSave->setEnabled(false);
  bnStop->setEnabled(true);
  pnRecStatus->setText("Status: Recording");
}

void TfmAudioRecorder::bnStopClick() {
  if (Recorder == nullptr || !Recorder->Stop()) {
    WriteDiagnostic("DEBUG:Error stopping recording");
    return;
  }
  bnStop->setEnabled(false);
  bnStart->setEnabled(true);
  bnPlayback->setEnabled(true);
  bnSave->setEnabled(true);
  pnRecStatus->setText("Status: Stopped");
}

void TfmAudioRecorder::bnPlaybackClick() {
  // Playback can still be enabled after a failed start has discarded the file, hence the check for
  // an empty name.
  if (Recorder == nullptr || Recorder->RecordedFile().empty()) return;
  if (PlayWav(Recorder->RecordedFile(), false) != wavOk) WriteDiagnostic("DEBUG:Error playing recording");
}

void TfmAudioRecorder::bnSaveClick() {
  if (Recorder == nullptr || Recorder->RecordedFile().empty()) return;
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Saving the test recording";
  request.StartFolder = DestinationFolder();
  request.DefaultExtension = "wav";
  request.AskBeforeOverwrite = true;
  request.Filter = "Wave files (*.wav)|*.WAV";
  std::string path;
  // A cancelled dialog ends the condition early and logs nothing. The recorder keeps its own file
  // after the copy, so the same test can be saved again under another name.
  if (PromptForFile(this, request, path) && !CopyFileTo(Recorder->RecordedFile(), path, false))
    WriteDiagnostic("DEBUG:Error saving recording");
}

// Deleting the recorder also stops a running test and removes its file. The pointer is set to null
// so that a second call, or the destructor, finds nothing left to delete.
void TfmAudioRecorder::EndTest() {
  delete Recorder;
  Recorder = nullptr;
  bnStart->setEnabled(true);
  bnStop->setEnabled(false);
  bnPlayback->setEnabled(false);
  bnSave->setEnabled(false);
  pnRecStatus->setText("Status: Stopped");
}

void TfmAudioRecorder::reject() {
  EndTest();
  TForm::reject();
}
