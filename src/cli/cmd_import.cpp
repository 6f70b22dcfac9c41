// sorvi import: text records, folders of them, clipboard text saved to a file, or a
// Halvane collection, appended to a database.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "cli/commands.h"
#include "cli/rebuild_open.h"
#include "database/database_check.h"
#include "database/database_session.h"
#include "database/master_files.h"
#include "database/master_tables.h"
#include "interchange/halvane_files.h"
#include "interchange/import_commands.h"
#include "interchange/text_file.h"

namespace sorvi::cli {

namespace {

namespace fs = std::filesystem;

// Command name passed to Fail, so every error message starts with it.
constexpr char kName[] = "import";

// Parsed command line. The first bare word is the database and later bare words are paths. The
// paths, clipboardFile and halvane are the three sources, and ParseOptions accepts exactly one of
// them. dat is set only when --dat is given, which makes missing master files fatal in OpenTarget
// instead of a note.
struct Options {
  std::string db;
  std::vector<std::string> paths;
  bool subfolders = false;
  std::string clipboardFile;
  std::string halvane;
  std::optional<std::string> dat;
};

// Progress on stderr: a bar redrawn in place when stderr is a terminal (at most ten
// times a second), and the problems of each file as soon as it is done.
class TerminalProgress : public Progress, public UserMessages {
 public:
  // totalItems is the bar's denominator and is counted before the import starts, in the same unit
  // that unit names (files or games). start_ is taken here, so Elapsed and the rate measure from
  // construction on.
  TerminalProgress(long totalItems, const char* unit)
      : total_(totalItems), unit_(unit), tty_(::isatty(2) == 1), start_(MonotonicSeconds()) {}

  // Must be called with the session's summary before importing, or no problems are printed and the
  // bar shows 0 games stored. The summary is only read through the pointer, so it has to outlive
  // this object's use.
  void Watch(const ImportSummary* summary) { summary_ = summary; }

  // Called as each item begins. started_ counts begun items, and new problems are flushed on every
  // call. The bar is redrawn only on a terminal, so a redirected stderr gets problem lines alone.
  void Report(const std::string&, long) override {
    ++started_;
    PrintNewProblems();
    if (!tty_) return;
    const double now = MonotonicSeconds();
    // Calls less than 0.1 s after the last drawing leave the bar as it is.
    if (now - lastDraw_ < 0.1) return;
    lastDraw_ = now;
    Draw(now);
  }

  // Information boxes are replaced by the problem lines; warnings and errors are printed.
  void Show(MessageKind kind, const std::string& text) override {
    if (kind == MessageKind::kInformation) return;
    // The bar is erased first so the message starts on a clean line instead of after the bar text.
    ClearBar();
    messages_.Show(kind, text);
  }
  using UserMessages::Confirm;
  // The using declaration keeps the base class's other Confirm overloads callable, which this
  // override would otherwise hide. The bar is cleared so the question is not mixed into it.
  bool Confirm(const std::string& text, ConfirmButtons buttons) override {
    ClearBar();
    return messages_.Confirm(text, buttons);
  }

  // Called once after the work. It prints problems reported since the last Report, such as those
  // of the last item, and leaves no bar behind.
  void Finish() {
    PrintNewProblems();
    ClearBar();
  }
  long Started() const { return started_; }
  double Elapsed() const { return MonotonicSeconds() - start_; }

