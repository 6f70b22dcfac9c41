// The File menu's merge, sort and duplicate commands, triggered from a real menu bar on
// real databases in a temporary folder; the dialogs are answered through the hooks.
#include "mainwindow/ui/file_commands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <memory>
#include <set>

#include "rebuild_test_support.h"
#include "window_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::GameSpec;
using testing::ReadAll;
using testing::ReadGames;
using testing::StoreSpec;
using testing::Tags;

// Messages are compared as Shift JIS bytes, so the expected UTF-8 text is converted the same way.
std::string Sjis(std::u8string_view utf8) { return Utf8ToSjisLossy(utf8); }

// What the panel looked like while the first report let the windows repaint.
struct PanelDuringRun {
  // False means the timer never ran before Trigger returned.
  bool seen = false;
  bool visible = false;
  bool busyCursor = false;
  QString caption;
  QString counter;
};

// Also notes whether a message came up over the panel or under the busy cursor.
class WatchedMessages : public RecordedMessages {
 public:
  using RecordedMessages::RecordedMessages;
  // Each message is counted first if it appears while the panel is up or the busy cursor is set,
  // then recorded as usual.
  void Show(MessageKind kind, const std::string& text) override {
    Note();
    RecordedMessages::Show(kind, text);
  }
  using RecordedMessages::Confirm;
  bool Confirm(const std::string& text, ConfirmButtons buttons) override {
    Note();
    return RecordedMessages::Confirm(text, buttons);
  }
  // Set by Start once the commands exist; null until then.
  const ProgressPanel* panel = nullptr;
  // The tests expect 0: no message should come up over the panel or the busy cursor.
  int overPanel = 0;

 private:
  // QApplication::overrideCursor returns null when no override cursor is set, so any non-null
  // value counts as busy.
  void Note() {
    if ((panel && panel->isVisible()) || QApplication::overrideCursor()) ++overPanel;
  }
};

class FileCommandsTest : public testing::DatabaseFolder {
 protected:
  // A real main window is shown so menu actions can be triggered and the panel can become visible.
  void SetUp() override {
    DatabaseFolder::SetUp();
    window_.resize(800, 600);
    window_.show();
    menus_ = BuildMainMenus(window_.menuBar());
    Start(true);
  }

