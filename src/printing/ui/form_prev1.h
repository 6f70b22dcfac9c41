// The diagram book window: one page of four diagrams at a time, page keys and buttons,
// printing whole pages, and the pop-up menu of a diagram chosen with the right mouse
// button (edit, delete, bitmap outputs, printing, copy to the position editor, and a
// one-slot clipboard to copy, cut, paste and insert). Lives for the whole run; the main
// window attaches its book and shows it modally.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "mainwindow/settings.h"
#include "model/user_messages.h"
#include "printing/diagram_book.h"
#include "printing/diagram_layout.h"
#include "printing/page_template.h"

class QAction;
class QInputDialog;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace sorvi {

class DiagramOutput;
class TFormKkm;
class TFormKmDel;

class TFormPrev1 : public QDialog {
 public:
  explicit TFormPrev1(QWidget* parent = nullptr);

  struct Services {
    DiagramBook* book = nullptr;
    const DiagramSettings* settings = nullptr;
    DiagramOutput* output = nullptr;  // bitmap files, clipboard, printing one diagram
    UserMessages* messages = nullptr;
    // 局面作成画面へコピー: the main window takes the diagram's position and labels.
    std::function<void(const KkmSlot&)> copyToEditor;
    // The phone pages: the program folder with the templates named by [i_mode01], and
    // the game on the main board for their move lists (version and moves).
    std::string programFolder;
    std::vector<std::string> phoneTemplates;
    std::function<void(PageTemplateValues&)> mainBoardGame;
  };
  void Attach(Services services);

  // Writes the page buffer, shows the page last viewed (or the last page) and runs the
  // window; leaving it remembers the page and moves the book's append point.
  void ShowBook();
  // The same in two steps, for callers that run the window themselves.
  void BeginShowing();
  void FinishShowing();

  int Page() const { return page_; }  // from 0
  int Pages() const;
  void GoToPage(int page);  // clamped to the book
  // The slot chosen with the right mouse button (framed in red), -1 for none.
  int Selected() const { return selected_; }
  void Select(int slot);
  bool ClipboardFilled() const { return clipboard_.has_value(); }
  // The pop-up menu for the selected slot, as the right button's release opens it.
  void OpenPopup(const QPoint& globalPos);
  QMenu* Popup() const { return popup_; }
  QLabel* PageView() const { return pageView_; }

  // Buttons.
  void PrintBtnClick();
  // Pop-up commands on the selected slot.
  void EditInfo();
  void DeleteSelected();
  void ToBitmapFile();
  void ToClipboard(bool turned);
  void PrintSelected(bool doubled);
  void CopyToEditor();
  void CopySlot();
  void PasteSlot();
  void CutSlot();
  void InsertPaste();
  // The "D" key: 局面図削除 of the page shown.
  void DeleteChecked();
  // A digit key: 局面図ページ移動 with the digit typed.
  void AskPage(int digit);
  // The hidden items the main window's key chords reveal.
  enum class Hidden { kContinuousPrint, kZoomPrint, kPhonePages };
  void Reveal(Hidden items);
  // 局面図印刷[拡大]: the diagram alone with the enlarged size set.
  void ZoomPrintSelected();
  // 局面図連続印刷: every diagram of the book, one file each in a chosen folder.
  void ContinuousPrint();
  // 局面図出力[i mode …]: the phone bitmap of the diagram and its pages.
  void PhonePages(PhoneView view);
  std::function<QString()> folderDialogHook;  // tests choose the folder

  // Tests answer the dialogs and menus through these instead of running them.
  std::function<void(TFormPrev1&)> execHook;
  std::function<void(QMenu&)> popupHook;
  std::function<void(TFormKkm&)> kkmDialogHook;
  std::function<void(TFormKmDel&)> kmDelDialogHook;
  std::function<void(QInputDialog&)> pageInputHook;
  std::function<bool(QPrinter&)> printDialogHook;

  QPushButton* printButton = nullptr;
  QPushButton* previousButton = nullptr;
  QPushButton* nextButton = nullptr;
  QPushButton* closeButton = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPopup();
  void Refresh();
  void FitToScreen();
  KkmPlace SelectedPlace() const { return {page_, selected_}; }
  std::optional<KkmSlot> SelectedSlot() const;
  bool Written(bool ok);

  Services services_;
  int page_ = 0;
  int selected_ = -1;
  std::optional<KkmSlot> clipboard_;
  QScrollArea* scroll_ = nullptr;
  QLabel* pageView_ = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* pasteOnly_ = nullptr;
  QList<QAction*> pasteItems_;
  QAction* zoomPrint_ = nullptr;
  QAction* continuousPrint_ = nullptr;
  std::array<QAction*, 3> phoneItems_{};  // 6x5, 7x6 and 9x9 (never shown)
};

}  // namespace sorvi
