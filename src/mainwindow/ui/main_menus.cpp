/*
 * Builds the main window's menu bar into a MainMenus struct of action and menu pointers, which the
 * window later wires up and toggles. BuildMainMenus calls five builders in menu-bar order, so the
 * menus appear left to right as file, record input, text and bitmap output, view, then settings
 * and help. Many items start disabled through Pending, and object names let other code and tests
 * find them. The Show functions then change visibility, checks and captions as the database kind,
 * layout, colour mode and recent-file list change, using the pointers filled by BuildMainMenus.
 */
#include "mainwindow/ui/main_menus.h"

#include <QActionGroup>
#include <QKeySequence>

#include "mainwindow/ui/help_menu.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

namespace {

// An item whose command belongs to a part not built yet.
QAction* Pending(QMenu* menu, const char8_t* caption) {
  // Created disabled; the caller gets the action back so it can be named or enabled later.
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setEnabled(false);
  return action;
}

// Returns the same action, so creation and naming fit in one expression.
QAction* Named(QAction* action, const char* objectName) {
  action->setObjectName(QString::fromLatin1(objectName));
  return action;
}

void ShowRebuildSet(const RebuildMenuSet& set, bool shown) {
  // Hiding a submenu's menuAction hides the whole entry in the file menu; the actions inside are
  // left as they are.
  for (QMenu* menu : {set.merges, set.sorts, set.duplicates}) menu->menuAction()->setVisible(shown);
}

QAction* NamedItem(QMenu* menu, const char8_t* caption, const char* objectName) {
  return Named(menu->addAction(QString::fromUtf8(caption)), objectName);
}

// Both kinds run the same commands; only the captions and the merge items differ.
RebuildMenuSet BuildRebuildMenus(QMenu* file, DatabaseKind kind) {
  // Only kPlus counts as plus; any other kind gets the plain captions and items.
  const bool plus = kind == DatabaseKind::kPlus;
  RebuildMenuSet set;
  set.merges =
      file->addMenu(QString::fromUtf8(plus ? u8"Sorviﾌﾟﾗｽﾌｧｲﾙ併合(&M)" : u8"Sorviﾌｧｲﾙ併合(&M)"));
  // The plus set creates only join; its distributedMerge, fullMerge and merge are not assigned
  // here, so those commands exist only in the plain set.
  if (plus) {
    set.join = NamedItem(set.merges, u8"Sorviﾌﾟﾗｽﾌｧｲﾙ接合(&J)...", "plusJoin");
  } else {
    set.distributedMerge = NamedItem(set.merges, u8"配布ﾃﾞｰﾀ併合(&H)...", "plainDistributedMerge");
    set.fullMerge = NamedItem(set.merges, u8"Sorviﾌｧｲﾙ完全合併(&F)...", "plainFullMerge");
    set.merge = NamedItem(set.merges, u8"Sorviﾌｧｲﾙ合併(&M)...", "plainMerge");
    set.join = NamedItem(set.merges, u8"Sorviﾌｧｲﾙ接合(&J)...", "plainJoin");
  }
  set.sorts =
      file->addMenu(QString::fromUtf8(plus ? u8"Sorviﾌﾟﾗｽﾌｧｲﾙ･ｿｰﾄ(&S)" : u8"Sorviﾌｧｲﾙ･ｿｰﾄ(&S)"));
  // Both sets sit in the same file menu, so the plain and plus prefixes keep the object names of
  // the two sets apart.
  set.sortDescending =
      NamedItem(set.sorts, u8"日付逆順(&R)...", plus ? "plusSortDescending" : "plainSortDescending");
  set.sortAscending =
      NamedItem(set.sorts, u8"日付昇順(&A)...", plus ? "plusSortAscending" : "plainSortAscending");
  set.duplicates =
      file->addMenu(QString::fromUtf8(plus ? u8"Sorviﾌﾟﾗｽ重複削除(&U)" : u8"Sorvi棋譜重複削除(&U)"));
  set.findDuplicates = NamedItem(set.duplicates, u8"重複棋譜検索(&K)...",
                                 plus ? "plusFindDuplicates" : "plainFindDuplicates");
  set.removeDuplicates = NamedItem(set.duplicates, u8"同一棋譜削除(&D)...",
                                   plus ? "plusRemoveDuplicates" : "plainRemoveDuplicates");
  return set;
}

void BuildFileMenu(MainMenus& m, QMenuBar* bar) {
  m.file = bar->addMenu(QString::fromUtf8(u8"ﾌｧｲﾙ(&F)"));
  // Open and exit keep the MENU01_ style names that the other items do not use.
  m.open = Named(m.file->addAction(QString::fromUtf8(u8"棋譜読込(&O)...")), "MENU01_01");
  m.newDatabase = Named(Pending(m.file, u8"新規作成(&N)..."), "newDatabase");
  m.renameDatabase = Named(Pending(m.file, u8"棋譜ﾌｧｲﾙ名変更(&C)..."), "renameDatabase");
  m.switchDatFolder = Named(Pending(m.file, u8"DATﾌｧｲﾙ切替(&D)..."), "switchDatFolder");
  m.file->addSeparator();
  m.bookMenu = m.file->addMenu(QString::fromUtf8(u8"局面図(&K)"));
  m.bookNew = NamedItem(m.bookMenu, u8"新規作成(&N)", "bookNew");
  m.bookOpen = NamedItem(m.bookMenu, u8"読込(&O)", "bookOpen");
  m.bookSave = NamedItem(m.bookMenu, u8"上書き保存(&S)", "bookSave");
  m.bookSaveAs = NamedItem(m.bookMenu, u8"名前を付けて保存(&A)...", "bookSaveAs");
  m.bookWindow = NamedItem(m.bookMenu, u8"局面編集/印刷(&E)", "bookWindow");
  m.importMenu = m.file->addMenu(QString::fromUtf8(u8"棋譜ｲﾝﾎﾟｰﾄ(&I)"));
  m.importFiles = NamedItem(m.importMenu, u8"ファイル指定(&F)", "importFiles");
  m.importFolder = NamedItem(m.importMenu, u8"フォルダ指定(&D)", "importFolder");
  m.importHalvane = NamedItem(m.importMenu, u8"Halvane(&P)", "importHalvane");
  m.importClipboard = NamedItem(m.importMenu, u8"クリップボード(&C)", "importClipboard");
  QMenu* exportMenu = m.file->addMenu(QString::fromUtf8(u8"棋譜ｴｸｽﾎﾟｰﾄ(&E)"));
  m.kakinokiExport = Named(Pending(exportMenu, u8"柿木形式(&K)..."), "kakinokiExport");
  // This action is not stored in MainMenus, so nothing can enable it later.
  Pending(exportMenu, u8"森田形式(&M)...");  // never offered
  // Hiding the submenu also hides the kakinoki item inside it.
  exportMenu->menuAction()->setVisible(false);  // shown by Ctrl+Alt+Shift+E
  m.exportMenu = exportMenu;
  m.file->addSeparator();
  // Both sets are always built, plain first, so the plain submenus sit above the plus ones in the
  // file menu.
  m.plainRebuild = BuildRebuildMenus(m.file, DatabaseKind::kPlain);
  m.plusRebuild = BuildRebuildMenus(m.file, DatabaseKind::kPlus);
  m.plainDuplicates = m.plainRebuild.duplicates;
  // The plain set stays visible, so the menu starts in its plain-database form until ShowKindMenus
  // is called.
  ShowRebuildSet(m.plusRebuild, false);  // until a plus database opens
  m.convertToPlus = Named(Pending(m.file, u8"Sorvi→Sorviﾌﾟﾗｽ･ｺﾝﾊﾞｰﾄ(&P)..."), "convertToPlus");
  m.plusTools = m.file->addMenu(QString::fromUtf8(u8"Sorviﾌﾟﾗｽﾃﾞｰﾀ･ﾂｰﾙ(&T)"));
  m.fillPlayerNumbers =
      Named(Pending(m.plusTools, u8"棋士番号一括設定(&K)..."), "fillPlayerNumbers");
  QMenu* backup = m.file->addMenu(QString::fromUtf8(u8"バックアップ(&B)"));
  m.backupDatabase = Named(Pending(backup, u8"棋譜ファイル(&K)..."), "backupDatabase");
  m.backupDatFiles = Named(Pending(backup, u8"DATファイル(&D)..."), "backupDatFiles");
  m.file->addSeparator();
  m.printRecord = NamedItem(m.file, u8"棋譜印刷...", "printRecord");
  m.printBlankSheet = NamedItem(m.file, u8"棋譜用紙印刷...", "printBlankSheet");
  m.bookWindowFile = NamedItem(m.file, u8"局面編集/印刷...", "bookWindowFile");
  m.file->addSeparator();
  m.exit = Named(m.file->addAction(QString::fromUtf8(u8"終了(&X)")), "MENU01_99");
  // Kept so ShowRecentFiles can hide it when no recent entry is shown.
  m.recentSeparator = m.file->addSeparator();
  // The kRecentFileCount slots come last in the file menu, after exit; they start hidden with
  // empty text and only ShowRecentFiles fills them.
  for (int i = 0; i < kRecentFileCount; ++i) {
    m.recent[i] = m.file->addAction(QString());
    m.recent[i]->setVisible(false);
  }
}

void BuildRecordMenu(MainMenus& m, QMenuBar* bar) {
  m.record = bar->addMenu(QString::fromUtf8(u8"棋譜入力(&K)"));
  m.newRecord = Named(Pending(m.record, u8"棋譜新規入力(&N)"), "newRecord");
  m.correctRecord = Named(Pending(m.record, u8"棋譜修正(&E)"), "correctRecord");
  m.changeRecordInfo = Named(Pending(m.record, u8"棋譜情報変更(&I)"), "changeRecordInfo");
  m.changeRecordInfo->setVisible(false);  // only while entering
  m.record->addSeparator();
  m.saveNew = Named(Pending(m.record, u8"棋譜新規保存(&A)"), "saveNew");
  m.saveCorrection = Named(Pending(m.record, u8"棋譜修正保存(&M)"), "saveCorrection");
  m.record->addSeparator();
  // Not in the original menu: moves entered and editing steps can be taken back.
  m.undoStep = Named(Pending(m.record, u8"入力を戻す(&U)"), "undoStep");
  // Unlike the output menu's keys, these shortcuts are really bound to the actions: Backspace
  // takes a step back, Shift+Backspace redoes it.
  m.undoStep->setShortcut(QKeySequence(Qt::Key_Backspace));
  m.redoStep = Named(Pending(m.record, u8"入力をやり直す(&R)"), "redoStep");
  m.redoStep->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
  m.record->addSeparator();
  // Each ending action is paired with its EndingItem, so one handler can tell which ending was
  // chosen; resignation and suspension sit on the record menu itself.
  m.endings.push_back({Named(Pending(m.record, u8"投了(&T)"), "resign"), EndingItem::kResignation});
  m.endings.push_back({Named(Pending(m.record, u8"中断(&C)"), "suspend"), EndingItem::kSuspension});
  m.otherEndings = m.record->addMenu(QString::fromUtf8(u8"その他の終了(&E)"));
  // Both the submenu and each item in it start disabled, so enabling only one of them leaves its
  // items out of reach.
  m.otherEndings->setEnabled(false);
  const std::pair<const char8_t*, EndingItem> others[] = {
      {u8"千日手(&S)", EndingItem::kRepetition},       {u8"持将棋(&J)", EndingItem::kImpasse},
      {u8"反則負け(&H)", EndingItem::kIllegalMoveLoss}, {u8"以下先手勝ち(&E)", EndingItem::kSenteWinsBelow},
      {u8"以下後手勝ち(&O)", EndingItem::kGoteWinsBelow}, {u8"以下千日手(&N)", EndingItem::kRepetitionBelow},
      {u8"以下持将棋(&J)", EndingItem::kImpasseBelow}};
  // These actions get no object names; code reaches them only through the endings list.
  for (const auto& [caption, item] : others) m.endings.push_back({Pending(m.otherEndings, caption), item});
}

void BuildOutputMenus(MainMenus& m, QMenuBar* bar) {
  m.textOutput = bar->addMenu(QString::fromUtf8(u8"ﾃｷｽﾄ出力(&T)"));
  // Off until a game is shown. The keys are shown, not bound: the window's own key
  // handling runs them, or explains why it cannot.
  m.gameTextFile = Named(Pending(m.textOutput, u8"棋譜ﾌｧｲﾙ出力(&K)..."), "gameTextFile");
  m.gameTextClipboard =
      Named(Pending(m.textOutput, u8"棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力(&C)\tCtrl+C"), "gameTextClipboard");
  m.positionFile = m.textOutput->addMenu(QString::fromUtf8(u8"局面ﾌｧｲﾙ出力"));
  m.positionExternal = Named(Pending(m.positionFile, u8"外字出力(&G)..."), "positionExternal");
  m.positionStandard = Named(Pending(m.positionFile, u8"標準文字出力(&S)..."), "positionStandard");
  m.positionClipboard =
      Named(Pending(m.textOutput, u8"局面ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力(&N)\tCtrl+N"), "positionClipboard");
  // The two USI items are neither stored nor named by the struct, so they stay disabled.
  Named(Pending(m.textOutput, u8"USI局面ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力(&U)"), "usiPositionClipboard");
  Named(Pending(m.textOutput, u8"USI棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力(&I)"), "usiGameClipboard");
  m.bitmapOutput = bar->addMenu(QString::fromUtf8(u8"ﾋﾞｯﾄﾏｯﾌﾟ出力(&B)"));
  m.diagramFile = NamedItem(m.bitmapOutput, u8"局面図ﾌｧｲﾙ出力(&F)", "diagramFile");
  m.diagramClipboard = NamedItem(m.bitmapOutput, u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力(&C)", "diagramClipboard");
  const char8_t* phones[] = {u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力[i mode 6x5](&i)",
                             u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力[i mode 7x6](&j)",
                             u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力[i mode 9x9](&j)"};
  // phones has three captions and i runs up to diagramPhone.size(), so that array can hold at most
  // three entries; all share the name diagramPhone, so code should reach them through the array,
  // not by name.
  for (std::size_t i = 0; i < m.diagramPhone.size(); ++i) {
    m.diagramPhone[i] = NamedItem(m.bitmapOutput, phones[i], "diagramPhone");
    m.diagramPhone[i]->setVisible(false);
  }
  m.bitmapOutput->addSeparator();
  m.bookAdd = NamedItem(m.bitmapOutput, u8"局面図ﾌｧｲﾙに追加(&K)", "bookAdd");
}

void BuildViewMenu(MainMenus& m, QMenuBar* bar) {
  m.view = bar->addMenu(QString::fromUtf8(u8"表示(&V)"));
  // A QActionGroup is exclusive by default: checking one of the four layout items unchecks the
  // others.
  auto* layouts = new QActionGroup(m.view);
  m.smallLayout = m.view->addAction(QString::fromUtf8(u8"縮小盤面で表示[640x480]"));
  m.standardLayout = m.view->addAction(QString::fromUtf8(u8"標準盤面で表示[800x600]"));
  m.largeLayout = m.view->addAction(QString::fromUtf8(u8"拡大盤面で表示[1024x768]"));
  m.fitWindow = Named(m.view->addAction(QString::fromUtf8(u8"ウィンドウに合わせる")), "fitWindow");
  for (QAction* a : {m.smallLayout, m.standardLayout, m.largeLayout, m.fitWindow}) {
    a->setCheckable(true);
    layouts->addAction(a);
  }
  m.view->addSeparator();
  // A second group makes the two colour items exclusive of each other, apart from the layout
  // group.
  auto* colours = new QActionGroup(m.view);
  m.color256 = m.view->addAction(QString::fromUtf8(u8"256色モード(盤･駒台)で表示"));
  m.highColor = m.view->addAction(QString::fromUtf8(u8"ﾊｲｶﾗｰﾓｰﾄﾞ(盤･駒台)で表示"));
  for (QAction* a : {m.color256, m.highColor}) {
    a->setCheckable(true);
    colours->addAction(a);
  }
  m.view->addSeparator();
  m.pieceSet = m.view->addAction(QString::fromUtf8(u8"駒変更..."));
  m.view->addSeparator();
  // Checkable on its own, outside any group.
  m.comment = m.view->addAction(QString::fromUtf8(u8"コメント表示"));
  m.comment->setCheckable(true);
}

void BuildSettingsAndHelp(MainMenus& m, QMenuBar* bar) {
  m.settings = bar->addMenu(QString::fromUtf8(u8"設定(&S)"));
  m.environment = m.settings->addAction(QString::fromUtf8(u8"動作環境..."));
  m.diagramSettings = NamedItem(m.settings, u8"局面図設定...", "diagramSettings");
  m.settings->addSeparator();
  m.playerNames = NamedItem(m.settings, u8"棋士名登録...", "MENU_KishiMnt");
  m.tournamentNames = NamedItem(m.settings, u8"棋戦名登録...", "MENU_SorviMnt");
  m.openingNames = NamedItem(m.settings, u8"戦型名登録...", "MENU_SenkeiMnt");
  // Shown by Ctrl+Shift+M while a database is open.
  m.playerNumbers = NamedItem(m.settings, u8"棋士番号一括変換...", "MENU_ChgKsNo");
  m.playerNumbers->setVisible(false);
  m.settings->addSeparator();
  // Not stored in MainMenus; it can only be found by its object name.
  NamedItem(m.settings, u8"外字登録(&G)", "registerMarksFont");
  // Added last, so help is the rightmost menu; its commands are connected through
  // HelpCommands::Connect.
  m.help = BuildHelpMenu(bar);
}

}  // namespace

// The builders add to the bar in call order, so changing the order here moves the menus on the
// bar.
MainMenus BuildMainMenus(QMenuBar* bar) {
  MainMenus menus;
  BuildFileMenu(menus, bar);
  BuildRecordMenu(menus, bar);
  BuildOutputMenus(menus, bar);
  BuildViewMenu(menus, bar);
  BuildSettingsAndHelp(menus, bar);
  return menus;
}

// An empty string marks an unused slot, and gaps are allowed: with entries 0 and 2 filled and 1
// empty, items 0 and 2 show, item 1 is hidden and the separator shows.
void ShowRecentFiles(MainMenus& menus, const RecentFileList& recent) {
  bool any = false;
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* item = menus.recent[i];
    if (recent[i].empty()) {
      item->setVisible(false);
      continue;
    }
    item->setText(FromSjis(RecentMenuCaption(i, recent[i])));
    // Enabled each time so an entry shows as usable even if it was disabled before.
    item->setEnabled(true);
    item->setVisible(true);
    any = true;
  }
  menus.recentSeparator->setVisible(any);
}

// Plain shows only the plain set and the convert item, plus shows only the plus set and its tools;
// any other kind hides all of them.
void ShowKindMenus(MainMenus& menus, DatabaseKind kind) {
  ShowRebuildSet(menus.plainRebuild, kind == DatabaseKind::kPlain);
  ShowRebuildSet(menus.plusRebuild, kind == DatabaseKind::kPlus);
  menus.plusTools->menuAction()->setVisible(kind == DatabaseKind::kPlus);
  menus.convertToPlus->setVisible(kind == DatabaseKind::kPlain);
}

void ShowLayoutMenus(MainMenus& menus, LayoutSize layout, bool fitWindow) {
  // With fitWindow on, all three size items are unchecked whatever the layout, and only fitWindow
  // is checked.
  menus.smallLayout->setChecked(!fitWindow && layout == LayoutSize::kSmall);
  menus.standardLayout->setChecked(!fitWindow && layout == LayoutSize::kStandard);
  menus.largeLayout->setChecked(!fitWindow && layout == LayoutSize::kLarge);
  menus.fitWindow->setChecked(fitWindow);
  // At 640 pixels the full captions would wrap the menu bar.
  const bool small = layout == LayoutSize::kSmall;
  menus.bitmapOutput->setTitle(QString::fromUtf8(small ? u8"ﾋﾞｯﾄﾏｯﾌﾟ(&B)" : u8"ﾋﾞｯﾄﾏｯﾌﾟ出力(&B)"));
  menus.textOutput->setTitle(QString::fromUtf8(small ? u8"ﾃｷｽﾄ(&T)" : u8"ﾃｷｽﾄ出力(&T)"));
}

// Only a value of 1 checks the high-colour item; every other value, 0 or negative included, checks
// the 256-colour item.
void ShowColourChecks(MainMenus& menus, int color) {
  menus.highColor->setChecked(color == 1);
  menus.color256->setChecked(color != 1);
}

}  // namespace sorvi
