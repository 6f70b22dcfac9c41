// sorvi export DB N... --format kif|ki2|csa|usi [--out DIR] [--utf8] [--dat DIR]
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/game_numbers.h"
#include "cli/list_names.h"
#include "cli/listed_database.h"
#include "database/master_tables.h"
#include "interchange/csa_writer.h"
#include "interchange/ki2_writer.h"
#include "interchange/kif_writer.h"
#include "interchange/stored_game_source.h"
#include "interchange/text_output_files.h"
#include "interchange/usi_text.h"
#include "model/sjis.h"

namespace sorvi::cli {

namespace {

namespace fs = std::filesystem;

enum class ExportFormat { kKif, kKi2, kCsa, kUsi };

struct Options {
  std::string idxPath;
  std::vector<std::int32_t> games;
  ExportFormat format = ExportFormat::kKif;
  std::string out = ".";
  bool utf8 = false;
  std::optional<std::string> dat;
};

std::optional<ExportFormat> FormatNamed(const std::string& name) {
  if (name == "kif") return ExportFormat::kKif;
  if (name == "ki2") return ExportFormat::kKi2;
  if (name == "csa") return ExportFormat::kCsa;
  if (name == "usi") return ExportFormat::kUsi;
  return std::nullopt;
}

std::string ExtensionOf(ExportFormat format, bool utf8) {
  switch (format) {
    case ExportFormat::kKif:
      return utf8 ? ".kifu" : ".kif";
    case ExportFormat::kKi2:
      return utf8 ? ".ki2u" : ".ki2";
    case ExportFormat::kCsa:
      return ".csa";
    case ExportFormat::kUsi:
      return ".usi";
  }
  return {};
}

// nullopt after a usage message naming the option at fault.
std::optional<Options> ParseOptions(Args args) {
  Options o;
  std::optional<std::string> format;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takesValue = a == "--format" || a == "--out" || a == "--dat";
    if (takesValue && i + 1 >= args.size()) {
      Fail("export", a + " needs a value", kUsage);
      return std::nullopt;
    }
    if (a == "--format") {
      format = args[++i];
    } else if (a == "--out") {
      o.out = args[++i];
    } else if (a == "--dat") {
      o.dat = args[++i];
    } else if (a == "--utf8") {
      o.utf8 = true;
    } else if (a.starts_with("--")) {
      Fail("export", "unknown option " + a + " (see --help)", kUsage);
      return std::nullopt;
    } else {
      operands.push_back(a);
    }
  }
  if (!format) {
    Fail("export", "--format kif|ki2|csa|usi is required", kUsage);
    return std::nullopt;
  }
  const std::optional<ExportFormat> f = FormatNamed(*format);
  if (!f) {
    Fail("export", "--format must be kif, ki2, csa or usi, not '" + *format + "'", kUsage);
    return std::nullopt;
  }
  o.format = *f;
  if (o.utf8 && o.format != ExportFormat::kKif && o.format != ExportFormat::kKi2) {
    Fail("export", "--utf8 applies to --format kif and ki2 only", kUsage);
    return std::nullopt;
  }
  if (operands.size() < 2) {
    Fail("export", "expected a database and at least one game number", kUsage);
    return std::nullopt;
  }
  const std::optional<std::vector<std::int32_t>> games =
      ParseGameNumbers("export", {operands.begin() + 1, operands.end()});
  if (!games) return std::nullopt;
  o.idxPath = IdxPathOf(operands[0]);
  o.games = *games;
  std::error_code ec;
  if (fs::exists(o.out, ec) && !fs::is_directory(o.out, ec)) {
    Fail("export", "--out " + o.out + " is not a folder", kUsage);
    return std::nullopt;
  }
  return o;
}

bool WriteGame(const Options& o, const StoredGameText& text, const std::string& path) {
  const TKifData& game = *text.game;
  switch (o.format) {
    case ExportFormat::kKif: {
      std::vector<std::string> lines = KifFileLines(game, text.moveLines, text.header,
                                                    Utf8ToSjisLossy(path), text.comments);
      if (o.utf8) {
        for (std::string& line : lines) line = SjisToUtf8(line);
      }
      return WriteTextFile(path, lines, false);
    }
    case ExportFormat::kKi2:
      return WriteKi2File(path, game, text.moveLines, text.header, text.comments, o.utf8);
    case ExportFormat::kCsa:
      return WriteCsaFile(path, game, text.header, text.comments);
    case ExportFormat::kUsi:
      return WriteTextFile(path, {UsiPositionCommand(game)}, false);
  }
  return false;
}

int Export(const Options& o) {
  std::optional<DatabaseState> opened = OpenListedDatabase("export", o.idxPath);
  if (!opened) return kFailed;
  DatabaseState& state = *opened;
  TerminalMessages messages;
  if (!GamesExist("export", o.games, static_cast<std::int64_t>(state.gameList.size()))) {
    return kFailed;
  }
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (!fs::is_directory(o.out, ec)) return Fail("export", "cannot create the folder " + o.out);

  MasterTables masters;
  if (const std::optional<std::string> dat = ListDatFolder(o.dat, o.idxPath)) {
    LoadMasterTables(*dat, PlayerOrder::kByName, true, masters, messages);
  }
  StoredGameSource source(state, masters, messages);
  const std::string extension = ExtensionOf(o.format, o.utf8);
  for (const std::int32_t n : o.games) {
    const std::optional<StoredGameText> text =
        source.Read(state.gameList[static_cast<std::size_t>(n - 1)]);
    if (!text) return Fail("export", "cannot read the moves of game " + std::to_string(n));
    const std::string path = (fs::path(o.out) / (std::to_string(n) + extension)).string();
    if (!WriteGame(o, *text, path)) return Fail("export", "cannot write " + path);
    std::cout << path << "\n";
  }
  return std::cout.flush() ? kOk : kFailed;
}

}  // namespace

int RunExport(Args args) {
  const std::optional<Options> o = ParseOptions(args);
  return o ? Export(*o) : kUsage;
}

}  // namespace sorvi::cli
