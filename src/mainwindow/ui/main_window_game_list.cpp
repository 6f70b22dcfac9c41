// The game list window as seen from the main window: what it is shown with, and what
// the main window does when it closes.
#include "listsearch/ui/form_itiran.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

static_assert(kGameListOpened == TFormItiran::kOpenGame &&
              kGameListNarrow == TFormItiran::kNarrowSearch);

void TForm1::ConnectGameList() {
  // Questions from the list are centred on the list, unless a test answers them.
  if (options_.messages == nullptr || options_.questions == nullptr) {
    listBoxes_ = std::make_unique<MessageBoxes>(windows_.itiran);
  }
  hooks.gameList = [this](std::string& keyLine) { return RunGameListWindow(keyLine); };
}

int TForm1::RunGameListWindow(std::string& keyLine) {
  GameListWindowContext context;
  context.state = services_->OpenDatabaseState();
  context.masters = services_->LoadedMasterTables();
  context.programFolder = programFolder_;
  context.smallLayout = board_->Layout() == LayoutSize::kSmall;
  context.westernDates = &settings_.form.dateType;
  context.resultWords = &settings_.form.winType;
  context.warekiDisp = settings_.shogi.warekiDisp;
  context.messages = options_.messages ? options_.messages : listBoxes_.get();
  context.questions = options_.questions ? options_.questions : listBoxes_.get();
  const int result = windows_.itiran->ShowList(context);
  keyLine = windows_.itiran->KeyLine();
  if (windows_.itiran->ListChanged()) {
    // Deleting or moving games renumbers them: the game shown and the history slots may
    // name other games now.
    kifData_->InitSlots();
    if (result != kGameListOpened) NoGame();
  }
  return result;
}

}  // namespace sorvi
