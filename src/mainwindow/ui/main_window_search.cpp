// The search dialogs and the master-data dialogs as seen from the main window: what they
// are given, and what the main window reloads afterwards.
#include <QDate>

#include "database/master_files.h"
#include "database/ui/form_chg_ks_no.h"
#include "database/ui/form_ks_mnt.h"
#include "database/ui/form_snk_mnt.h"
#include "database/ui/form_sorvi_mnt.h"
#include "listsearch/ui/form_kensaku.h"
#include "listsearch/ui/form_kensaku2.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Aggregate initialisation fills SearchDialogState in member declaration order, so these twelve
// values must stay in the order of its members; ToSettings below is the member-by-member inverse.
SearchDialogState FromSettings(const SearchSettings& s) {
  return {s.ksMode, s.sente, s.gote,   s.sorvi,  s.sorvi2, s.senkei,
          s.shohai, s.teai,  s.fromYY, s.fromMM, s.toYY,   s.toMM};
}

// Overwrites all twelve search fields, so every choice the dialog left in d replaces the stored
// one.
void ToSettings(const SearchDialogState& d, SearchSettings& s) {
  s.ksMode = d.playerMode;
  s.sente = d.player1Item;
  s.gote = d.player2Item;
  s.sorvi = d.tournament;
  s.sorvi2 = d.subTournament;
  s.senkei = d.opening;
  s.shohai = d.resultItem;
  s.teai = d.handicapItem;
  s.fromYY = d.fromYear;
  s.fromMM = d.fromMonth;
  s.toYY = d.toYear;
  s.toMM = d.toMonth;
}

// The settings file keeps nine texts of each history ([Kensaku2]); the dialog ten.
DetailSearchMemory FromSettings(const DetailSearchSettings& s) {
  DetailSearchMemory m;
  // The array's order fixes which settings row feeds history f, and ToSettings uses the same
  // order; empty texts are dropped, so rows "a", "", "b" give the history "a", "b".
  const DetailSearchSettings::Rows* rows[] = {&s.kishi1, &s.kishi2, &s.sorvi,
                                              &s.place,  &s.kiroku, &s.bikou};
  for (int f = 0; f < kDetailFieldCount; ++f) {
    for (const std::string& text : *rows[f]) {
      if (!text.empty()) m.histories[f].push_back(text);
    }
  }
  // The third rating member has no settings counterpart: it always starts false, and ToSettings
  // does not store it.
  m.ratings = {s.rating1, s.rating2, false, s.rating1F, s.rating1T, s.rating2F, s.rating2T};
  return m;
}

void ToSettings(const DetailSearchMemory& m, DetailSearchSettings& s) {
  DetailSearchSettings::Rows* rows[] = {&s.kishi1, &s.kishi2, &s.sorvi,
                                        &s.place,  &s.kiroku, &s.bikou};
  for (int f = 0; f < kDetailFieldCount; ++f) {
    // Writes exactly as many texts as the row holds: with nine slots a ten-entry history loses its
    // last entry, and a three-entry one leaves six empty strings.
    for (std::size_t i = 0; i < rows[f]->size(); ++i) {
      (*rows[f])[i] = i < m.histories[f].size() ? m.histories[f][i] : std::string();
    }
  }
  s.rating1 = m.ratings.senteOn;
  s.rating2 = m.ratings.goteOn;
  s.rating1F = m.ratings.senteLow;
  s.rating1T = m.ratings.senteHigh;
  s.rating2F = m.ratings.goteLow;
  s.rating2T = m.ratings.goteHigh;
}

}  // namespace

void TForm1::ConnectSearch() {
  // Own message boxes are made only when none were injected; RunSearchDialog picks the injected
  // ones first.
  if (options_.messages == nullptr) {
    searchBoxes_ = std::make_unique<MessageBoxes>(windows_.kensaku);
    detailBoxes_ = std::make_unique<MessageBoxes>(windows_.kensaku2);
  }
  hooks.search = [this](bool narrowing) { return RunSearchDialog(narrowing); };
  SyncReplayState();  // the search button is available now
}

