/*
 * Shows the diagram book one page at a time in a modal window and acts on the diagram slots of
 * that page, using the Services given by Attach. ShowBook runs three steps in order. BeginShowing
 * creates the book if it is missing, flushes its page buffer and picks the start page. Then the
 * dialog itself runs. Last, FinishShowing stores the shown page and the append point in the book.
 * A right press on the page selects a slot; the release opens a menu whose actions write through
 * the book and pass the result to Written, which reports a failure, clears the selection and
 * repaints. A copied or cut slot is held in clipboard_ until it is pasted, and each hook member,
 * when set, replaces a modal dialog, menu or printer dialog.
 */
#include "printing/ui/form_prev1.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "database/file_messages.h"
#include "model/sjis.h"
#include "printing/phone_page.h"
#include "printing/ui/book_pictures.h"
#include "printing/ui/diagram_output.h"
#include "printing/ui/form_kkm.h"
#include "printing/ui/form_km_del.h"

namespace sorvi {

namespace {

QString Text(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

QPushButton* Button(QWidget* parent, const char8_t* caption, const char* name) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);  // the page keys belong to the window
  return button;
}

// The window is tall enough for a whole page on screens of 761 pixels and more.
constexpr int kTallScreen = 761;
// For example, a 768-pixel screen gets the 754-pixel window, while a 600-pixel screen gets the
// 381-pixel window, which scrolls.
constexpr int kTallHeight = 754;
constexpr int kShortHeight = 381;

}  // namespace

