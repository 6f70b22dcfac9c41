#include "cli/cli_common.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>

#include "model/sjis.h"

namespace sorvi::cli {

void PrintSjis(std::ostream& out, std::string_view sjis) { out << SjisToUtf8(sjis); }

std::string OneLine(std::string_view sjis) {
  // '\r' is never the second byte of a Shift-JIS character, so bytes can be compared.
  std::string line;
  bool pendingBreak = false;
  for (const char c : sjis) {
    if (c == '\r' || c == '\n') {
      pendingBreak = !line.empty();
      continue;
    }
    if (pendingBreak) line += ' ';
    pendingBreak = false;
    line += c;
  }
  return line;
}

int Fail(std::string_view command, std::string_view what, int code) {
  std::cerr << "sorvi " << command << ": " << what << "\n";
  return code;
}

bool WantsHelp(Args args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; });
}

bool CommandLine::Has(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<CommandLine> SplitCommandLine(std::string_view command, Args args,
                                            std::initializer_list<std::string_view> known) {
  CommandLine line;
  for (const std::string& a : args) {
    if (!a.starts_with("-")) {
      line.operands.push_back(a);
    } else if (std::find(known.begin(), known.end(), a) != known.end()) {
      line.flags.push_back(a);
    } else {
      Fail(command, "unknown option " + a + " (see --help)", kUsage);
      return std::nullopt;
    }
  }
  return line;
}

int PrintHelp(std::string_view command) {
  for (const Command& c : Commands()) {
    if (c.name == command) {
      std::cout << c.help;
      return kOk;
    }
  }
  return Fail(command, "no such command (try: sorvi --help)", kUsage);
}

std::string IdxPathOf(const std::string& path) {
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return path + ".idx";
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".ipx") return path.substr(0, dot) + (path[dot + 1] == 'I' ? ".IDX" : ".idx");
  return path;
}

std::optional<std::int32_t> ParseGameNumber(const std::string& text) {
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n <= 0) return std::nullopt;
  return n;
}

double MonotonicSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void TerminalMessages::Show(MessageKind kind, const std::string& text) {
  const char* label = kind == MessageKind::kInformation ? "note" : "warning";
  if (kind == MessageKind::kError) {
    label = "error";
    ++shownErrors;
  }
  std::cerr << label << ": ";
  PrintSjis(std::cerr, OneLine(text));
  std::cerr << "\n";
}

bool TerminalMessages::Confirm(const std::string& text, ConfirmButtons buttons) {
  Show(MessageKind::kWarning, text + (buttons == ConfirmButtons::kYesNo ? " -> No" : " -> Cancel"));
  return false;
}

}  // namespace sorvi::cli
