// Running the detailed search, the input histories, and the two sub-dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/master_files.h"
#include "database/master_pick_lists.h"
#include "listsearch/search_conditions.h"
#include "listsearch/search_scan.h"
#include "listsearch/ui/form_kensaku2.h"
#include "listsearch/ui/form_ks_name.h"
#include "listsearch/ui/rating_panel.h"
#include "listsearch/ui/scan_progress.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// The box's current text, typed or picked, converted with the lossy Shift JIS conversion.
std::string Typed(const QComboBox* box) {
  return Utf8ToSjisLossy(box->currentText().toStdString());
}

}  // namespace

// The name buttons are hidden when the player pick file is absent from the data folder. The
// histories and rating indicator are refreshed on each opening.
int TFormKensaku2::Open() {
  busy_->clear();
  ShowHistories();
  ShowRatingState();
  const bool hasNames = FileExists(MasterFilePath(context_.datFolder, kPlayerPickFileName));
  for (QPushButton* b : nameButtons_) b->setVisible(hasNames);
  return exec();
}

// clear() also empties an editable box's text, so the typed text is saved first and put back after
// the history (histories[f] for box f) is reloaded.
void TFormKensaku2::ShowHistories() {
  if (context_.remembered == nullptr) return;
  for (std::size_t f = 0; f < kDetailFieldCount; ++f) {
    QComboBox* box = boxes_[f];
    const QString typed = box->currentText();
    box->clear();
    for (const std::string& text : context_.remembered->histories[f]) {
      box->addItem(QString::fromStdString(SjisToUtf8(text)));
    }
    box->setEditText(typed);
  }
}

// The players flag comes from index 0's check box, which both player rows share.
DetailInputs TFormKensaku2::Inputs() const {
  DetailInputs in;
  in.players = checks_[0]->isChecked();
  in.playerMode = playerMode_;
  for (std::size_t f = 0; f < kDetailFieldCount; ++f) {
    in.texts[f] = Typed(boxes_[f]);
    in.equals[f] = equals_[f]->isChecked();
  }
  in.detail = Check(DetailField::kDetail)->isChecked();
  in.venue = Check(DetailField::kVenue)->isChecked();
  in.keeper = Check(DetailField::kKeeper)->isChecked();
  in.remarks = Check(DetailField::kRemarks)->isChecked();
  in.comments = commentCheck_->isChecked();
  in.withComments = withComments_->isChecked();
  in.ratings = ratingShown_->isChecked();
  return in;
}

// Rating inputs are checked before the text inputs, and both write into `request`. Any error shows
// a warning and leaves the dialog open without searching.
void TFormKensaku2::StartSearch() {
  if (context_.state == nullptr || context_.messages == nullptr || context_.remembered == nullptr) {
    return;
  }
  DetailRequest request;
  if (const std::optional<RatingInputError> error =
          CheckRatingInputs(context_.remembered->ratings, request)) {
    context_.messages->Show(MessageKind::kWarning, error->message);
    return;
  }
  const DetailInputs in = Inputs();
  if (const std::optional<DetailInputError> error = BuildDetailRequest(in, request)) {
    context_.messages->Show(MessageKind::kWarning, error->message);
    if (error->focus) boxes_[Index(*error->focus)]->setFocus();
    return;
  }
  // Histories are updated and the dialog accepted only when the scan found games. Zero hits or a
  // read error keep the dialog open.
  if (!RunScan(request)) return;
  RememberUsedTexts(in, *context_.remembered);
  ShowHistories();
  accept();
}

// True when games were found; the list then holds them.
bool TFormKensaku2::RunScan(const DetailRequest& request) {
  // The dialog is disabled and the wait cursor shown while scanning. An empty result means the
  // read failed, and the index path is then reported. Zero hits still beep and show the count but
  // return false.
  ScanProgressLabel progress(busy_, context_.progress);
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<int> hits = SearchDetails(*context_.state, request, progress);
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  busy_->clear();
  if (!hits) {
    ShowReadError(*context_.messages, Utf8ToSjisLossy(context_.state->idxPath));
    return false;
  }
  QApplication::beep();
  context_.messages->Show(MessageKind::kInformation, SearchResultMessage(*hits));
  return *hits > 0;
}

// The panel edits the remembered ratings directly, so only the indicator needs refreshing
// afterwards.
void TFormKensaku2::OpenRatingPanel() {
  if (context_.remembered == nullptr || context_.messages == nullptr) return;
  ratingPanel_->Open(context_.remembered->ratings, *context_.messages);
  ShowRatingState();
}

// Side 0 fills box 0 and side 1 fills box 1. If the name list could not be read, nothing changes.
void TFormKensaku2::PickPlayerName(int side) {
  if (context_.messages == nullptr || side < 0 || side > 1) return;
  PickFile names = ReadPlayerNameList(context_.datFolder, *context_.messages);
  if (names.state != PickFileState::kRead) return;
  namePicker_->SetLines(std::move(names.lines));
  if (const std::optional<QString> name = namePicker_->Choose()) {
    boxes_[static_cast<std::size_t>(side)]->setEditText(*name);
  }
}

}  // namespace sorvi
