// sorvi COMMAND [ARGS]: batch work on game databases from the terminal.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_common.h"

int main(int argc, char** argv) {
  using namespace sorvi::cli;
  // Drops the program name; all[0] is the command.
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    // "sorvi help NAME" prints that command's help, but "--help NAME" still lists all commands.
    if (all.size() >= 2 && all[0] == "help") return PrintHelp(all[1]);
    std::cout << "usage: sorvi COMMAND [ARGS]\n\ncommands:\n";
    // A 6-letter name is followed by 4 spaces; a name of 10 or more letters puts its synopsis on a
    // new line indented 12 columns, under the others.
    constexpr std::size_t kColumn = 10;  // a longer name gets its synopsis on the next line
    for (const Command& c : Commands()) {
      std::cout << "  " << c.name;
      if (c.name.size() < kColumn) {
        std::cout << std::string(kColumn - c.name.size(), ' ');
      } else {
        std::cout << "\n  " << std::string(kColumn, ' ');
      }
      std::cout << c.synopsis << "\n";
    }
    std::cout << "\n'sorvi COMMAND --help' describes one command.\n";
    // Giving no arguments at all is a usage error, while an explicit help request succeeds.
    return all.empty() ? kUsage : kOk;
  }
  for (const Command& c : Commands()) {
    if (c.name != all[0]) continue;
    const Args args(all.data() + 1, all.size() - 1);
    // A help request is answered before the command runs.
    if (WantsHelp(args)) return PrintHelp(c.name);
    return c.run(args);
  }
  return Fail(all[0], "no such command (try: sorvi --help)", kUsage);
}