 private:
  void Draw(double now) {
    constexpr int kWidth = 30;
    // Report fires when an item starts, so the item in progress is not counted. With total 200 and
    // started_ 51, done is 50 and filled is 30*50/200 = 7 '#' characters. A total of 0 fills
    // nothing and avoids dividing by zero.
    const long done = std::max(0L, started_ - 1);
    const int filled = total_ > 0 ? static_cast<int>(kWidth * done / total_) : 0;
    const double rate = now > start_ ? static_cast<double>(done) / (now - start_) : 0;
    // The leading \r returns to the start of the line, so each drawing overwrites the one before.
    std::fprintf(stderr, "\r[%s%s] %ld/%ld %s, %d games stored, %.0f %s/s ",
                 std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(), done,
                 total_, unit_, summary_ ? summary_->gamesStored : 0, rate, unit_);
    barShown_ = true;
  }
  void ClearBar() {
    if (!barShown_) return;
    // \033[K is the ANSI erase-to-end-of-line sequence, so after \r the bar text disappears.
    std::fprintf(stderr, "\r\033[K");
    barShown_ = false;
  }
  void PrintNewProblems() {
    if (summary_ == nullptr) return;
    // printed_ indexes summary_->problems, so only problems appended since the last call are
    // printed and each appears once.
    for (; printed_ < summary_->problems.size(); ++printed_) {
      const ImportProblem& p = summary_->problems[printed_];
      ClearBar();
      std::cerr << "failed: "
                << (p.file.empty() || p.file == "クリップボード" ? "clipboard" : p.file);
      if (p.game > 0) std::cerr << " game " << p.game;
      if (p.line > 0) std::cerr << " line " << p.line;
      std::cerr << ": ";
      PrintSjis(std::cerr, p.message);
      std::cerr << "\n";
    }
  }
  long total_;
  const char* unit_;
  bool tty_;
  double start_;
  double lastDraw_ = 0;
  // Items begun; PrintSummary reports this as the number read.
  long started_ = 0;
  bool barShown_ = false;
  const ImportSummary* summary_ = nullptr;
  // Count of summary problems already printed.
  std::size_t printed_ = 0;
  TerminalMessages messages_;
};

// Options and bare words may come in any order. An option that takes a value but is given last has
// no value, so it falls to the starts_with("-") branch and fails. --subfolders takes no value.
std::optional<Options> ParseOptions(Args args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--subfolders") {
      o.subfolders = true;
    } else if (a == "--clipboard-file" && hasValue) {
      o.clipboardFile = args[++i];
    } else if (a == "--halvane" && hasValue) {
      o.halvane = args[++i];
    } else if (a == "--dat" && hasValue) {
      o.dat = args[++i];
    } else if (a.starts_with("-")) {
      Fail(kName, "unknown option or missing value: " + a, kUsage);
      return std::nullopt;
    } else if (o.db.empty()) {
      o.db = a;
    } else {
      o.paths.push_back(a);
    }
  }
  // Each non-empty source adds one as a bool converted to int. "DB a.txt b.txt" gives 1, while
  // adding --halvane h gives 2 and is refused, as is giving no source at all.
  const int sources = !o.paths.empty() + !o.clipboardFile.empty() + !o.halvane.empty();
  if (o.db.empty() || sources != 1) {
    Fail(kName, "expected DB and PATH..., --clipboard-file FILE or --halvane FILE (see --help)",
         kUsage);
    return std::nullopt;
  }
  return o;
}

// The number of files the paths name, folders counted as ImportFolder reads them.
long CountFiles(const Options& o) {
  long n = 0;
  for (const std::string& p : o.paths) {
    std::error_code ec;
    // A folder counts as many files as FolderRecordFiles lists. Anything else counts as one,
    // including a missing path, because is_directory returns false when ec is set.
    n += fs::is_directory(p, ec) ? static_cast<long>(FolderRecordFiles(p, o.subfolders).size()) : 1;
  }
  return n;
}