TFormPrev1::TFormPrev1(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormPrev1");
  setWindowTitle(QString::fromUtf8(u8"局面図"));
  pageView_ = new QLabel;
  pageView_->setObjectName("PageView");
  // The label has the fixed size of a rendered page, so its coordinates map straight onto the page
  // for BookSlotAt and BookSlotOrigin.
  pageView_->setFixedSize(BookPageSize());
  // The filter catches right-button presses and releases on the page; see eventFilter.
  pageView_->installEventFilter(this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(pageView_);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->verticalScrollBar()->setSingleStep(10);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The window is always as wide as a page; only the short window scrolls, up and down.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  printButton = Button(this, u8"印刷(&P)", "PrintBtn");
  previousButton = Button(this, u8"前頁(&B)", "PrevBtn");
  nextButton = Button(this, u8"次頁(&N)", "NextBtn");
  closeButton = Button(this, u8"閉じる(&X)", "CloseBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(printButton);
  buttons->addStretch();
  buttons->addWidget(previousButton);
  buttons->addWidget(nextButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(scroll_);
  layout->addLayout(buttons);

  connect(printButton, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
  // GoToPage clamps its argument, so a step past either end stays on the first or last page.
  connect(previousButton, &QPushButton::clicked, this, [this] { GoToPage(page_ - 1); });
  connect(nextButton, &QPushButton::clicked, this, [this] { GoToPage(page_ + 1); });
  // Closing accepts the dialog; ShowBook runs FinishShowing whatever the result is.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  BuildPopup();
}

void TFormPrev1::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  // Each item gets a caption, an object name and an action. The item returns its QAction so that
  // BuildPopup can keep the entries it later hides or enables.
  const auto item = [this](const char8_t* caption, const char* name, auto action) {
    QAction* a = popup_->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, action);
    return a;
  };
  item(u8"局面情報変更(&M)", "EditInfo", [this] { EditInfo(); });
  item(u8"局面削除(&D)", "DeleteDiagram", [this] { DeleteSelected(); });
  popup_->addSeparator();
  item(u8"局面図ﾌｧｲﾙ出力(&F)", "BitmapFile", [this] { ToBitmapFile(); });
  item(u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力(&B)", "BitmapClipboard", [this] { ToClipboard(false); });
  item(u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力@(&B)", "TurnedClipboard", [this] { ToClipboard(true); });
  popup_->addSeparator();
  item(u8"局面図印刷[大](&P)", "PrintLarge", [this] { PrintSelected(true); });
  item(u8"局面図印刷[小](&R)", "PrintSmall", [this] { PrintSelected(false); });
  zoomPrint_ = item(u8"局面図印刷[拡大](&Y)", "PrintZoomed", [this] { ZoomPrintSelected(); });
  continuousPrint_ = item(u8"局面図連続印刷(&Z)", "ContinuousPrint", [this] { ContinuousPrint(); });
  phoneItems_[0] =
      item(u8"局面図出力[i mode 6x5] (&i)", "Phone6x5", [this] { PhonePages(PhoneView::k6x5); });
  phoneItems_[1] =
      item(u8"局面図出力[i mode 7x6] (&j)", "Phone7x6", [this] { PhonePages(PhoneView::k7x6); });
  phoneItems_[2] =
      item(u8"局面図出力[i mode 9x9] (&k)", "Phone9x9", [this] { PhonePages(PhoneView::k9x9); });
  // These five items start hidden; Reveal makes groups of them visible.
  for (QAction* hidden :
       {zoomPrint_, continuousPrint_, phoneItems_[0], phoneItems_[1], phoneItems_[2]}) {
    hidden->setVisible(false);
  }
  popup_->addSeparator();
  item(u8"局面作成画面へコピー(&S)", "CopyToEditor", [this] { CopyToEditor(); });
  popup_->addSeparator();
  item(u8"コピー(&C)", "CopySlot", [this] { CopySlot(); });
  // The two paste items are collected so that OpenPopup can enable them only while a slot is held.
  pasteItems_ << item(u8"貼り付け(&V)", "PasteSlot", [this] { PasteSlot(); });
  item(u8"カット(&X)", "CutSlot", [this] { CutSlot(); });
  pasteItems_ << item(u8"挿入貼り付け(&W)", "InsertPaste", [this] { InsertPaste(); });

  // This second menu, holding only paste, is opened on an empty slot while a slot is held.
  pasteOnly_ = new QMenu(this);
  pasteOnly_->setObjectName("PasteMenu");
  QAction* paste = pasteOnly_->addAction(QString::fromUtf8(u8"貼り付け(&V)"));
  paste->setObjectName("PasteSlot");
  connect(paste, &QAction::triggered, this, [this] { PasteSlot(); });
}

void TFormPrev1::Attach(Services services) { services_ = std::move(services); }

int TFormPrev1::Pages() const {
  // With no book attached the window counts one page, so every clamp to 0..Pages()-1 stays valid.
  return services_.book != nullptr ? services_.book->PageCount() : 1;
}

void TFormPrev1::FitToScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1024x768 area is assumed and the window is given the tall height.
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const bool tall = screen == nullptr || screen->geometry().height() >= kTallScreen;
  const int height = tall ? kTallHeight : kShortHeight;
  // Wide enough for the page and the vertical scroll bar of the short window.
  const int frame = 2 * scroll_->frameWidth();
  const QMargins margins = layout()->contentsMargins();
  // The width is the page width, plus both frame borders, plus the vertical scroll bar's width,
  // plus the layout's left and right margins.
  resize(BookPageSize().width() + frame + scroll_->verticalScrollBar()->sizeHint().width() +
             margins.left() + margins.right(),
         height);
  // 4 pixels below the main window's top, moved up to stay on the screen.
  if (parentWidget() != nullptr) {
    int top = parentWidget()->frameGeometry().top() + 4;
    // The top is clamped so the window stays on the screen's available area. For example, with
    // available rows 0..739, a height of 754 and a parent top of 100: min(104, 739 - 754 = -15) =
    // -15, then max(0, -15) = 0.
    top = std::max(available.top(), std::min(top, available.bottom() - height));
    move(parentWidget()->frameGeometry().left(), top);
  }
}

void TFormPrev1::BeginShowing() {
  DiagramBook& book = *services_.book;
  // A book that does not exist yet is created before any page is read.
  if (!book.Exists()) book.New();
  // Pending page writes are flushed so the pages read later include them. A failure is reported,
  // but the window still opens.
  if (!book.FlushPageBuffer())
    ShowWriteError(*services_.messages, Utf8ToSjisLossy(book.WorkPath()));
  selected_ = -1;
  // A negative stored page opens the last page. Otherwise the stored page opens, cut to the last
  // page if the book has shrunk; for example, stored page 7 in a 5-page book opens index 4.
  page_ = book.ShownPage() < 0 ? Pages() - 1 : std::min(book.ShownPage(), Pages() - 1);
  FitToScreen();
  Refresh();
}

void TFormPrev1::FinishShowing() {
  services_.book->SetShownPage(page_);
  services_.book->SetAppendPoint();
}

void TFormPrev1::ShowBook() {
  // Without a book nothing is shown, because BeginShowing and the later methods dereference
  // services_.book.
  if (services_.book == nullptr) return;
  BeginShowing();
  // When execHook is set, it runs in place of exec; FinishShowing runs either way.
  if (execHook) {
    execHook(*this);
  } else {
    exec();
  }
  FinishShowing();
}

void TFormPrev1::Refresh() {
  const int pages = Pages();
  // Clamping here covers a book that has lost pages, for example through a delete.
  page_ = std::clamp(page_, 0, pages - 1);
  setWindowTitle(Text(BookWindowCaption(*services_.book, page_ + 1, pages)));
  QImage image = RenderBookPage(services_.book->ReadPage(page_), *services_.settings);
  if (selected_ >= 0) {
    QPainter painter(&image);
    // The selected slot gets a red dotted 3-pixel frame, drawn only on this copy of the page
    // image. The frame is inset one pixel at the top-left and two at the bottom-right so the wide
    // pen stays inside the slot's rectangle.
    QPen pen(Qt::red, 3, Qt::DotLine);
    painter.setPen(pen);
    const QRect frame(BookSlotOrigin(selected_), BookDiagramSize());
    painter.drawRect(frame.adjusted(1, 1, -2, -2));
  }
  pageView_->setPixmap(QPixmap::fromImage(image));
  previousButton->setEnabled(page_ > 0);
  nextButton->setEnabled(page_ < pages - 1);
}

void TFormPrev1::GoToPage(int page) {
  // Changing the page drops the selection, because a slot index only has meaning within one page.
  selected_ = -1;
  page_ = std::clamp(page, 0, Pages() - 1);
  Refresh();
}

void TFormPrev1::Select(int slot) {
  // Any slot number outside 0..kKkmSlotsPerPage-1, as for a press outside every slot, clears the
  // selection.
  selected_ = slot >= 0 && slot < kKkmSlotsPerPage ? slot : -1;
  Refresh();
}

std::optional<KkmSlot> TFormPrev1::SelectedSlot() const {
  if (selected_ < 0) return std::nullopt;
  // An empty slot also gives nullopt, so every menu action that needs a diagram does nothing on an
  // empty slot.
  KkmSlot slot = services_.book->ReadSlot(SelectedPlace());
  if (slot.Empty()) return std::nullopt;
  return slot;
}

bool TFormPrev1::Written(bool ok) {
  // Every book write ends here: on failure, the work file's path is reported. The selection is
  // dropped and the page clamped, since a write can change the page count.
  if (!ok) ShowWriteError(*services_.messages, Utf8ToSjisLossy(services_.book->WorkPath()));
  selected_ = -1;
  page_ = std::clamp(page_, 0, Pages() - 1);
  Refresh();
  return ok;
}

void TFormPrev1::OpenPopup(const QPoint& globalPos) {
  // Without a selected slot no menu opens.
  if (selected_ < 0) return;
  QMenu* menu = nullptr;
  // A slot holding a diagram gets the full menu, with its paste items enabled only while a slot is
  // held. An empty slot gets the paste-only menu if something is held, and otherwise no menu.
  if (SelectedSlot()) {
    for (QAction* a : pasteItems_) a->setEnabled(clipboard_.has_value());
    menu = popup_;
  } else if (clipboard_) {
    menu = pasteOnly_;
  }
  if (menu == nullptr) return;
  if (popupHook) {
    popupHook(*menu);
  } else {
    menu->exec(globalPos);
  }
}

bool TFormPrev1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pageView_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons are not handled here (false), so the label receives them as usual.
    if (mouse->button() != Qt::RightButton) return false;
    // The press selects the slot and repaints first, and the release then opens the menu for that
    // selection, so the red frame is visible while the menu is up.
    if (event->type() == QEvent::MouseButtonPress) {
      Select(BookSlotAt(mouse->position().toPoint()));
    } else {
      OpenPopup(mouse->globalPosition().toPoint());
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormPrev1::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Any key pressed with Ctrl or Alt goes to QDialog without being handled here.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QDialog::keyPressEvent(event);
    return;
  }
  switch (key) {
    case Qt::Key_Home:
      GoToPage(0);
      return;
    case Qt::Key_End:
      GoToPage(Pages() - 1);
      return;
    case Qt::Key_PageUp:
      GoToPage(page_ - 1);
      return;
    case Qt::Key_PageDown:
      GoToPage(page_ + 1);
      return;
    // D without modifiers opens the check-box deletion dialog for the current page.
    case Qt::Key_D:
      DeleteChecked();
      return;
    default:
      break;
  }
  // Keys 1 to 9 open the page dialog with that digit already typed; for example, key 3 gives digit
  // 3. Key 0 is not handled here.
  if (key >= Qt::Key_1 && key <= Qt::Key_9) {
    AskPage(key - Qt::Key_0);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormPrev1::AskPage(int digit) {
  QInputDialog input(this);
  input.setObjectName("TFormInput");
  input.setWindowTitle(QString::fromUtf8(u8"局面図ページ移動"));
  input.setLabelText(QString::fromUtf8(u8"移動ページ"));
  input.setInputMode(QInputDialog::TextInput);
  input.setTextValue(QString::number(digit));
  // The dialog selects its text when it shows; typing goes on after the digit.
  QTimer::singleShot(0, &input, [&input] {
    // end(false) moves the cursor to the end without selecting, so pressing 1 and then typing 2
    // gives 12.
    if (auto* edit = input.findChild<QLineEdit*>()) edit->end(false);
  });
  if (pageInputHook) {
    pageInputHook(input);
  } else {
    input.exec();
  }
  // A cancelled input changes nothing.
  if (input.result() != QDialog::Accepted) return;
  bool number = false;
  const int page = input.textValue().trimmed().toInt(&number);
  // The typed number is 1-based; for example, 12 in a 15-page book shows index 11. Non-numeric or
  // out-of-range input is ignored.
  if (number && page >= 1 && page <= Pages()) GoToPage(page - 1);
}

void TFormPrev1::PrintBtnClick() {
  const int pages = Pages();
  QPrinter printer(QPrinter::HighResolution);
  // The printer starts with the whole book, pages 1 to pages, as its range.
  printer.setFromTo(1, pages);
  bool accepted = false;
  if (printDialogHook) {
    accepted = printDialogHook(printer);
  } else {
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  int first = 0;
  int last = pages - 1;
  // A chosen range is turned into 0-based indices and clamped. For example, 3..99 in a 10-page
  // book prints indices 2..9. A missing 'to' page means the last page, and 'to' is never placed
  // before 'from'.
  if (printer.printRange() == QPrinter::PageRange || printer.fromPage() > 0) {
    first = std::clamp(printer.fromPage(), 1, pages) - 1;
    last = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, first + 1, pages) - 1;
  }
  // A failed print job is reported once, for the whole job.
  if (!PrintBookPages(printer, *services_.book, first, last, *services_.settings)) {
    services_.messages->Show(MessageKind::kError, Utf8ToSjisLossy(u8"プリンタ・エラー！"));
  }
}

void TFormPrev1::EditInfo() {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot) return;
  // The dialog edits a copy of the slot; the book is written only when the dialog is accepted,
  // using Result's texts.
  TFormKkm dialog(*slot, *services_.messages, this);
  if (kkmDialogHook) {
    kkmDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted) return;
  Written(services_.book->WriteSlot(SelectedPlace(), dialog.Result()));
}

void TFormPrev1::DeleteSelected() {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot) return;
  // Deleting asks yes or no first. The book's Delete takes a list of places, here only the
  // selected one.
  if (!services_.messages->Confirm(DeleteDiagramQuestion(*slot), ConfirmButtons::kYesNo)) return;
  Written(services_.book->Delete({SelectedPlace()}));
}

void TFormPrev1::ToBitmapFile() {
  const std::optional<KkmSlot> slot = SelectedSlot();
  // Each picture output needs both a diagram in the selected slot and an output service; without
  // either, it does nothing.
  if (!slot || services_.output == nullptr) return;
  const SlotPicture picture = MakeSlotPicture(*slot, *services_.settings);
  services_.output->PictureToFile(picture.Picture());
}

void TFormPrev1::ToClipboard(bool turned) {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot || services_.output == nullptr) return;
  const SlotPicture picture = MakeSlotPicture(*slot, *services_.settings);
  // This works like the file output but goes to the clipboard; only the second clipboard item
  // passes turned as true.
  services_.output->PictureToClipboard(picture.Picture(), turned);
}

void TFormPrev1::PrintSelected(bool doubled) {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot || services_.output == nullptr) return;
  const SlotPicture picture = MakeSlotPicture(*slot, *services_.settings);
  // doubled is true for the [大] item and false for the [小] item.
  services_.output->PrintPicture(picture.Picture(), doubled);
}

