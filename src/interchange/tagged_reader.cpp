#include "interchange/tagged_reader.h"

#include "interchange/sjis_search.h"
#include "model/text_helpers.h"

namespace sorvi {

std::vector<TaggedGameLines> SplitTaggedGames(const std::vector<std::string>& lines) {
  std::vector<TaggedGameLines> games;
  std::size_t i = 0;
  while (i < lines.size()) {
    while (i < lines.size() && !lines[i].starts_with("#:")) ++i;
    if (i >= lines.size()) break;
    TaggedGameLines game{i, {lines[i]}};
    for (++i; i < lines.size() && !lines[i].starts_with("#:") && !lines[i].starts_with("##"); ++i) {
      game.lines.push_back(lines[i]);
    }
    games.push_back(std::move(game));
  }
  return games;
}

std::string TaggedName(std::string_view value) {
  const std::string t = Trim(CutAtBoundary(value, 30));
  for (std::string_view stop : {"/", "(", " "}) {
    const std::size_t at = SjisFind(t, stop, 0);
    // Only a separator from the third byte on counts.
    std::size_t from = at;
    while (from != std::string::npos && from < 2) from = SjisFind(t, stop, from + 1);
    if (from != std::string::npos) return Trim(t.substr(0, from));
  }
  return t;
}

std::string TaggedDate(std::string_view value, const std::string& now) {
  std::string t = Trim(value.substr(0, 20));
  if (t.size() < 4) return now;
  if (t[2] == '-' || t[2] == '.' || t[2] == '/') t.insert(0, t.substr(0, 2) <= "30" ? "20" : "19");
  return t;
}

ConvertedGame ParseTaggedGame(const std::vector<std::string>& lines, const std::string& now) {
  ConvertedGame game;
  ResetReaderHeader(game.header, now);
  ReaderHeader& h = game.header;
  for (const std::string& line : lines) {
    const std::string_view value = line.size() > 2 ? std::string_view(line).substr(2) : "";
    if (line.starts_with("S:")) {
      h.sente = TaggedName(value);
    } else if (line.starts_with("G:")) {
      h.gote = TaggedName(value);
    } else if (line.starts_with("I:") && !value.empty()) {
      h.handicap = value[0];
    } else if (line.starts_with("C:") && !value.empty()) {
      h.result = value[0];
    } else if (line.starts_with("N:")) {
      h.start = TaggedDate(value, now);
    } else if (line.starts_with("U:")) {
      h.end = TaggedDate(value, now);
    }
  }
  game.lines = lines;
  return game;
}

}  // namespace sorvi
