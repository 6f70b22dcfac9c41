// What the tournament ("棋戦名登録・変更") and opening ("戦型名登録・変更") maintenance
// dialogs do: edit a copy of the loaded table by code and write Sorvi.dat / Senkei.dat
// from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/master_openings.h"
#include "database/master_tournaments.h"
#include "model/user_messages.h"

namespace sorvi {

class TournamentFileEditor {
 public:
  static constexpr int kCodes = 99;  // codes above 99 are not shown

  TournamentFileEditor(const TournamentTable& table, const std::string& datFolder);

  // Code 1..99, sub-code 1..10; empty outside.
  const std::string& Name(int code) const;
  const std::string& SubName(int code, int subCode) const;
  // The edit field's text: the name with every space removed.
  std::string EditText(int code) const;
  std::string SubEditText(int code, int subCode) const;
  // "%6d     %s" rows of the two lists.
  std::string Row(int code) const;
  std::string SubRow(int code, int subCode) const;

  // "変更": stores the name with its spaces removed; false after the too-long message.
  bool SetName(int code, std::string_view name, UserMessages& messages);
  bool SetSubName(int code, int subCode, std::string_view name, UserMessages& messages);
  // "棋戦名詳細": refused with a message while the tournament has no name.
  bool CanEditSubEntries(int code, UserMessages& messages) const;

  bool Modified() const { return modified_; }
  // The file as "棋戦名データ更新" writes it: "%2d %s" per named code, then its named
  // sub-entries "++%02d %s". A code without a name but with named sub-entries gets a
  // main line with an empty name, so its sub-entries read back under it.
  std::vector<std::string> FileLines() const;
  bool Save(UserMessages& messages);
  bool ConfirmClose(UserMessages& messages) const;

 private:
  struct Tournament {
    std::string name;
    std::array<std::string, kSubEntriesPerTournament> subs;
  };
  Tournament* At(int code);

  std::string path_;
  std::array<Tournament, kCodes> codes_{};
  bool modified_ = false;
};

class OpeningFileEditor {
 public:
  static constexpr int kCodes = 100;

  OpeningFileEditor(const OpeningTable& table, const std::string& datFolder);

  const std::string& Name(int code) const;  // code 1..100; empty outside
  std::string EditText(int code) const;
  std::string Row(int code) const;
  bool SetName(int code, std::string_view name, UserMessages& messages);

  bool Modified() const { return modified_; }
  // "%3d %s" per named code.
  std::vector<std::string> FileLines() const;
  bool Save(UserMessages& messages);
  bool ConfirmClose(UserMessages& messages) const;

 private:
  std::string path_;
  std::array<std::string, kCodes> names_{};
  bool modified_ = false;
};

}  // namespace sorvi
