// What start-up and shutdown need from other parts of the main program: the master
// tables, opening the last database, the diagram book, sound and the record being
// entered. The main window calls only this; BasicStartupServices does what the database
// library already offers and leaves the rest quiet until those parts are connected.
#pragma once

#include <string>

#include "database/database_state.h"
#include "database/master_tables.h"
#include "database/open_database.h"
#include "mainwindow/close_query.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// The window's part in opening a database: what opening reads and replaces besides the
// database state and master tables, which the services own.
struct DatabaseOpening {
  TKifData& kifData;
  RecentFileList& recent;  // the settings' Recent1..Recent10
  std::string datFolder;   // file-system path of the master files
  int ksOrder = 0;         // KsOrder: 1 = players in registration order
  DatabaseWindow& window;
};

class StartupServices {
 public:
  virtual ~StartupServices() = default;

  // The three name tables from `datFolder` (a file-system path).
  virtual void LoadMasterTables(const std::string& datFolder, int ksOrder, bool databaseOpen) = 0;
  // Position patterns (the DATA/Kyokumen folder).
  virtual void LoadPatternFolder() {}
  // Opens an .idx, .ipx or .kif (sorvi::OpenDatabase). kRefused and kNotOpened leave the
  // open database as it was; start-up then forgets the path.
  virtual OpenOutcome OpenDatabase(const std::string& fsPath, bool clearHistory,
                                   const DatabaseOpening& opening) = 0;
  // The open command's opening: the comment work file of the open database goes first.
  virtual OpenOutcome OpenChosenDatabase(const std::string& fsPath,
                                         const DatabaseOpening& opening) = 0;
  virtual bool IsPlusDatabase() const = 0;
  // The .idx of the open database, empty when none.
  virtual std::string DatabasePath() const = 0;
  // Opens the working copy of the last diagram book at `page`.
  virtual void OpenDiagramBook(const std::string& fsPath, int page) { (void)fsPath, (void)page; }
  virtual void LoadWebTemplates() {}
  // False when the piece-click file cannot be played (sound output is then unusable).
  virtual bool OpenSoundDevice(const std::string& clickFile) = 0;

  // The record and book under edit, asked about before closing.
  virtual bool RecordEntryInProgress() const { return false; }
  virtual bool RecordModified() const { return false; }
  virtual void SaveRecord() {}
  virtual bool DiagramBookModified() const { return false; }
  virtual Answer AskDiagramBookSave() { return Answer::kNo; }

  // Shutdown: removes the comment work file beside the open database.
  virtual void DeleteCommentWorkFile() = 0;

  // The open database and its master tables, for replay; null in stand-ins without them.
  virtual DatabaseState* OpenDatabaseState() { return nullptr; }
  virtual const MasterTables* LoadedMasterTables() const { return nullptr; }
};

class BasicStartupServices : public StartupServices {
 public:
  explicit BasicStartupServices(UserMessages& messages) : messages_(messages) {}

  void LoadMasterTables(const std::string& datFolder, int ksOrder, bool databaseOpen) override;
  OpenOutcome OpenDatabase(const std::string& fsPath, bool clearHistory,
                           const DatabaseOpening& opening) override;
  OpenOutcome OpenChosenDatabase(const std::string& fsPath,
                                 const DatabaseOpening& opening) override;
  bool IsPlusDatabase() const override { return state_.kind == DatabaseKind::kPlus; }
  std::string DatabasePath() const override { return state_.idxPath; }
  bool OpenSoundDevice(const std::string& clickFile) override;
  void DeleteCommentWorkFile() override;

  DatabaseState& State() { return state_; }
  MasterTables& Masters() { return masters_; }
  DatabaseState* OpenDatabaseState() override { return &state_; }
  const MasterTables* LoadedMasterTables() const override { return &masters_; }

 private:
  OpenDatabaseContext ContextFor(const DatabaseOpening& opening);

  UserMessages& messages_;
  DatabaseState state_;
  MasterTables masters_;
};

}  // namespace sorvi
