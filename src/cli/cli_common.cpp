#include "cli/cli_common.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "model/sjis.h"

namespace sorvi::cli {

void PrintSjis(std::ostream& out, std::string_view sjis) { out << SjisToUtf8(sjis); }

int Fail(std::string_view command, std::string_view what, int code) {
  std::cerr << "sorvi " << command << ": " << what << "\n";
  return code;
}

bool WantsHelp(Args args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; });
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

void TerminalMessages::Show(MessageKind kind, const std::string& text) {
  const char* label = kind == MessageKind::kInformation ? "note" : "warning";
  if (kind == MessageKind::kError) {
    label = "error";
    ++shownErrors;
  }
  std::string oneLine = text;
  std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
  std::cerr << label << ": ";
  PrintSjis(std::cerr, oneLine);
  std::cerr << "\n";
}

bool TerminalMessages::Confirm(const std::string& text) {
  Show(MessageKind::kWarning, text + " -> No");
  return false;
}

}  // namespace sorvi::cli
