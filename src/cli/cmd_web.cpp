// sorvi web DB N [--ply K] --out DIR [--dat DIR] [--program DIR]
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/game_numbers.h"
#include "cli/list_names.h"
#include "cli/listed_database.h"
#include "database/master_tables.h"
#include "interchange/stored_game_source.h"
#include "interchange/web_output.h"
#include "mainwindow/settings_io.h"
#include "mainwindow/user_program_folder.h"
#include "model/sjis.h"

namespace sorvi::cli {

namespace {

namespace fs = std::filesystem;

// An empty ply means the last move. An empty dat or program means the default folder search.
struct Options {
  std::string idxPath;
  std::int32_t game = 0;
  std::optional<int> ply;
  std::string out;
  std::optional<std::string> dat;
  std::optional<std::string> program;
};

std::optional<Options> ParseOptions(Args args) {
  Options o;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value option must be followed by another word. This is checked before args[++i] is read.
    const bool takesValue = a == "--ply" || a == "--out" || a == "--dat" || a == "--program";
    if (takesValue && i + 1 >= args.size()) {
      Fail("web", a + " needs a value", kUsage);
      return std::nullopt;
    }
    if (a == "--ply") {
      const std::string& value = args[++i];
      // The value may hold only digits, at most four of them, so stoi gets at most 9999 and cannot
      // overflow. "0" is accepted.
      if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
          value.size() > 4) {
        Fail("web", "--ply must be a move number from 0, not '" + value + "'", kUsage);
        return std::nullopt;
      }
      o.ply = std::stoi(value);
    } else if (a == "--out") {
      o.out = args[++i];
    } else if (a == "--dat") {
      o.dat = args[++i];
    } else if (a == "--program") {
      o.program = args[++i];
    } else if (a.starts_with("--")) {
      Fail("web", "unknown option " + a + " (see --help)", kUsage);
      return std::nullopt;
    } else {
      operands.push_back(a);
    }
  }
  // Exactly two operands must remain after the options: the database and one game number.
  if (operands.size() != 2) {
    Fail("web", "expected a database and one game number", kUsage);
    return std::nullopt;
  }
  if (o.out.empty()) {
    Fail("web", "--out DIR is required", kUsage);
    return std::nullopt;
  }
  const std::optional<std::int32_t> game = ParseGameNumber(operands[1]);
  if (!game) {
    Fail("web", "'" + operands[1] + "' is not a game number", kUsage);
    return std::nullopt;
  }
  o.idxPath = IdxPathOf(operands[0]);
  o.game = *game;
  std::error_code ec;
  // An existing file at --out is refused. A folder that does not exist yet passes here and is made
  // in Web.
  if (fs::exists(o.out, ec) && !fs::is_directory(o.out, ec)) {
    Fail("web", "--out " + o.out + " is not a folder", kUsage);
    return std::nullopt;
  }
  return o;
}

// The folder whose SORVIWIN.INI and templates the main program would use: the folder of
// this program, or the user's own program folder when this one cannot be written.
std::string ProgramFolderOf(const Options& o) {
  // A trailing "/" is appended because callers add file names such as SORVIWIN.INI directly to the
  // returned folder.
  if (o.program) return fs::path(*o.program).string() + "/";
  std::error_code ec;
  // Reads the running executable's path through the Linux /proc link. If that fails, ec is set and
  // the current folder is used.
  const fs::path installed = fs::read_symlink("/proc/self/exe", ec).parent_path();
  // A writable install folder is used as it is. Otherwise the user's program folder is used only
  // when it holds a SORVIWIN.INI.
  if (!ec && !IsWritableFolder(installed)) {
    const std::string user = UserProgramFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!user.empty() && fs::exists(user + "SORVIWIN.INI", ec)) return user;
  }
  return ec ? std::string("./") : installed.string() + "/";
}

// An output setting as a file of `out`: its bare name, or `fallback` when it is empty.
std::string InOut(const std::string& out, std::string& setting, const std::string& fallback) {
  // Only the file name of the configured path is kept, so every output lands in out. A setting
  // ending in web/kifu.js becomes out/kifu.js.
  std::string name = fs::path(WebOutputPath(setting)).filename().string();
  // An empty name, ".", or ".." would not name a file, so the fallback name is used instead.
  if (name.empty() || name == "." || name == "..") name = fallback;
  const std::string path = (fs::path(out) / name).string();
  // The setting is rewritten to the redirected path in Shift-JIS, so the writers use the path
  // inside out.
  setting = Utf8ToSjisLossy(path);
  return path;
}

// The command line has no window to draw pictures in: the bitmaps are left out.
class NoPictures : public WebPictures {
 public:
  bool PhonePicture(const std::string&) override { return true; }
  // Reports every diagram bitmap as cancelled and starts no converter, so no picture file comes
  // from this command.
  Outcome DiagramBitmap(const std::string&, int) override { return Outcome::kCancelled; }
  void StartConverter(const std::string&) override {}
};