void TFormPrev1::CopyToEditor() {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot || !services_.copyToEditor) return;
  services_.copyToEditor(*slot);
  // After handing the slot over, the window closes by accepting, and ShowBook then runs
  // FinishShowing.
  accept();
}

void TFormPrev1::CopySlot() {
  // Copying an empty slot leaves any held slot as it was.
  if (std::optional<KkmSlot> slot = SelectedSlot()) clipboard_ = std::move(slot);
}

void TFormPrev1::PasteSlot() {
  if (!clipboard_ || selected_ < 0) return;
  // The held slot is taken out before writing, so each copy or cut can be pasted only once.
  const KkmSlot slot = *clipboard_;
  clipboard_.reset();
  // The held slot is written into the selected place, whether that place held a diagram or was
  // empty.
  Written(services_.book->WriteSlot(SelectedPlace(), slot));
}

void TFormPrev1::CutSlot() {
  std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot) return;
  clipboard_ = std::move(slot);
  // The slot is held before the delete, so it stays held even if the delete fails.
  Written(services_.book->Delete({SelectedPlace()}));
}

void TFormPrev1::InsertPaste() {
  // Insert-paste needs a diagram at the selected place, and the held slot goes in before it.
  if (!clipboard_ || !SelectedSlot()) return;
  const KkmSlot slot = *clipboard_;
  clipboard_.reset();
  Written(services_.book->InsertBefore(SelectedPlace(), slot));
}