  // The commands, with the logic's questions all answered `answer`.
  void Start(bool answer) {
    // Start can run again within a test: each call drops the old commands and builds new messages
    // answering `answer`, then a new set of commands wired to both menu sets.
    delete commands_;
    messages_ = std::make_unique<WatchedMessages>(answer);
    RebuildMenuContext context{*messages_, questions_};
    context.window = &window_;
    // The callbacks read fixture fields when the command calls them, so a case may change state_,
    // textRecord_, mayDiscard_ or drive_ after Start.
    context.database = [this] { return state_; };
    context.showsTextRecord = [this] { return textRecord_; };
    context.mayDiscardGame = [this] { return mayDiscard_; };
    context.reopen = [this] {
      ++reopened_;
      // Records whether the panel had already closed when the database was reopened.
      panelHiddenAtReopen_ = !commands_->Panel().isVisible();
    };
    context.programFolder = folder_.string();
    context.removableDrive = [this] { return drive_; };
    commands_ = new RebuildMenuCommands(std::move(context), &window_);
    messages_->panel = &commands_->Panel();
    commands_->Connect(menus_.plainRebuild);
    commands_->Connect(menus_.plusRebuild);
    commands_->fileDialogHook = [this](QFileDialog& dialog) {
      ++pickers_;
      pickerTitle_ = dialog.windowTitle().toStdString();
      pickerFilter_ = dialog.nameFilters().join("|").toStdString();
      pickerFolder_ = dialog.directory().absolutePath().toStdString();
      // Returning without accepting leaves the dialog cancelled.
      if (pick_.empty()) return;  // cancelled
      dialog.selectFile(QString::fromStdString(pick_));
      // The cast calls QDialog::accept, which is public, and it reaches the file dialog's own
      // accept through the virtual call.
      static_cast<QDialog&>(dialog).accept();
    };
    commands_->sortOrderDialogHook = [this](SortOrderDialog& dialog) {
      ++orderDialogs_;
      EXPECT_EQ(dialog.windowTitle().toStdString(), Utf8Bytes(u8"ソート順指定ダイアログ"));
      // The dialog is checked before any answer is set, so this is the order it opens with.
      EXPECT_EQ(dialog.Order(), SortOrder::kDescending);  // the default
      QStringList captions;
      for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        captions << b->text();
      }
      EXPECT_EQ(captions.join("|").toStdString(),
                Utf8Bytes(u8"日付逆順（新しい棋譜順）|日付昇順（古い棋譜順）|OK|ｷｬﾝｾﾙ"));
      // A null order_ leaves the dialog unaccepted, as a cancel.
      if (!order_) return;  // cancelled
      dialog.SetOrder(*order_);
      dialog.accept();
    };
  }

  // Creates a plain or plus database under the base name, stores each spec through the current
  // messages and returns its index path.
  std::string Make(const std::string& base, DatabaseKind kind, const std::vector<GameSpec>& games) {
    if (kind == DatabaseKind::kPlus) {
      CreatePlus(base);
    } else {
      EXPECT_TRUE(CreatePlainFiles(Idx(base)));
    }
    for (const GameSpec& g : games) StoreSpec(Idx(base), kind, g, *messages_);
    return Idx(base);
  }
  // Only sets what the commands see as the open database; nothing is read here.
  void Open(const std::string& idx, DatabaseKind kind) {
    state_.idxPath = idx;
    state_.kind = kind;
  }
  std::vector<int> TagsOf(const std::string& idx) {
    RecordedMessages quiet;
    // Reads with separate messages so the check adds nothing to messages_.
    return Tags(ReadGames(idx, state_.kind, quiet));
  }
  std::string LastShown() const {
    return messages_->shown.empty() ? std::string() : messages_->shown.back().text;
  }

  // Triggers the item; the first report of the operation records the panel.
  PanelDuringRun Trigger(QAction* item) {
    PanelDuringRun during;
    // The timer captures `during` by reference, so it has to fire before Trigger returns.
    QTimer::singleShot(0, &window_, [this, &during] {
      during.seen = true;
      during.visible = commands_->Panel().isVisible();
      during.busyCursor = QApplication::overrideCursor() != nullptr;
      during.caption = commands_->Panel().Caption();
      during.counter = commands_->Panel().Counter();
      if (during.visible) sorvi::testing::KeepScreenshot(window_, "progress_panel");
    });
    item->trigger();
    QCoreApplication::processEvents();  // a command that never reported: the timer goes now
    return during;
  }

  QMainWindow window_;
  MainMenus menus_;
  RebuildMenuCommands* commands_ = nullptr;
  std::unique_ptr<WatchedMessages> messages_;
  sorvi::testing::ScriptedQuestions questions_;
  DatabaseState state_;
  bool textRecord_ = false;
  bool mayDiscard_ = true;
  std::string drive_;
  int reopened_ = 0;
  bool panelHiddenAtReopen_ = false;

  std::string pick_;  // the picker's answer; empty = cancel
  int pickers_ = 0;
  std::string pickerTitle_, pickerFilter_, pickerFolder_;
  std::optional<SortOrder> order_ = SortOrder::kDescending;  // nullopt = cancel
  int orderDialogs_ = 0;
};