// Every output into `out`; the paths that may be written.
std::vector<std::string> RedirectOutputs(DialogOwnedSettings& d, const std::string& out) {
  std::vector<std::string> paths;
  paths.push_back(InOut(out, d.javaOutPath, "kifu.js"));
  paths.push_back(InOut(out, d.javaOutPathAp, "kifu.txt"));
  paths.push_back(InOut(out, d.javaOutPathE, "kifu_e.js"));
  // For each of the three record pages, the page path is always listed. The phone page path is
  // listed only under the condition below.
  for (std::size_t k = 0; k < 3; ++k) {
    paths.push_back(InOut(out, d.outPath[k], "page" + std::to_string(k + 1) + ".html"));
    // Page 1 is written without a template too, as an empty page, when it is named.
    if (d.iHtml[k].empty() && (k > 0 || d.iPath[k].empty())) continue;
    paths.push_back(InOut(out, d.iPath[k], "phone" + std::to_string(k + 1) + ".html"));
  }
  // The bitmap path and the converter setting are cleared, so the written pages refer to neither.
  d.iBmpPath = {};
  d.gixConv.clear();
  // Some listed paths may never be written. Web prints only those changed during this run.
  return paths;
}

int Web(const Options& o) {
  std::optional<DatabaseState> opened = OpenListedDatabase("web", o.idxPath);
  if (!opened) return kFailed;
  DatabaseState& state = *opened;
  TerminalMessages messages;
  // A game number beyond the list size ends the command here.
  if (!GamesExist("web", {o.game}, static_cast<std::int64_t>(state.gameList.size())))
    return kFailed;
  MasterTables masters;
  // The master tables are loaded only when a DAT folder is found for the database.
  if (const std::optional<std::string> dat = ListDatFolder(o.dat, o.idxPath))
    LoadMasterTables(*dat, PlayerOrder::kByName, true, masters, messages);
  StoredGameSource source(state, masters, messages);
  const std::optional<StoredGameText> text =
      source.Read(state.gameList[static_cast<std::size_t>(o.game - 1)]);
  if (!text) return Fail("web", "cannot read the moves of game " + std::to_string(o.game));
  // The read game is moved to the chosen ply in place, so MakeWebGame sees the position at that
  // move.
  TKifData& game = const_cast<TKifData&>(*text->game);
  // The ply is capped at the game's length. With --ply 300 on a 120-move game, the game is shown
  // after move 120.
  const int ply = o.ply ? std::min<int>(*o.ply, game.moveCount) : game.moveCount;
  game.GoToMove(ply);

  WebGameSource from;
  from.game = &game;
  from.rows = text->moveLines;
  from.fullRows = text->moveLines;
  from.plusDatabase = text->header.plusDatabase;
  from.plus = text->header.plus;
  from.senteName = text->header.sente;
  from.goteName = text->header.gote;
  // A comment number of 0 gives an empty comment without a lookup. The lambda refers to text,
  // which lives until Web returns.
  from.moveComment = [&](const MoveRecord& move) {
    return move.commentNumber != 0 ? text->comments(move.commentFile, move.commentNumber) : "";
  };
  from.storedComment = text->comments;
  const WebGame web = MakeWebGame(from);

  const std::string folder = ProgramFolderOf(o);
  Settings settings = SettingsFile(folder + "SORVIWIN.INI").Read();
  std::error_code ec;
  // Errors are not reported here, because the is_directory test on the next line catches a folder
  // that could not be made.
  fs::create_directories(o.out, ec);
  if (!fs::is_directory(o.out, ec)) return Fail("web", "cannot create the folder " + o.out);
  // The output settings are redirected before anything is written, so no output goes to the paths
  // in SORVIWIN.INI.
  const std::vector<std::string> paths = RedirectOutputs(settings.dialogs, o.out);

  WebOutputContext context;
  context.settings = &settings;
  context.programFolder = folder;
  const std::time_t now = std::time(nullptr);
  // "%H:%M" needs five characters plus the terminating NUL, which fits in 8 bytes.
  char clock[8];
  std::strftime(clock, sizeof clock, "%H:%M", std::localtime(&now));
  context.now = clock;
  NoPictures pictures;
  // The start time is set two seconds back, so a file written in this run still counts as new when
  // the file system stores coarse or rounded-down times.
  const fs::file_time_type started = fs::file_time_type::clock::now() - std::chrono::seconds(2);
  const WebOutputResult result = WriteAllWebOutputs(web, context, pictures);
  if (!result.ok) return Fail("web", "cannot read or write " + result.failedPath);
  // A listed path is printed only when it exists and its write time is not earlier than started.
  for (const std::string& path : paths) {
    // Files of an earlier run that this one did not write are not listed.
    if (fs::exists(path, ec) && fs::last_write_time(path, ec) >= started) std::cout << path << "\n";
  }
  return std::cout.flush() ? kOk : kFailed;
}

}  // namespace

int RunWeb(Args args) {
  const std::optional<Options> o = ParseOptions(args);
  // ParseOptions has already printed its message, so a failed parse only returns kUsage.
  return o ? Web(*o) : kUsage;
}

}  // namespace sorvi::cli