void TFormPrev1::DeleteChecked() {
  const KkmPageBytes page = services_.book->ReadPage(page_);
  std::array<bool, 4> used{};
  for (int s = 0; s < kKkmSlotsPerPage; ++s)
    used[static_cast<std::size_t>(s)] = !SlotOfPage(page, s).Empty();
  TFormKmDel dialog(used, this);
  if (kmDelDialogHook) {
    kmDelDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted) return;
  const std::vector<int> checked = dialog.Checked();
  // A cancelled dialog, or one with nothing checked, ends without asking for confirmation.
  if (checked.empty()) return;
  if (!services_.messages->Confirm(kDeleteCheckedQuestion, ConfirmButtons::kYesNo)) return;
  std::vector<KkmPlace> places;
  // Each checked slot becomes one place on the current page, and all of them are deleted in one
  // call followed by one Written.
  for (const int s : checked) places.push_back({page_, s});
  Written(services_.book->Delete(places));
}

}  // namespace sorvi

namespace sorvi {

// Each call makes visible one group of the items that BuildPopup hid.
void TFormPrev1::Reveal(Hidden items) {
  switch (items) {
    case Hidden::kContinuousPrint:
      continuousPrint_->setVisible(true);
      break;
    case Hidden::kZoomPrint:
      zoomPrint_->setVisible(true);
      break;
    case Hidden::kPhonePages:
      phoneItems_[0]->setVisible(true);
      phoneItems_[1]->setVisible(true);
      break;
  }
}

void TFormPrev1::ZoomPrintSelected() {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot) return;
  // Unlike PrintBtnClick, no page range is offered here; the dialog only chooses the printer.
  QPrinter printer(QPrinter::HighResolution);
  bool accepted = false;
  if (printDialogHook) {
    accepted = printDialogHook(printer);
  } else {
    QPrintDialog dialog(&printer, this);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  const SlotPicture picture = MakeSlotPicture(*slot, *services_.settings);
  if (!PrintZoomedDiagram(printer, picture.Picture(), services_.settings->bmpZoom)) {
    services_.messages->Show(MessageKind::kError, Utf8ToSjisLossy(u8"プリンタ・エラー！"));
  }
}

void TFormPrev1::ContinuousPrint() {
  QString folder;
  if (folderDialogHook) {
    folder = folderDialogHook();
  } else {
    folder = QFileDialog::getExistingDirectory(
        this, QString::fromUtf8(u8"PSファイル出力先を指定して下さい。"));
  }
  // An empty folder, as from a cancelled dialog, prints nothing.
  if (folder.isEmpty()) return;
  // Qt's printers write PDF, not PostScript: each diagram becomes one PDF file under the
  // name a PostScript file would have had, with ".pdf".
  const int zoom = services_.settings->bmpZoom;
  for (int p = 0; p < Pages(); ++p) {
    const KkmPageBytes page = services_.book->ReadPage(p);
    for (int s = 0; s < kKkmSlotsPerPage; ++s) {
      const KkmSlot slot = SlotOfPage(page, s);
      if (slot.Empty()) continue;
      // For example, page index 4 and slot index 1 give K005_2.pdf: the page is 1-based and padded
      // to three digits, and the slot is 1-based.
      const QString name =
          QStringLiteral("K%1_%2.pdf").arg(p + 1, 3, 10, QLatin1Char('0')).arg(s + 1);
      // A new printer is made for each diagram, so each PDF file is its own job.
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QDir(folder).filePath(name));
      const SlotPicture picture = MakeSlotPicture(slot, *services_.settings);
      // The first failed file stops the run with one error message; files written before it are
      // kept.
      if (!PrintZoomedDiagram(printer, picture.Picture(), zoom)) {
        services_.messages->Show(MessageKind::kError, Utf8ToSjisLossy(u8"プリンタ・エラー！"));
        return;
      }
    }
  }
}

