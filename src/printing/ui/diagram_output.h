// The diagram commands of the main window: the diagram of the position on display to a
// bitmap file or to the clipboard (title and comment asked first), the phone pictures to
// the clipboard, the diagram printed, and the settings dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/close_query.h"
#include "mainwindow/settings.h"
#include "model/position.h"
#include "model/user_messages.h"
#include "printing/diagram_layout.h"
#include "printing/ui/diagram_painter.h"

class QFileDialog;
class QPrinter;
class QWidget;

namespace sorvi {

class TBanBmpDlg;
class TBanTitleDlg;
struct DiagramTitleAnswer;

// What the main window shows; texts are Shift-JIS.
struct DiagramSource {
  Position position;
  bool replayScreen = true;      // false while a position is edited
  int moveNumber = 0;            // the current move
  std::string currentMoveLine;   // its move-list line; empty when there is none
  bool flipped = false;
  bool handicapGame = false;
  std::string senteName;
  std::string goteName;
  int lastMoveFile = 0;          // the current move's destination; 0 = none
  int lastMoveRank = 0;
  // What the comment memo starts with; unset: the comment of the previous diagram.
  std::optional<std::vector<std::string>> startComment;
};

class DiagramOutput {
 public:
  // `bitmapFolder` (a file-system path) is where the first bitmap is proposed.
  DiagramOutput(QWidget* parent, DiagramSettings& settings, TBanTitleDlg& titleDialog,
                UserMessages& messages, Questions& questions, std::string bitmapFolder);

  // 局面図ﾌｧｲﾙ出力 and 局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力.
  void ToFile(const DiagramSource& source);
  void ToClipboard(const DiagramSource& source);
  // The phone pictures (clipboard).
  void PhoneToClipboard(const Position& position, PhoneView view);
  // 局面図印刷: "[小]", or "[大]" when doubled.
  void Print(const DiagramSource& source, bool doubled);
  // 局面図設定: true when OK stored new settings.
  bool EditSettings();

  // Title and labels asked and built; nullopt when the title dialog was cancelled.
  std::optional<DiagramPicture> Prepare(const DiagramSource& source);
  // Title and comment asked (the dialog's rounds for the template of the screen).
  std::optional<DiagramTitleAnswer> AskTitle(const DiagramSource& source);
  // A picture made elsewhere (a diagram of the book): to a bitmap file under a proposed
  // name, to the clipboard as it is or turned by 90 degrees, or printed alone.
  void PictureToFile(const DiagramPicture& picture);
  void PictureToClipboard(const DiagramPicture& picture, bool turned);
  void PrintPicture(const DiagramPicture& picture, bool doubled);
  // The picture's bitmap file chosen through the save dialog (under `proposed`, a path,
  // or the numbered name); nullopt when cancelled. The folder is remembered.
  std::optional<std::string> ChooseBitmapPath(const std::string& proposed = {});
  // The picture's bitmap with the present size and zoom settings.
  QImage Render(const DiagramPicture& picture) const;

  const std::string& BitmapFolder() const { return bitmapFolder_; }

  // Tests answer the dialogs: the title dialog, the save dialog, the settings dialog,
  // and the print dialog (return false to cancel).
  std::function<void(TBanTitleDlg&)> titleDialogHook;
  std::function<void(QFileDialog&)> saveDialogHook;
  std::function<void(TBanBmpDlg&)> settingsDialogHook;
  std::function<bool(QPrinter&)> printDialogHook;

 private:
  QWidget* parent_;
  DiagramSettings& settings_;
  TBanTitleDlg& titleDialog_;
  UserMessages& messages_;
  Questions& questions_;
  std::string bitmapFolder_;
  std::vector<std::string> previousComment_;
  Position shown_;  // the position of the picture being made
};

}  // namespace sorvi
