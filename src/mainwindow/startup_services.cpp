/*
 * Connects the start-up calls to the database library: the master tables and database state belong
 * to BasicStartupServices, and each open builds a context that joins them with the window's parts
 * passed in DatabaseOpening.
 */
#include "mainwindow/startup_services.h"

#include <filesystem>

#include "database/comment_work_file.h"

namespace sorvi {

namespace {

// Any value other than 1, including 0, sorts players by name.
PlayerOrder PlayerOrderOf(int ksOrder) {
  return ksOrder == 1 ? PlayerOrder::kByRegistration : PlayerOrder::kByName;
}

}  // namespace

void BasicStartupServices::LoadMasterTables(const std::string& datFolder, int ksOrder,
                                            bool databaseOpen) {
  sorvi::LoadMasterTables(datFolder, PlayerOrderOf(ksOrder), databaseOpen, masters_, messages_);
}

OpenDatabaseContext BasicStartupServices::ContextFor(const DatabaseOpening& opening) {
  return {state_,         masters_,          opening.kifData,
          opening.recent, opening.datFolder, PlayerOrderOf(opening.ksOrder),
          opening.window, messages_};
}

OpenOutcome BasicStartupServices::OpenDatabase(const std::string& fsPath, bool clearHistory,
                                               const DatabaseOpening& opening) {
  OpenDatabaseContext ctx = ContextFor(opening);
  return sorvi::OpenDatabase(fsPath, clearHistory, ctx);
}

OpenOutcome BasicStartupServices::OpenChosenDatabase(const std::string& fsPath,
                                                     const DatabaseOpening& opening) {
  OpenDatabaseContext ctx = ContextFor(opening);
  return sorvi::OpenChosenDatabase(fsPath, ctx);
}

// Only checks that the click file exists as a regular file; nothing is opened or played, and a
// file-system error gives false.
bool BasicStartupServices::OpenSoundDevice(const std::string& clickFile) {
  std::error_code ec;
  return std::filesystem::is_regular_file(clickFile, ec);
}

void BasicStartupServices::DeleteCommentWorkFile() {
  // With no database open the path is empty and nothing is deleted.
  if (!state_.idxPath.empty()) DeleteWorkFile(state_.idxPath);
}

}  // namespace sorvi
