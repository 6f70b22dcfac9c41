#include "cli/commands.h"

namespace sorvi::cli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"create", "create a new empty database",
       "usage: sorvi create PATH.ipx|PATH.idx [--force]\n\n"
       "Creates an empty database. A path ending in .ipx makes a plus database (with\n"
       "times, comments and extended game records), .idx a plain one. An existing\n"
       "database is never replaced unless --force is given.\n",
       RunCreate},
      {"check", "check a database's files and print the verdict",
       "usage: sorvi check DB\n\n"
       "Runs the consistency check done when a database is opened and prints its code:\n"
       "  1 sound plain database, 2 sound plus database, 255 plus files inconsistent,\n"
       " -1 move file missing or counts disagree, -2 a file could not be opened.\n"
       "Exit code 0 for a sound database, 1 otherwise.\n",
       RunCheck},
      {"list", "list the games of a database",
       "usage: sorvi list DB\n\n"
       "One line per game: number, date, sente and gote player numbers, result,\n"
       "handicap.\n",
       RunList},
  };
  return commands;
}

}  // namespace sorvi::cli
