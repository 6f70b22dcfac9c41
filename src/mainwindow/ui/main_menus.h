// The main window's menu bar. Commands of parts not built yet are present but disabled;
// the window connects the ones it handles.
#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "database/database_state.h"
#include "database/recent_files.h"
#include "mainwindow/board/board_geometry.h"
#include "mainwindow/entry/entry_moves.h"
#include "mainwindow/settings.h"

namespace sorvi {

// The merge, sort and duplicate commands of one database kind. The plus set has only the
// join of the merge commands; the items it lacks stay null.
struct RebuildMenuSet {
  QMenu* merges = nullptr;  // the 併合 submenu
  QAction* distributedMerge = nullptr;
  QAction* fullMerge = nullptr;
  QAction* merge = nullptr;
  QAction* join = nullptr;
  QMenu* sorts = nullptr;  // the ｿｰﾄ submenu: 日付逆順, 日付昇順
  QAction* sortDescending = nullptr;
  QAction* sortAscending = nullptr;
  QMenu* duplicates = nullptr;        // the 重複削除 submenu
  QAction* findDuplicates = nullptr;  // 重複棋譜検索
  QAction* removeDuplicates = nullptr;
};

struct MainMenus {
  QMenu* file = nullptr;
  QMenu* record = nullptr;
  QMenu* textOutput = nullptr;
  QMenu* bitmapOutput = nullptr;
  QMenu* view = nullptr;
  QMenu* settings = nullptr;
  QMenu* help = nullptr;

  QAction* open = nullptr;           // 棋譜読込
  // 棋譜入力
  QAction* newRecord = nullptr;
  QAction* correctRecord = nullptr;
  QAction* changeRecordInfo = nullptr;  // visible only while entering
  QAction* saveNew = nullptr;
  QAction* saveCorrection = nullptr;
  QAction* undoStep = nullptr;  // the last move entered or editing step, Backspace
  QAction* redoStep = nullptr;  // Shift+Backspace
  QMenu* otherEndings = nullptr;  // その他の終了
  std::vector<std::pair<QAction*, EndingItem>> endings;  // 投了, 中断 and the others
  QMenu* importMenu = nullptr;         // 棋譜ｲﾝﾎﾟｰﾄ
  QAction* importFiles = nullptr;      // ファイル指定
  QAction* importFolder = nullptr;     // フォルダ指定
  QAction* importHalvane = nullptr;    // Halvane
  QAction* importClipboard = nullptr;  // クリップボード, Ctrl+V
  QMenu* exportMenu = nullptr;       // 棋譜ｴｸｽﾎﾟｰﾄ, hidden until Ctrl+Alt+Shift+E
  QAction* kakinokiExport = nullptr;  // 柿木形式: the KIF file
  RebuildMenuSet plainRebuild;       // shown for a plain database
  RebuildMenuSet plusRebuild;        // shown for a plus database
  QMenu* plainDuplicates = nullptr;  // plainRebuild.duplicates
  // Disabled until the window connects them (file_manage_commands.h).
  QAction* newDatabase = nullptr;      // 新規作成
  QAction* renameDatabase = nullptr;   // 棋譜ﾌｧｲﾙ名変更
  QAction* switchDatFolder = nullptr;  // DATﾌｧｲﾙ切替
  QAction* convertToPlus = nullptr;    // Sorvi→Sorviﾌﾟﾗｽ･ｺﾝﾊﾞｰﾄ, plain databases only
  QAction* fillPlayerNumbers = nullptr;  // 棋士番号一括設定 in plusTools
  QAction* backupDatabase = nullptr;     // バックアップ → 棋譜ファイル
  QAction* backupDatFiles = nullptr;     // バックアップ → DATファイル
  QMenu* plusTools = nullptr;      // Sorviﾌﾟﾗｽﾃﾞｰﾀ･ﾂｰﾙ, plus databases only
  QAction* printRecord = nullptr;      // 棋譜印刷: the game on the board
  QAction* printBlankSheet = nullptr;  // 棋譜用紙印刷: the record sheet to fill in by hand
  QAction* exit = nullptr;         // MENU01_99
  QAction* environment = nullptr;  // 動作環境
  QAction* gameTextFile = nullptr;       // 棋譜ﾌｧｲﾙ出力
  QAction* gameTextClipboard = nullptr;  // 棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力, Ctrl+C
  QMenu* positionFile = nullptr;         // 局面ﾌｧｲﾙ出力
  QAction* positionExternal = nullptr;   // 外字出力
  QAction* positionStandard = nullptr;   // 標準文字出力
  QAction* positionClipboard = nullptr;  // 局面ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力, Ctrl+N
  QAction* diagramFile = nullptr;        // 局面図ﾌｧｲﾙ出力
  QAction* diagramClipboard = nullptr;   // 局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力
  std::array<QAction*, 3> diagramPhone{};  // i mode 6x5, 7x6, 9x9: hidden until Ctrl+Alt+Shift+I
  QAction* diagramSettings = nullptr;    // 局面図設定
  QMenu* bookMenu = nullptr;             // ﾌｧｲﾙ → 局面図: the diagram book
  QAction* bookNew = nullptr;
  QAction* bookOpen = nullptr;
  QAction* bookSave = nullptr;
  QAction* bookSaveAs = nullptr;
  QAction* bookWindow = nullptr;         // 局面編集/印刷 in the submenu
  QAction* bookWindowFile = nullptr;     // the same at the foot of the ﾌｧｲﾙ menu
  QAction* bookAdd = nullptr;            // the position on display into the book
  QAction* playerNames = nullptr;      // 棋士名登録
  QAction* tournamentNames = nullptr;  // 棋戦名登録
  QAction* openingNames = nullptr;     // 戦型名登録
  QAction* playerNumbers = nullptr;    // 棋士番号一括変換, hidden until Ctrl+Shift+M
  QAction* smallLayout = nullptr;
  QAction* standardLayout = nullptr;
  QAction* largeLayout = nullptr;
  QAction* fitWindow = nullptr;  // ウィンドウに合わせる, saved as FitWindow
  QAction* color256 = nullptr;
  QAction* highColor = nullptr;
  QAction* pieceSet = nullptr;
  QAction* comment = nullptr;  // コメント表示, saved as Comment
  QAction* recentSeparator = nullptr;
  std::array<QAction*, kRecentFileCount> recent{};
};

MainMenus BuildMainMenus(QMenuBar* bar);

// "&1 name" .. "&0 name" for the filled entries; empty entries are hidden.
void ShowRecentFiles(MainMenus& menus, const RecentFileList& recent);

// The command sets of the open database's kind.
void ShowKindMenus(MainMenus& menus, DatabaseKind kind);

// The check mark of the layout shown (or of fitting the window, which excludes the three
// layouts), and the output menus' captions (short in the small layout).
void ShowLayoutMenus(MainMenus& menus, LayoutSize layout, bool fitWindow = false);

// The check marks of the board colour (Color: 1 = high-colour, 0 = 256-colour).
void ShowColourChecks(MainMenus& menus, int color);

}  // namespace sorvi