TEST_F(FileCommandsTest, OnlyTheCommandSetOfTheOpenKindIsShown) {
  const RebuildMenuSet& plain = menus_.plainRebuild;
  const RebuildMenuSet& plus = menus_.plusRebuild;
  for (const DatabaseKind kind : {DatabaseKind::kPlus, DatabaseKind::kPlain}) {
    ShowKindMenus(menus_, kind);
    const bool isPlus = kind == DatabaseKind::kPlus;
    for (QMenu* menu : {plain.merges, plain.sorts, plain.duplicates}) {
      EXPECT_EQ(menu->menuAction()->isVisible(), !isPlus) << menu->title().toStdString();
    }
    for (QMenu* menu : {plus.merges, plus.sorts, plus.duplicates}) {
      EXPECT_EQ(menu->menuAction()->isVisible(), isPlus) << menu->title().toStdString();
    }
  }
  EXPECT_EQ(plain.merges->actions().size(), 4);
  EXPECT_EQ(plus.merges->actions().size(), 1);  // the join only
  EXPECT_EQ(plus.merges->title().toStdString(), Utf8Bytes(u8"Sorviﾌﾟﾗｽﾌｧｲﾙ併合(&M)"));
  EXPECT_EQ(plus.duplicates->title().toStdString(), Utf8Bytes(u8"Sorviﾌﾟﾗｽ重複削除(&U)"));
  EXPECT_EQ(menus_.plainDuplicates, plain.duplicates);
  std::set<QString> names;
  for (const RebuildMenuSet* set : {&plain, &plus}) {
    EXPECT_TRUE(set->findDuplicates->isEnabled());
    EXPECT_TRUE(set->removeDuplicates->isEnabled());
    for (QMenu* menu : {set->merges, set->sorts, set->duplicates}) {
      for (QAction* item : menu->actions()) {
        EXPECT_FALSE(item->objectName().isEmpty()) << item->text().toStdString();
        EXPECT_TRUE(names.insert(item->objectName()).second) << item->text().toStdString();
      }
    }
  }
}

