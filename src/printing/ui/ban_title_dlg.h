// "局面図のタイトル／コメント入力": asks the text for each "%i" of a title (or the whole
// title of a "%d" template) and the diagram's comment. Lives for the whole run.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/user_messages.h"
#include "printing/diagram_texts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sorvi {

class TBanTitleDlg : public QDialog {
 public:
  explicit TBanTitleDlg(QWidget* parent = nullptr);

  // What one round of the dialog asks.
  enum class Round {
    kWholeTitle,   // "%d": the finished title, edited freely
    kPlaceholder,  // the text for the first "%i" of the title
    kCommentOnly,  // a title without "%i": only the comment
  };
  // Shows `title` (Shift-JIS) for one round; the comment memo keeps its text.
  void BeginRound(Round round, const std::string& title, UserMessages& messages);
  void SetComment(const std::vector<std::string>& lines);
  // The title this round makes, and the memo's lines (Shift-JIS).
  std::string RoundTitle() const;
  std::vector<std::string> CommentLines() const;
  // OK: checks title and comment; a failed check shows its message and keeps the dialog.
  void OkBtnClick();

  QLabel* titleLabel = nullptr;
  QLabel* promptLabel = nullptr;
  QLineEdit* titleEdit = nullptr;
  QLabel* commentLabel = nullptr;
  QPlainTextEdit* commentMemo = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  std::string Typed() const;

  Round round_ = Round::kCommentOnly;
  std::string title_;
  UserMessages* messages_ = nullptr;
};

struct DiagramTitleAnswer {
  std::string title;
  std::vector<std::string> comment;
};

// The whole title input: one round for a "%d" template, one for each "%i", or one for
// the comment alone. nullopt when a round is cancelled. `answer`, when set, stands in
// for running the dialog (tests fill it and press a button).
std::optional<DiagramTitleAnswer> AskDiagramTitle(
    TBanTitleDlg& dialog, const DiagramTitle& title, const std::vector<std::string>& previousComment,
    UserMessages& messages, const std::function<void(TBanTitleDlg&)>& answer = {});

}  // namespace sorvi
