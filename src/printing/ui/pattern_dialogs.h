// The position editor's three pattern commands: each shows its dialog over `parent`
// and does the file work. Messages and questions go through `messages`.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "model/position.h"
#include "model/user_messages.h"
#include "printing/pattern_commands.h"

namespace sorvi {

// The pattern list in load mode; the chosen pattern with a position text that
// TKifData::SetUpFromPositionText takes, or nullopt when cancelled or the file is damaged
// (its read error shown).
std::optional<LoadedPattern> ChoosePatternToLoad(QWidget* parent, const std::string& programFolder,
                                                 UserMessages& messages);

// The save dialog, then the position written as the chosen pattern. True when saved.
bool SavePatternAs(QWidget* parent, const std::string& programFolder, const Position& position,
                   UserMessages& messages);

// The pattern list in delete mode; the chosen file is deleted at once. True when deleted.
bool DeleteChosenPattern(QWidget* parent, const std::string& programFolder, UserMessages& messages);

}  // namespace sorvi