// Sorting newest first puts the 2001 game (tag 2) before the 2000 game (tag 3) and the 1999 game
// (tag 1).
TEST_F(FileCommandsTest, SortNewestFirstReordersTheGamesUnderThePanel) {
  Open(Make("open", DatabaseKind::kPlain,
            {{1999, 1, 1, 0, 1, 4, ""}, {2001, 5, 1, 0, 2, 5, ""}, {2000, 3, 3, 0, 3, 6, ""}}),
       DatabaseKind::kPlain);
  const PanelDuringRun during = Trigger(menus_.plainRebuild.sortDescending);

  EXPECT_EQ(TagsOf(state_.idxPath), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(messages_->questions.size(), 2u);
  // Two questions are asked; the last is the confirmation naming the file and the order.
  EXPECT_EQ(messages_->questions.back(),
            state_.idxPath + Sjis(u8" を \r日付逆順にソートします。\r\rよろしいですか？"));
  EXPECT_EQ(LastShown(), Sjis(u8"\rファイルのソートが終わりました。"));
  EXPECT_EQ(reopened_, 1);
  // The descending item fixes the order, so neither the picker nor the order dialog opens.
  EXPECT_EQ(pickers_ + orderDialogs_, 0);  // the item is the order

  EXPECT_TRUE(during.seen && during.visible && during.busyCursor);
  EXPECT_EQ(during.caption.toStdString(), Utf8Bytes(u8"【 ソート中 】"));
  // The counter reads 0 at the first report.
  EXPECT_EQ(during.counter.toStdString(), "(     0 )");
  // The panel closes before the database is reopened, and the busy cursor is gone at the end.
  EXPECT_TRUE(panelHiddenAtReopen_);
  EXPECT_EQ(messages_->overPanel, 0);
  EXPECT_FALSE(commands_->Panel().isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileCommandsTest, PlusJoinAppendsThePickedPlusDatabaseWithItsComments) {
  Open(Make("open", DatabaseKind::kPlus, {{2000, 1, 1, 0, 1, 4, "a"}}), DatabaseKind::kPlus);
  const std::string picked =
      Make("picked", DatabaseKind::kPlus, {{1990, 1, 1, 0, 2, 5, "b"}, {2010, 1, 1, 0, 3, 6, ""}});
  // The picker is given the picked database's .ipx file.
  pick_ = SiblingPath(picked, ".ipx");
  Trigger(menus_.plusRebuild.join);

  EXPECT_EQ(pickerTitle_, Utf8Bytes(u8"棋譜ファイルの接合"));
  EXPECT_EQ(pickerFilter_, Utf8Bytes(u8"Sorviﾌﾟﾗｽｲﾝﾃﾞｯｸｽ(*.ipx *.IPX)"));
  EXPECT_EQ(pickerFolder_, folder_.string());  // the open database's folder
  EXPECT_EQ(orderDialogs_, 0);                 // a join does not sort
  RecordedMessages quiet;
  const std::vector<testing::GameView> games =
      ReadGames(state_.idxPath, DatabaseKind::kPlus, quiet);
  EXPECT_EQ(Tags(games), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(games.size(), 3u);
  // The second game came from the picked database and keeps its start and move comments.
  EXPECT_EQ(games[1].startComment, "b@start");
  EXPECT_EQ(games[1].moveComment, "b@1");
  EXPECT_EQ(LastShown(), Sjis(u8"\rファイル接合が終わりました。"));
  EXPECT_EQ(reopened_, 1);
}

TEST_F(FileCommandsTest, FullMergeRemovesTheCopiesInTheChosenOrder) {
  Open(Make("open", DatabaseKind::kPlain, {{2000, 1, 1, 7, 1, 4, ""}, {2005, 1, 1, 7, 2, 5, ""}}),
       DatabaseKind::kPlain);
  // Game 4 is game 2 again (the tag lies in a reserved word, which is not compared).
  pick_ =
      Make("picked", DatabaseKind::kPlain, {{1999, 1, 1, 7, 3, 6, ""}, {2005, 1, 1, 7, 4, 5, ""}});
  // Ascending order: the 1999 game (tag 3) comes first, then 2000 (tag 1) and 2005 (tag 2); game 4
  // is dropped as a copy of game 2.
  order_ = SortOrder::kAscending;
  Trigger(menus_.plainRebuild.fullMerge);

  EXPECT_EQ(pickerTitle_, Utf8Bytes(u8"棋譜ファイルの完全合併"));
  EXPECT_EQ(pickerFilter_, Utf8Bytes(u8"Sorviｲﾝﾃﾞｯｸｽ･ﾌｧｲﾙ(*.idx *.IDX)"));
  EXPECT_EQ(orderDialogs_, 1);
  EXPECT_EQ(TagsOf(state_.idxPath), (std::vector<int>{3, 1, 2}));
  // The first question is the confirmation naming both files.
  EXPECT_EQ(messages_->questions.front(),
            state_.idxPath + Sjis(u8" に\r") + pick_ +
                Sjis(u8" を\r併合します。\r\r　　　　よろしいですか？"));
  EXPECT_EQ(LastShown(), Sjis(u8"ファイル合併が終わりました。\r\r1件の重複棋譜を削除しました。"));
  EXPECT_EQ(reopened_, 1);
}

TEST_F(FileCommandsTest, RemovingIdenticalGamesReportsTheCountAndReopens) {
  struct Case {
    const char* what;
    std::vector<GameSpec> games;
    std::vector<int> kept;
    const char8_t* message;
  };
  // The first case has games 1 and 3 identical, so game 3 goes; in the second, the two games
  // differ in the spec's sixth value and both stay.
  const std::vector<Case> cases = {
      {"one copy",
       {{2001, 1, 1, 3, 1, 4, ""}, {1999, 1, 1, 3, 2, 4, ""}, {2001, 1, 1, 3, 3, 4, ""}},
       {1, 2},
       u8"\r1件の重複棋譜を削除しました。"},
      {"different moves are kept",
       {{2001, 1, 1, 3, 1, 4, ""}, {2001, 1, 1, 3, 2, 5, ""}},
       {1, 2},
       u8"\r同一棋譜はありませんでした。"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh start per case clears the recorded messages and questions.
    Start(true);
    reopened_ = orderDialogs_ = 0;
    Open(Make("db" + std::to_string(n++), DatabaseKind::kPlain, c.games), DatabaseKind::kPlain);
    Trigger(menus_.plainRebuild.removeDuplicates);
    // The order dialog opens even for this command, and the game is sorted in its default
    // descending order.
    EXPECT_EQ(orderDialogs_, 1);
    EXPECT_EQ(TagsOf(state_.idxPath), c.kept);
    EXPECT_EQ(LastShown(), Sjis(c.message));
    EXPECT_EQ(reopened_, 1);  // sorted even when nothing was removed
    // The first confirmation offers Yes and Cancel.
    EXPECT_EQ(messages_->buttonsAsked.front(), ConfirmButtons::kYesCancel);
  }
}

TEST_F(FileCommandsTest, RefusalsShowTheirMessageAndChangeNothing) {
  const std::string open =
      Make("open", DatabaseKind::kPlain, {{2005, 1, 1, 0, 1, 4, ""}, {2000, 1, 1, 0, 2, 5, ""}});
  const std::string other = Make("other", DatabaseKind::kPlain, {{2003, 1, 1, 0, 3, 4, ""}});
  // Bytes of the open index, compared after each case to prove nothing was written.
  const Bytes before = ReadAll(open);
  const RebuildMenuSet& plain = menus_.plainRebuild;
  struct Case {
    const char* what;
    QAction* item;
    std::function<void()> arrange;
    const char8_t* message;  // nullptr: none
    int pickers;
    // When set, Start is called with false so the logic's own confirmations are refused.
    bool declines = false;  // the logic's questions are answered No
  };
  const std::vector<Case> cases = {
      {"merge without a database", plain.merge, [this] { state_ = {}; },
       u8"棋譜ファイルが読み込まれていません！\r\r先に棋譜ファイルを読み込んでください。", 0},
      {"sort without a database", plain.sortAscending, [this] { state_ = {}; },
       u8"\r棋譜ファイルが読み込まれていません。", 0},
      {"duplicates without a database", plain.removeDuplicates, [this] { state_ = {}; },
       u8"\rSorvi形式の棋譜ファイルが読み込まれていません。", 0},
      {"join while a text record is shown", plain.join, [this] { textRecord_ = true; },
       u8"現在読み込まれている棋譜ファイルは\r\rSorvi形式の棋譜ファイルではありません。", 0},
      {"merge with itself", plain.merge, [this, &open] { pick_ = open; },
       u8"\r同一ファイルの合併はできません！", 1},
      {"join with itself", plain.join, [this, &open] { pick_ = open; },
       u8"\r同一ファイルの接合はできません！", 1},
      {"picker cancelled", plain.fullMerge, [this] { pick_.clear(); }, nullptr, 1},
      {"order dialog cancelled", plain.merge,
       [this, &other] {
         pick_ = other;
         order_.reset();
       },
       nullptr, 1},
      {"merge declined", plain.merge, [this, &other] { pick_ = other; }, nullptr, 1, true},
      {"sort declined", plain.sortDescending, [] {}, nullptr, 0, true},
      {"unsaved game kept", plain.sortDescending, [this] { mayDiscard_ = false; }, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same settings; arrange then changes only what the case is about.
    Start(!c.declines);
    Open(open, DatabaseKind::kPlain);
    textRecord_ = false;
    mayDiscard_ = true;
    pick_.clear();
    order_ = SortOrder::kDescending;
    pickers_ = reopened_ = orderDialogs_ = 0;
    c.arrange();
    Trigger(c.item);
    // A refusal shows exactly one warning; a cancel, a declined question or an unsaved game shows
    // nothing.
    if (c.message) {
      ASSERT_EQ(messages_->shown.size(), 1u);
      EXPECT_EQ(messages_->shown[0].text, Sjis(c.message));
      EXPECT_EQ(messages_->shown[0].kind, MessageKind::kWarning);
    } else {
      EXPECT_TRUE(messages_->shown.empty());
    }
    EXPECT_EQ(pickers_, c.pickers);
    // No case may reopen the database, leave the panel up or leave the busy cursor set.
    EXPECT_EQ(reopened_, 0);
    EXPECT_EQ(ReadAll(open), before);
    EXPECT_FALSE(commands_->Panel().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(FileCommandsTest, DistributedMergeAsksForTheMediumThenReplacesTheNewestGames) {
  const std::vector<GameSpec> target = {
      {2000, 3, 1, 0, 1, 4, ""}, {1999, 6, 1, 0, 2, 4, ""}, {1998, 1, 1, 0, 3, 4, ""}};
  const std::string distributed =
      Make("KIFU", DatabaseKind::kPlain, {{2001, 1, 1, 0, 4, 5, ""}, {1999, 7, 1, 0, 5, 5, ""}});
  const std::string medium = (folder_ / "medium").string();
  std::filesystem::create_directories(medium);
  struct Case {
    const char* what;
    std::string drive;
    std::vector<Answer> answers;
    std::string startFolder;  // empty: no picker
    std::vector<int> tags;
  };
  // Without a removable drive no question is asked and the picker starts at "/"; Yes starts it on
  // the medium, No at "/", and Cancel ends the command with the database unchanged.
  const std::vector<Case> cases = {
      {"no removable medium", "", {}, "/", {4, 5, 2, 3}},
      {"from the medium", medium + "/", {Answer::kYes}, medium, {4, 5, 2, 3}},
      {"from elsewhere", medium + "/", {Answer::kNo}, "/", {4, 5, 2, 3}},
      {"cancelled", medium + "/", {Answer::kCancel}, "", {1, 2, 3}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(true);
    // Each case gets its own copy of the target database, so earlier merges do not carry over.
    Open(Make("open" + std::to_string(n++), DatabaseKind::kPlain, target), DatabaseKind::kPlain);
    drive_ = c.drive;
    questions_.answers.assign(c.answers.begin(), c.answers.end());
    questions_.asked.clear();
    pick_ = distributed;
    pickers_ = reopened_ = 0;
    pickerFolder_.clear();
    Trigger(menus_.plainRebuild.distributedMerge);
    EXPECT_EQ(questions_.asked.size(), c.answers.size());
    if (!c.answers.empty()) {
      EXPECT_EQ(questions_.asked[0],
                medium + Utf8Bytes(u8" ドライブに\r配布データをセットして下さい。\r\r"
                                   u8"ＦＤ以外から併合する場合は\r「いいえ」をクリックして下さい。"));
    }
    EXPECT_EQ(pickerFolder_, c.startFolder);
    // After a merge, game 1, the newest target game, is gone, and the distributed games 4 and 5
    // come ahead of games 2 and 3.
    EXPECT_EQ(TagsOf(state_.idxPath), c.tags);
    // A reopen happens only when the picker opened, that is, when the merge ran.
    EXPECT_EQ(reopened_, c.startFolder.empty() ? 0 : 1);
    if (!c.startFolder.empty()) {
      EXPECT_EQ(pickerTitle_, Utf8Bytes(u8"配布データを開く"));
      EXPECT_EQ(LastShown(), Sjis(u8"\r配布データ併合処理が終わりました。"));
    }
  }

  // An open database out of date order is refused before the medium is asked for.
  Start(true);
  // These games are stored oldest first, so the open database is out of date order.
  Open(Make("unsorted", DatabaseKind::kPlain,
            {{1998, 1, 1, 0, 1, 4, ""}, {2000, 1, 1, 0, 2, 4, ""}}),
       DatabaseKind::kPlain);
  drive_ = medium + "/";
  questions_.asked.clear();
  pickers_ = 0;
  Trigger(menus_.plainRebuild.distributedMerge);
  EXPECT_TRUE(questions_.asked.empty());
  EXPECT_EQ(pickers_, 0);
  // The warning names the open index path, converted to Shift JIS like the rest of the message.
  EXPECT_EQ(LastShown(),
            Sjis(u8"併合元の棋譜データがソートされていません。\r\r（") + Utf8ToSjisLossy(state_.idxPath) +
                Sjis(u8"）"));
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // The QApplication has to exist before any test builds a widget, and it lives until every test
  // has run.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