void TFormPrev1::PhonePages(PhoneView view) {
  const std::optional<KkmSlot> slot = SelectedSlot();
  if (!slot || services_.output == nullptr) return;
  // The phone picture is made from the slot's position alone, without its title or comment.
  const Position position = slot->ToPosition();
  const QImage image = RenderPhoneImage(position, view);
  const std::optional<std::string> named = PhoneBitmapName(slot->title);
  // Without a name derived from the title, the proposed path is empty, and the path dialog starts
  // with nothing.
  const std::string proposed =
      named ? (std::filesystem::path(services_.output->BitmapFolder()) / *named).string()
            : std::string();
  const std::optional<std::string> path = services_.output->ChooseBitmapPath(proposed);
  if (!path) return;
  // The picture is written as a 1-bit bitmap; a failed write stops before any pages are made.
  if (!WriteBmpFile(*path, ToBmpImage(image, 1))) {
    ShowWriteError(*services_.messages, Utf8ToSjisLossy(*path));
    return;
  }
  PageTemplateValues values;
  // mainBoardGame, when set, fills the values first. The slot's pieces then replace its position,
  // and the player names and current move are cleared.
  if (services_.mainBoardGame) services_.mainBoardGame(values);
  values.pieces = slot->pieces;
  values.senteName.clear();
  values.goteName.clear();
  values.currentMove.clear();
  // The title and hint are taken from the slot's comment, using the markers 'T' and 'H'.
  values.title = CommentMarkedText(slot->comment, 'T');
  values.hint = CommentMarkedText(slot->comment, 'H');
  values.pictureName = *path;
  values.pictureWidth = image.width();
  values.pictureHeight = image.height();
  values.diagram = *services_.settings;
  // The pages go beside the bitmap rather than into whatever the current folder is.
  const PhonePageResult result =
      WritePhonePages(services_.phoneTemplates, services_.programFolder,
                      std::filesystem::path(*path).parent_path().string(), *path, values);
  // Each file that WritePhonePages failed to write is reported on its own.
  for (const std::string& failed : result.failed)
    ShowWriteError(*services_.messages, Utf8ToSjisLossy(failed));
}

}  // namespace sorvi