// How many games the clipboard text or the Halvane collection holds.
long CountGames(const Options& o, const std::optional<std::string>& clipboard) {
  // The clipboard text is decoded and split here only to count games for the bar. A Halvane
  // collection that FindHalvaneFiles cannot find counts 0, which leaves the bar empty.
  if (clipboard)
    return static_cast<long>(SplitClipboardGames(DecodeRecordText(*clipboard, false).lines).size());
  const std::optional<HalvanePaths> paths = FindHalvaneFiles(o.halvane);
  return paths ? static_cast<long>(HalvaneGameCount(paths->kifuDat)) : 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged for later decoding. The result is nullopt when the file
  // cannot be opened.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens the database and its master tables; nullopt (after a message) when it cannot be used.
std::optional<ImportTarget> OpenTarget(const Options& o, MasterTables& tables,
                                       TerminalMessages& messages) {
  // Games appended to a set whose replacement is still pending would be lost with it.
  if (!FinishPendingReplace(kName, o.db, messages)) return std::nullopt;
  ImportTarget target;
  target.idxPath = IdxPathOf(o.db);
  DatabaseState state;
  // Plain and plus databases open as they are. Every other check result ends the command.
  switch (CheckDatabase(target.idxPath, state, messages)) {
    case CheckResult::kPlain:
      target.kind = DatabaseKind::kPlain;
      break;
    case CheckResult::kPlus:
      target.kind = DatabaseKind::kPlus;
      break;
    case CheckResult::kPlusBroken:
      // Extended records would land on other games: store as plain until converted again.
      std::cerr << "warning: the plus files of " << target.idxPath
                << " are inconsistent; importing as a plain database\n";
      target.kind = DatabaseKind::kPlain;
      break;
    default:
      Fail(kName, "cannot open " + target.idxPath + " (run 'sorvi check')");
      return std::nullopt;
  }
  // Master files are looked for in the --dat folder, or else in the folder of the index file.
  const std::string dat = o.dat.value_or(fs::path(target.idxPath).parent_path().string());
  // The second argument tells CheckDatFiles whether --dat named the folder.
  if (CheckDatFiles(dat, o.dat.has_value(), messages)) {
    LoadMasterTables(dat, PlayerOrder::kByRegistration, true, tables, messages);
    // tables stays owned by the caller and target only points to it, so RunImport keeps tables
    // alive for the whole import.
    target.tables = &tables;
  } else if (o.dat) {
    Fail(kName, "the master files are not all in " + *o.dat);
    return std::nullopt;
  } else {
    std::cerr << "note: no master files beside the database: players, tournaments and "
                 "openings are stored without codes (see --dat)\n";
  }
  return target;
}

void PrintSummary(const ImportSummary& s, long read, const char* unit, double seconds) {
  int gamesFailed = 0;
  // Only problems with a positive game number count as failed games. File-level problems with game
  // 0 do not.
  for (const ImportProblem& p : s.problems) gamesFailed += p.game > 0 ? 1 : 0;
  std::printf("%s read: %ld, games stored: %d, games failed: %d, characters replaced: %d", unit,
              read, s.gamesStored, gamesFailed, s.replacedChars);
  if (s.filesFailed > 0) std::printf(", files without a game: %d", s.filesFailed);
  if (s.commentsLost > 0) std::printf(", comments lost: %d", s.commentsLost);
  std::printf(" (%.1f s)\n", seconds);
}

}  // namespace

// The steps run in order: options, the database and master tables, the clipboard file, counting
// for the bar, then the session. Each failing step returns before the DatabaseSession is created.
int RunImport(Args args) {
  const std::optional<Options> o = ParseOptions(args);
  if (!o) return kUsage;
  TerminalMessages openMessages;
  MasterTables tables;
  const std::optional<ImportTarget> target = OpenTarget(*o, tables, openMessages);
  if (!target) return kFailed;

  std::optional<std::string> clipboard;
  // The assignment inside the condition stores the file text. An unreadable file ends the command
  // before any game is imported.
  if (!o->clipboardFile.empty() && !(clipboard = ReadWholeFile(o->clipboardFile))) {
    return Fail(kName, "cannot read " + o->clipboardFile);
  }
  // Clipboard text and Halvane collections are counted in games and record paths in files. The bar
  // and the summary use the same unit.
  const bool byGame = clipboard || !o->halvane.empty();
  const char* unit = byGame ? "games" : "files";
  TerminalProgress progress(byGame ? CountGames(*o, clipboard) : CountFiles(*o), unit);
  DatabaseSession db(target->idxPath, target->kind);
  db.BatchAppends();
  // A copy of the target receives the session pointer, so target can stay const. db must outlive
  // session.
  ImportTarget into = *target;
  into.session = &db;
  TKifData game;
  // progress serves as both the Progress and the UserMessages the session calls, so problem lines
  // and questions clear the bar first.
  ImportSession session{into, game, progress, progress, {}, {}};
  // Watch runs before any import so problems are printed as they arise.
  progress.Watch(&session.summary);
  if (clipboard) {
    ImportClipboardText(*clipboard, UserTempFolder(), session);
  } else if (!o->halvane.empty()) {
    if (!ImportHalvane(o->halvane, session)) return kFailed;
  } else {
    for (const std::string& p : o->paths) {
      std::error_code ec;
      // Each path chooses folder or single-file import on its own, so folders and files may be
      // mixed. --subfolders applies only to the folders.
      if (fs::is_directory(p, ec)) {
        ImportFolder(p, o->subfolders, session);
      } else {
        ImportFiles({p}, session);
      }
    }
  }
  // Sync receives progress and runs before Finish. Finish then prints the last problems and clears
  // the bar before any result text.
  const bool synced = db.Sync(progress);
  progress.Finish();
  if (!synced) return Fail(kName, "cannot write " + target->idxPath);
  PrintSummary(session.summary, progress.Started(), unit, progress.Elapsed());
  // kOk needs at least one stored game. An empty source, or one whose games all failed, exits with
  // kFailed.
  return session.summary.gamesStored > 0 ? kOk : kFailed;
}

}  // namespace sorvi::cli
