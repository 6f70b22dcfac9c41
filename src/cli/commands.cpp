/*
 * Holds the table of subcommands. Each entry gives a name, a one-line summary, the full help text
 * and the Run function that carries the command out. Commands() builds the list once and returns
 * the same vector on every call, in the order the entries are written. The help texts state the
 * options and the exit codes each runner uses: 0 on success, 1 on failure, 2 for a bad command
 * line. Each runner parses its own arguments, so these texts are the only place the usage is
 * described to the user.
 */
#include "cli/commands.h"

namespace sorvi::cli {

// The function-local static is built on the first call, and C++ makes that start safe even when
// several threads call at once. The returned reference stays valid until the program ends.
const std::vector<Command>& Commands() {
  // Each help text is made of adjacent string literals that the compiler joins into one string.
  // The text starts with the usage line and a blank line, and every line ends in "\n". Nothing
  // checks the texts against the option parsing in the runners. Whenever a runner gains, loses or
  // renames an option, or changes a default or an exit code, its text here must be edited by hand.
  // Defaults named in the texts, such as the tree command's 60 plies, are written out as numbers
  // and are not taken from the runners' constants.
  static const std::vector<Command> commands = {
      {"create", "create a new empty database",
       "usage: sorvi create PATH.ipx|PATH.idx [--force]\n\n"
       "Creates an empty database. A path ending in .ipx makes a plus database (with\n"
       "times, comments and extended game records), .idx a plain one. An existing\n"
       "database is never replaced unless --force is given.\n",
       RunCreate},
      {"convert", "convert a plain database into a plus database",
       "usage: sorvi convert DB.idx [--dat DIR]\n\n"
       "Gives a plain database the files of a plus database (.ipx, .kpf and a first\n"
       "comment file): each game keeps its moves, and gets the names of its players\n"
       "from the player table in DIR (default: the database's folder when it holds the\n"
       "master files, else the program's folder); a game without a player number gets\n"
       "the name for unregistered players. Times and comments start empty. A database\n"
       "whose plus files do not match its games is converted again. The new files are\n"
       "renamed into place only when complete. Exit code 0 on success, 1 on failure (or\n"
       "for a plus database), 2 for a bad command line.\n",
       RunConvert},
      {"rename", "give a database a new name in its folder",
       "usage: sorvi rename DB NEWNAME\n\n"
       "Renames every file of the database (.idx .kif .kf2, .ipx .kpf .kp2 and the\n"
       "comment files) to the base name of NEWNAME, a bare file name with the extension\n"
       "the database goes by (.ipx for a plus database, .idx for a plain one; added when\n"
       "left out). Folder parts of NEWNAME are dropped. Nothing is renamed when a file of\n"
       "the new name exists, and a rename that fails part-way puts every file back.\n"
       "Exit code 0 on success, 1 on failure, 2 for a bad command line.\n",
       RunRename},
      {"backup", "copy a database's files into another folder",
       "usage: sorvi backup DB DIR\n\n"
       "Copies every file named like the database (any extension but the comment work\n"
       "file .cp$) into DIR, replacing copies of the same names. DIR must not be the\n"
       "database's own folder and its file system must have room for the files. Each\n"
       "file that cannot be copied is named. Exit code 0 when every file was copied, 1\n"
       "otherwise, 2 for a bad command line.\n",
       RunBackup},
      {"check", "check a database's files and print the verdict",
       "usage: sorvi check DB\n\n"
       "Runs the consistency check done when a database is opened and prints its code:\n"
       "  1 sound plain database, 2 sound plus database, 255 plus files inconsistent,\n"
       " -1 move file missing or counts disagree, -2 a file could not be opened.\n"
       "Exit code 0 for a sound database, 1 otherwise.\n",
       RunCheck},
      {"list", "list the games of a database",
       "usage: sorvi list DB [--dat DIR]\n\n"
       "One line per game: number, date, sente and gote player numbers, number of\n"
       "moves, sente and gote names, tournament and its detail, opening, result,\n"
       "handicap. Names come from the master files in DIR (default: the database's\n"
       "folder when it holds them, else the program's folder); in a plus database a\n"
       "game without a player number shows the name stored with it.\n",
       RunList},
      {"tables", "print the player, tournament and opening tables of a DAT folder",
       "usage: sorvi tables DATDIR\n\n"
       "Prints Ksname.dat, Sorvi.dat and Senkei.dat of DATDIR as read: one entry a line,\n"
       "number or code first, a tournament's sub-entries indented below it. Lines the\n"
       "tables leave out are reported on stderr. Exit code 0 when all three files were\n"
       "read, 1 otherwise.\n",
       RunTables},
      {"show", "print one game's moves (or as USI moves, or its last position as SFEN)",
       "usage: sorvi show DB N [--usi | --sfen]\n\n"
       "Prints game N (counting from 1) as stored: one line per move in our notation,\n"
       "then the result line. In a plus database each move also shows its time (this\n"
       "move / that side's total) and comments follow as lines starting with '*'.\n"
       "  --usi   the moves in USI notation instead, one a line (7g7f, P*5e, 8h2b+)\n"
       "  --sfen  the position after the last move as one SFEN line\n"
       "Exit code 0 on success, 1 when the database or the game cannot be read or the\n"
       "game's record is broken, 2 for a bad command line.\n",
       RunShow},
      {"mate", "search a position for a forced mate",
       "usage: sorvi mate SFEN [--depth N] [--nodes N] [--time SECONDS] [--hash MB]\n\n"
       "Searches for a mate of the king of the side not to move: the side to move\n"
       "attacks with checks only. SFEN is a position such as\n"
       "  \"4k4/9/4P4/9/9/9/9/9/9 b G 1\"\n"
       "(quoted or as separate words; a leading \"sfen\" is allowed).\n\n"
       "  --depth N     longest mate looked for, in plies (default 15); the search\n"
       "                deepens by two plies from 1. 0: no limit; shorter mates\n"
       "                are then searched for, and the line 'shortest:' says whether\n"
       "                the length is proved the shortest\n"
       "  --nodes N     stop after N positions (default: no limit)\n"
       "  --time S      stop after S seconds (default: no limit)\n"
       "  --hash MB     size of the search table (default 64)\n\n"
       "Prints the result, the mating line in Japanese notation and in USI, the\n"
       "positions searched and the time. Exit code 0 when a mate was found, 1 when\n"
       "none was (or the search stopped at a limit), 2 for a bad position or usage.\n",
       RunMate},
      {"import", "import text records, folders, clipboard text or a Halvane collection",
       "usage: sorvi import DB PATH... [--subfolders] [--dat DIR]\n"
       "       sorvi import DB --clipboard-file FILE [--dat DIR]\n"
       "       sorvi import DB --halvane KIFU.KIF [--dat DIR]\n\n"
       "Appends games to the database DB (plain or plus). Each PATH is a record file\n"
       "(KIF, KI2, Morita, Todai, tagged or CSA; Shift-JIS or UTF-8) or a folder\n"
       "whose .kif/.ki2/.kifu/.ki2u/.csa files are read; --subfolders also reads the folders\n"
       "directly inside it. --clipboard-file reads saved clipboard text, cut into games\n"
       "at the first empty or \"\xE3\x81\xBE\xE3\x81\xA7\" line after the moves.\n"
       "--halvane reads the Halvane collection whose kifu.kif is named.\n\n"
       "Player, tournament and opening names are turned into codes with the master\n"
       "files in DIR (default: the database's folder).\n\n"
       "A progress bar is drawn when stderr is a terminal; each file or game that fails\n"
       "gets a 'failed:' line on stderr, and a summary ends the run. Exit code 0 when\n"
       "at least one game was stored, 1 when none was, 2 for a usage error.\n",
       RunImport},
      {"sort", "sort a database's games by date",
       "usage: sorvi sort DB [--ascending]\n\n"
       "Sorts the games of DB by date, newest first (oldest first with --ascending);\n"
       "games of one date are ordered by sente and gote player number, then by\n"
       "tournament, game in the match, opening, result and handicap. The files are\n"
       "rebuilt beside the database and replace it only when complete, so an\n"
       "interrupted sort leaves the database as it was (or finishes it when next\n"
       "opened). The command asks nothing: running it is the consent.\n"
       "Exit code 0 when sorted, 1 when refused or failed (message on stderr), 2 for a\n"
       "bad command line.\n",
       RunSort},
      {"dedupe", "sort a database and remove identical games",
       "usage: sorvi dedupe DB [--ascending]\n\n"
       "Sorts DB as 'sorvi sort' does, then removes every game whose date, players,\n"
       "tournament, game in the match, opening, result, handicap and moves all equal\n"
       "those of an earlier game; the first stays. Prints how many were removed.\n"
       "Exit codes as for 'sorvi sort'.\n",
       RunDedupe},
      {"merge", "append the games of another database, then sort or remove duplicates",
       "usage: sorvi merge DB OTHER [--join | --full] [--ascending]\n\n"
       "Appends every game of OTHER to DB; OTHER stays as it is. Then:\n"
       "  (default)    sorts DB by date, newest first (--ascending: oldest first)\n"
       "  --full       removes identical games as 'sorvi dedupe' does\n"
       "  --join       nothing: the games stay in the order appended\n"
       "A plus DB takes games only from a plus OTHER; a plain DB takes the games of\n"
       "either kind (without their times and comments). Merging a database with itself\n"
       "or with a broken one is refused. Exit codes as for 'sorvi sort'.\n",
       RunMerge},
      {"merge-distributed", "merge distributed data into a plain database",
       "usage: sorvi merge-distributed DB DIST\n\n"
       "DIST, a newer plain database, replaces the newest part of the plain database\n"
       "DB: the result is the games of DIST followed by the games of DB older than all\n"
       "of them. Both must be in descending date order (as 'sorvi sort' leaves them)\n"
       "and DIST must be a sound plain database. Exit codes as for 'sorvi sort'.\n",
       RunMergeDistributed},
      {"delete", "delete games from a database",
       "usage: sorvi delete DB N...\n\n"
       "Deletes games N... (counting from 1, as 'sorvi list' numbers them); the games\n"
       "after them move up. The files are rebuilt beside the database first, so it\n"
       "needs free space for a copy of them. Exit code 0 when deleted, 1 when a number\n"
       "is beyond the last game or the delete failed, 2 for a bad command line.\n",
       RunDelete},
      {"copy", "copy games into a new or another database",
       "usage: sorvi copy DB TARGET [--append] [N...]\n\n"
       "Copies the games N... of DB in the order given (all games when none is named)\n"
       "into TARGET, a database of DB's kind: a new set, replacing any set of that\n"
       "name, or with --append added after TARGET's own games. Comments and times go\n"
       "along in a plus database. A TARGET set of the other kind is refused, as is\n"
       "DB itself. Exit codes as for 'sorvi delete'; comments that could not be\n"
       "copied are counted in a warning and make the exit code 1.\n",
       RunCopy},
      {"search", "find the games that meet conditions, as the search dialogs do",
       "usage: sorvi search DB [conditions] [--numbers] [--dat DIR]\n\n"
       "Conditions, all optional and combined with AND:\n"
       "  --player N, --player2 N      player numbers\n"
       "  --order either|sente|gote    player 1 on either side, as sente, as gote\n"
       "  --tournament C, --detail C, --opening C\n"
       "  --result R (0 to 8), --handicap H (0 to 14)\n"
       "  --from YYYY/MM, --to YYYY/MM  month 00 stands for an unknown month\n"
       "  --position SFEN              board and hands (the side to move is ignored)\n"
       "  --similar                    also the position turned round, sides exchanged\n"
       "  --within N|end               moves replayed at most (default 50)\n"
       "Detailed conditions of a plus database (P = \"=text\" equals, any other text\n"
       "contains; names ignore letter case):\n"
       "  --name1 P, --name2 P, --event-text P, --venue P, --keeper P, --remarks P\n"
       "  --sente-rating LO:HI, --gote-rating LO:HI, --rating-or, --rating-diff N\n"
       "  --comments yes|no\n\n"
       "Prints the hits as 'sorvi list' does, or with --numbers one line per hit: the\n"
       "game number and the ply where the position was found (-1 without a position\n"
       "condition). Exit code 0 with hits, 1 without, 2 on bad input.\n",
       RunSearch},
      {"tree", "count the moves played next from a position",
       "usage: sorvi tree DB --position SFEN [--plies N|end] [--index]\n\n"
       "Finds the games that reach the position (board, hands and side to move, all\n"
       "exactly) after 0 to N - 1 of their moves (default N = 60) and prints one line\n"
       "per move played next: the move in USI, the number of games, then sente wins,\n"
       "gote wins and other results, most games first (ties in USI order). A game\n"
       "counts once, where it first reaches the position; a game that ends there lists\n"
       "no move. Sente wins are results 1 and 5, gote wins 2 and 6. With --index (and\n"
       "60 plies) the answer comes from the position index beside the database (DB\n"
       "with the extension .psi), made or made again first when it is missing or\n"
       "older than the database. Exit code 0 on success (also with no lines), 1 when\n"
       "the database cannot be read, 2 for a bad command line.\n",
       RunTree},
      {"analyze", "analyse stored games move by move with a USI engine",
       "usage: sorvi analyze DB N... --engine PATH [--time MS | --depth D]\n"
       "                    [--multipv K] [--threshold CP] [--save-comments]\n\n"
       "Starts the engine (run directly, never through a shell), lets it search every\n"
       "position of each game N for MS milliseconds or to depth D (default depth 6)\n"
       "and prints one line per move: the ply, the move in USI, the evaluation after\n"
       "it from sente's view (centipawns, or 'mate N'), the engine's best move before\n"
       "it, and 'mistake L' when the mover lost more than CP centipawns (default 300).\n"
       "With --save-comments (a plus database) each move gets the analysis as its\n"
       "comment; a comment the user wrote is kept, one written by an earlier analysis\n"
       "is replaced. An engine that hangs, ends or prints garbage is stopped and\n"
       "reported. Exit code 0 on success, 1 on a failure, 2 for a bad command line.\n",
       RunAnalyze},
      {"export", "write stored games as KIF, KI2, CSA or USI files",
       "usage: sorvi export DB N... --format kif|ki2|csa|usi [--out DIR] [--utf8]\n"
       "                   [--dat DIR]\n\n"
       "Writes each game N (counting from 1) into DIR (default: the current folder,\n"
       "made when missing) as N.kif, N.ki2, N.csa or N.usi, replacing a file of that\n"
       "name, and prints the path written:\n"
       "  kif   KIF with times and comments (Shift-JIS)\n"
       "  ki2   the moves as read aloud, six to a line, without times (Shift-JIS)\n"
       "  csa   CSA version 2.2 with times and comments (Shift-JIS)\n"
       "  usi   one line: position sfen <start> moves <USI moves>\n"
       "  --utf8  with kif or ki2: UTF-8 .kifu / .ki2u files instead\n"
       "Names come from the master files in DIR of --dat, as for 'sorvi list'.\n"
       "Exit code 0 on success, 1 when the database cannot be opened, a named game does\n"
       "not exist or a file cannot be written, 2 for a bad command line.\n",
       RunExport},
      {"web", "write the web output of a game (record scripts and pages) into a folder",
       "usage: sorvi web DB N [--ply K] --out DIR [--dat DIR] [--program DIR]\n\n"
       "Writes what the main window's web output writes for game N shown at move K\n"
       "(default: the last move): the JavaScript records in Japanese and English, the\n"
       "applet record, the record pages and the phone pages, from the templates and the\n"
       "[FTP], [JAVA] and [HTML] settings of SORVIWIN.INI in the program folder (DIR of\n"
       "--program; default the folder of this program, or the user's own program folder\n"
       "when that one cannot be written). Each file goes into the folder of --out under\n"
       "the file name its setting gives, or kifu.js, kifu_e.js, kifu.txt, page1.html ..\n"
       "page3.html and phone1.html .. phone3.html when the setting is empty; a record page\n"
       "is written only when its template exists, a phone page when its template is set.\n"
       "The bitmaps need a window and are left out. Names come from the master files in\n"
       "DIR of --dat, as for 'sorvi list'. Prints each path written. Exit code 0 on\n"
       "success, 1 when the database, the game, a template or a file fails, 2 for a bad\n"
       "command line.\n",
       RunWeb},
      {"duplicates", "find games that are alike, as the duplicate search does",
       "usage: sorvi duplicates DB --by fields:LIST|moves|final [--numbers] [--dat DIR]\n\n"
       "Finds sets of games that agree; nothing is changed.\n"
       "  fields:LIST  games equal in every field of LIST, a comma list of sente, gote,\n"
       "               tournament, game, date, opening, result, handicap. sente and\n"
       "               gote compare each player in the same role; give only one of\n"
       "               them to compare that side alone. tournament, game, opening,\n"
       "               result and handicap count only with sente, gote or date\n"
       "  moves        the first 256 moves stored are the same\n"
       "  final        the position after those moves is the same\n"
       "  fields:LIST,moves or fields:LIST,final  equal fields, then within them equal\n"
       "               moves, or a final position that holds the other's (its pieces\n"
       "               on the same squares, at least as many in each hand)\n"
       "Prints each set as a line 'set N (K games)' followed by its games as 'sorvi\n"
       "list' does, or with --numbers one line per game: the set number and the game\n"
       "number. Sets are numbered in the order of the search's sort (dates newest\n"
       "first, then players and the other fields ascending); games that sort alike\n"
       "keep their order in the database. Exit code 0 on success (also without sets),\n"
       "1 when the database cannot be read, 2 for a bad command line.\n",
       RunDuplicates},
      {"find", "find repetitions, piece pillars, empty hands, captured kings, move counts",
       "usage: sorvi find DB --repetition|--pillar|--no-hand-end|--king-capture|--moves N\n"
       "                 [--numbers] [--dat DIR]\n\n"
       "Replays the first 256 moves stored of every game and lists those that\n"
       "  --repetition    reach a position (same side to move, same hands) for the\n"
       "                  fourth time; the start position is not counted\n"
       "  --pillar        fill a whole file with pieces of either side\n"
       "  --no-hand-end   end with no piece in either hand (a king in hand not counted)\n"
       "  --king-capture  end with a king in a hand\n"
       "  --moves N       have more than N moves (N >= 0) or at most -N moves (N < 0),\n"
       "                  N from -255 to 255; a handicap game's first slot is no move\n"
       "Prints the hits as 'sorvi list' does, followed by 'move M', the move at which\n"
       "the game was found (the fourth occurrence, the move after which the pillar\n"
       "stands, or the number of moves played), or with --numbers one line per hit:\n"
       "the game number and M (-1 for --moves). Exit code 0 on success (also without\n"
       "hits), 1 when the database cannot be read, 2 for a bad command line.\n",
       RunFind},
  };
  // Only a reference to the one static list is returned, so callers share it rather than copying
  // it.
  return commands;
}

}  // namespace sorvi::cli
