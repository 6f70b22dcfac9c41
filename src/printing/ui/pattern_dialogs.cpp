/*
 * Puts the pattern load, save and delete dialogs in front of the pattern file commands. Load and
 * delete share ChooseListed, which fills the list form from the folder in the given mode. Each
 * command stops with nullopt or false as soon as its dialog is cancelled, and only a completed
 * choice reaches the file step.
 */
#include "printing/ui/pattern_dialogs.h"

#include "printing/ui/form_km_load.h"
#include "printing/ui/form_km_save.h"

namespace sorvi {

namespace {

// The folder is listed each time the form opens, so the list includes patterns saved or deleted
// earlier in the run.
std::optional<PatternListEntry> ChooseListed(QWidget* parent, const std::string& programFolder,
                                             PatternListMode mode, UserMessages& messages) {
  TFormKmLoad form(mode, messages, parent);
  form.SetEntries(ListPatterns(programFolder));
  return form.Choose();
}

}  // namespace

std::optional<LoadedPattern> ChoosePatternToLoad(QWidget* parent, const std::string& programFolder,
                                                 UserMessages& messages) {
  const std::optional<PatternListEntry> chosen =
      ChooseListed(parent, programFolder, PatternListMode::kLoad, messages);
  return chosen ? PatternToLoad(*chosen, messages) : std::nullopt;
}

bool SavePatternAs(QWidget* parent, const std::string& programFolder, const Position& position,
                   UserMessages& messages) {
  TFormKmSave form(programFolder, messages, parent);
  const std::optional<PatternSaveName> name = form.Choose();
  if (!name) return false;
  Position derived = position;  // the text comes from the piece table, not stale arrays
  // The board is rebuilt on a copy, so the caller's position is left as it was.
  derived.RebuildBoard();
  return SavePattern(programFolder, *name, derived.PositionTextBody(), messages);
}

bool DeleteChosenPattern(QWidget* parent, const std::string& programFolder, UserMessages& messages) {
  const std::optional<PatternListEntry> chosen =
      ChooseListed(parent, programFolder, PatternListMode::kDelete, messages);
  // Short-circuit evaluation means DeletePattern runs only when an entry was chosen.
  return chosen && DeletePattern(*chosen, messages);
}

}  // namespace sorvi