bool TForm1::RunSearchDialog(bool narrowing) {
  DatabaseState* state = services_->OpenDatabaseState();
  if (state == nullptr) return false;
  // The remembered choices are read afresh on each call and stored back only when the search
  // dialog is accepted.
  SearchDialogState remembered = FromSettings(settings_.search);
  SearchDialogContext c;
  c.state = state;
  c.masters = services_->LoadedMasterTables();
  c.remembered = &remembered;
  c.messages = options_.messages ? options_.messages : searchBoxes_.get();
  // Reads kifData_ when the dialog calls it, so it gets the position shown at that moment rather
  // than the one shown when the dialog opened.
  c.boardPosition = [this] {
    PositionTarget t;
    t.board = kifData_->pos.board;
    t.senteHand = kifData_->pos.senteHand;
    t.goteHand = kifData_->pos.goteHand;
    return t;
  };
  c.today = [] { return std::pair{QDate::currentDate().year(), QDate::currentDate().month()}; };
  TFormKensaku& dialog = *windows_.kensaku;
  dialog.SetContext(c);
  dialog.FillChoices();
  // Narrowing needs a list that a search has made smaller than the database.
  const bool narrow =
      narrowing && static_cast<std::int64_t>(state->gameList.size()) < state->gameCount;
  // narrow is true only for a list smaller than the database: 120 listed games out of 5000 allow
  // narrowing, a list of all 5000 does not, even when narrowing was asked for.
  int result = dialog.Open(narrow);
  if (result == QDialog::Accepted) ToSettings(remembered, settings_.search);
  // 詳 細 検 索 opens the detailed dialog; its 戻る comes back here.
  while (result == kOpenDetailSearch) {
    // The detail memory is stored back whatever the detailed dialog returns; an accept replaces
    // the list and ends with true, 戻る reopens the search dialog with the same narrowing, and any
    // other result ends with false.
    DetailSearchMemory memory = FromSettings(settings_.detail);
    windows_.kensaku2->SetContext(
        {state, &memory, options_.messages ? options_.messages : detailBoxes_.get(), nullptr,
         ResolveDatFolder(SjisToUtf8(settings_.shogi.datPath), programFolder_)});
    const int detail = windows_.kensaku2->Open();
    ToSettings(memory, settings_.detail);
    if (detail == QDialog::Accepted) {
      dialog.NoteListReplaced();
      return true;
    }
    if (detail != kBackToSearchDialog) return false;
    result = dialog.Open(narrow);
    if (result == QDialog::Accepted) ToSettings(remembered, settings_.search);
  }
  return result == QDialog::Accepted;
}

void TForm1::ConnectMasterDialogs() {
  // The dat folder is resolved at each trigger, so a datPath changed after connecting is used;
  // reload re-reads the master tables only after a dialog is accepted.
  const auto datFolder = [this] {
    return ResolveDatFolder(SjisToUtf8(settings_.shogi.datPath), programFolder_);
  };
  const auto reload = [this, datFolder] {
    services_->LoadMasterTables(datFolder(), settings_.shogi.ksOrder, DatabaseOpen());
  };
  connect(menus_.playerNames, &QAction::triggered, this, [this, datFolder, reload] {
    TFormKsMnt dialog(datFolder(), *messages_, this);
    if (dialog.exec() == QDialog::Accepted) reload();
  });
  connect(menus_.tournamentNames, &QAction::triggered, this, [this, datFolder, reload] {
    const MasterTables* tables = services_->LoadedMasterTables();
    // Without loaded master tables there is nothing to hand the dialog, so the menu item does
    // nothing.
    if (tables == nullptr) return;
    TFormSorviMnt dialog(tables->tournaments, datFolder(), *messages_, this);
    if (dialog.exec() == QDialog::Accepted) reload();
  });
  connect(menus_.openingNames, &QAction::triggered, this, [this, datFolder, reload] {
    const MasterTables* tables = services_->LoadedMasterTables();
    if (tables == nullptr) return;
    TFormSnkMnt dialog(tables->openings, datFolder(), *messages_, this);
    if (dialog.exec() == QDialog::Accepted) reload();
  });
  connect(menus_.playerNumbers, &QAction::triggered, this, [this] {
    const DatabaseState* state = services_->OpenDatabaseState();
    // Renumbering needs an open database with an index file; after an accept the database is
    // reopened from the same path so the new numbers are read.
    if (state == nullptr || state->idxPath.empty()) return;
    const std::string path = state->idxPath;
    TFormChgKsNo dialog(path, *messages_, this);
    if (dialog.exec() == QDialog::Accepted) OpenDatabaseFile(path, false);
  });
}

}  // namespace sorvi
