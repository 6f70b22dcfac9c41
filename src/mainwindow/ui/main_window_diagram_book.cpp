// TForm1's diagram book: the ﾌｧｲﾙ → 局面図 menu, adding the position on display (title
// and comment asked as for a diagram bitmap; on the replay screen of a plus database the
// comment starts with the current move's stored comment), the book window, and a diagram
// of the book copied back into the position editor.
#include <QShortcut>

#include "database/comment_file.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/replay/comment_follow.h"
#include "mainwindow/ui/about_box.h"
#include "mainwindow/ui/main_window.h"
#include "model/sjis.h"
#include "model/text_helpers.h"
#include "printing/ui/ban_title_dlg.h"
#include "printing/ui/form_prev1.h"

namespace sorvi {

namespace {

// A stored comment as the lines of the title dialog's memo: cut to what a diagram
// holds, line ends as CR LF or LF.
std::vector<std::string> CommentMemoLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string_view rest = std::string_view(text);
  const std::string cut = CutSjis(rest, kMaxKkmCommentBytes);
  rest = cut;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// A label as a player's name: without its side mark.
std::string NameOfLabel(const std::string& label) {
  std::string name = StripSideMark(label);
  if (name.empty() && label.size() != 2) name = label;  // no mark to strip
  return Trim(name);
}

}  // namespace

DiagramBookCommands& TForm1::BookCommands() {
  if (!bookCommands_) {
    bookCommands_ = std::make_unique<DiagramBookCommands>(
        this, programFolder_, SjisToUtf8(settings_.shogi.lastKkmFile), *messages_, *questions_);
  }
  return *bookCommands_;
}

void TForm1::ConnectDiagramBook() {
  const auto command = [this](QAction* item, auto run) {
    connect(item, &QAction::triggered, this, [this, run] {
      run(BookCommands());
      RememberBook();
    });
  };
  command(menus_.bookNew, [](DiagramBookCommands& c) { c.NewBook(); });
  command(menus_.bookOpen, [](DiagramBookCommands& c) { c.OpenBook(); });
  command(menus_.bookSave, [](DiagramBookCommands& c) { c.Save(); });
  command(menus_.bookSaveAs, [](DiagramBookCommands& c) { c.SaveAs(); });
  for (QAction* item : {menus_.bookWindow, menus_.bookWindowFile}) {
    connect(item, &QAction::triggered, this, [this] { ShowBookWindow(); });
  }
  connect(menus_.bookAdd, &QAction::triggered, this, [this] { AddShownToBook(); });
  // The hidden items of the book window's pop-up menu. Ctrl+Alt+Shift+I also reveals the
  // phone pictures of the bitmap menu, so the existing chord is shared.
  const auto reveal = [this](QKeySequence keys, TFormPrev1::Hidden items) {
    QShortcut* chord = nullptr;
    for (QShortcut* existing : findChildren<QShortcut*>()) {
      if (existing->key() == keys) chord = existing;
    }
    if (chord == nullptr) chord = new QShortcut(keys, this);
    connect(chord, &QShortcut::activated, this, [this, items] {
      if (windows_.prev1 != nullptr) windows_.prev1->Reveal(items);
    });
  };
  reveal(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F),
         TFormPrev1::Hidden::kContinuousPrint);
  reveal(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_P), TFormPrev1::Hidden::kZoomPrint);
  reveal(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_I), TFormPrev1::Hidden::kPhonePages);
}

void TForm1::RememberBook() {
  if (!bookCommands_ || !bookCommands_->Book().Exists()) return;
  const DiagramBook& book = bookCommands_->Book();
  settings_.shogi.lastKkmFile = Utf8ToSjisLossy(book.FilePath());
  settings_.shogi.lastKkmPage = std::max(book.ShownPage(), 0) + 1;
}

void TForm1::AddShownToBook() {
  DiagramSource source = ShownDiagram();
  std::vector<std::string> comment;
  const std::string& line = source.currentMoveLine;
  if (source.replayScreen && services_->IsPlusDatabase() && line.size() > 3 && line[3] == '*') {
    const CommentSource stored = CommentSourceOf(kifData_->currentMove, *kifData_, shown_.plus);
    comment = CommentMemoLines(
        ReadComment(services_->DatabasePath(), stored.file, stored.number, *messages_));
  }
  source.startComment = comment;
  const std::optional<DiagramTitleAnswer> answer = Diagrams().AskTitle(source);
  if (!answer) return;
  const DiagramLabels labels =
      MakeDiagramLabels(settings_.diagram, source.handicapGame, source.senteName, source.goteName);
  KkmSlot slot;
  slot.title = answer->title;
  slot.senteLabel = labels.sente;
  slot.goteLabel = labels.gote;
  slot.comment = KkmCommentText(answer->comment);
  slot.pieces = kifData_->pos.pieces;
  BookCommands().Add(slot);
  RememberBook();
}

void TForm1::ShowBookWindow() {
  if (windows_.prev1 == nullptr) return;
  TFormPrev1::Services services;
  services.book = &BookCommands().Book();
  services.settings = &settings_.diagram;
  services.output = &Diagrams();
  services.messages = messages_;
  services.copyToEditor = [this](const KkmSlot& slot) { CopyBookDiagramToEditor(slot); };
  services.programFolder = programFolder_;
  services.phoneTemplates.assign(settings_.dialogs.iModeHtml.begin(),
                                 settings_.dialogs.iModeHtml.end());
  services.mainBoardGame = [this](PageTemplateValues& values) {
    values.version = "Version " + ProgramVersion().toStdString();
    if (!replay_) return;
    const std::vector<std::string>& full = replay_->Lists().Full();
    for (int i = 1; i <= kifData_->moveCount && i <= static_cast<int>(full.size()); ++i) {
      values.moveLines.push_back(full[static_cast<std::size_t>(i - 1)]);
      values.moveSeconds.push_back(kifData_->moves[static_cast<std::size_t>(i)].time);
    }
    if (static_cast<int>(full.size()) > kifData_->moveCount) {
      values.resultLine = full[static_cast<std::size_t>(kifData_->moveCount)];
    }
  };
  windows_.prev1->Attach(std::move(services));
  windows_.prev1->ShowBook();
  RememberBook();
}

void TForm1::CopyBookDiagramToEditor(const KkmSlot& slot) {
  if (mode_ != kModePositionEditing) {
    if (EntryInProgress() || !DatabaseOpen()) {
      EnterPositionEditing();  // says why it cannot
      return;
    }
    StartPositionEditing();
  }
  ReturnCarriedPiece();
  editHistory_.Record(kifData_->pos);
  kifData_->ResetHeader(0);
  Position& pos = kifData_->pos;
  pos.pieces = slot.pieces;
  // The editor keeps every piece in play: what the diagram did not use waits in the box.
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& p = pos.pieces[static_cast<std::size_t>(e)];
    if (p.active || !IsValidKind(p.kind)) continue;
    p.active = 1;
    p.location = location::kPieceBox;
    p.rank = HandKindOf(p.kind);
  }
  pos.RebuildBoard();
  shown_.senteName = NameOfLabel(slot.senteLabel);
  shown_.goteName = NameOfLabel(slot.goteLabel);
  ShowNames();
  board_->ShowPosition(*kifData_);
}

}  // namespace sorvi
