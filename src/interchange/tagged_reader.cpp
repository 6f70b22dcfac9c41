/*
 * Splits a file of tagged games into blocks and reads the header tags of each block.
 * TaggedGameSpans finds the line ranges, and SplitBySpans copies or moves those lines out.
 * ParseTaggedGame reads one block's tags and keeps all of its lines as the converted lines.
 */
#include "interchange/tagged_reader.h"

#include "interchange/sjis_search.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Lines [first, end) of each game, the "#:" line first.
struct GameSpan {
  std::size_t first, end;
};

// Lines before the first "#:" are skipped, and so is a "##" line with whatever follows it up to
// the next "#:". For example "##", "#:a", "S:x", "##", "z", "#:b" give the spans [1,3) and [5,6).
std::vector<GameSpan> TaggedGameSpans(const std::vector<std::string>& lines) {
  std::vector<GameSpan> spans;
  std::size_t i = 0;
  while (i < lines.size()) {
    while (i < lines.size() && !lines[i].starts_with("#:")) ++i;
    if (i >= lines.size()) break;
    const std::size_t first = i;
    for (++i; i < lines.size() && !lines[i].starts_with("#:") && !lines[i].starts_with("##"); ++i) {
    }
    spans.push_back({first, i});
  }
  return spans;
}

// With const lines std::move copies them; otherwise they are moved out.
template <typename Lines>
std::vector<TaggedGameLines> SplitBySpans(Lines& lines) {
  std::vector<TaggedGameLines> games;
  for (const GameSpan& span : TaggedGameSpans(lines)) {
    TaggedGameLines& game = games.emplace_back(TaggedGameLines{span.first, {}});
    game.lines.reserve(span.end - span.first);
    for (std::size_t i = span.first; i < span.end; ++i) {
      game.lines.push_back(std::move(lines[i]));
    }
  }
  return games;
}

}  // namespace

std::vector<TaggedGameLines> SplitTaggedGames(const std::vector<std::string>& lines) {
  return SplitBySpans(lines);
}

std::vector<TaggedGameLines> SplitTaggedGames(std::vector<std::string>&& lines) {
  return SplitBySpans(lines);
}

std::string TaggedName(std::string_view value) {
  const std::string t = Trim(CutAtBoundary(value, 30));
  // The stops are tried in this order, so a "/" anywhere from the third byte wins over an earlier
  // "(".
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
  // The year is compared as text: "95/04/01" becomes "1995/04/01" and "30.1.1" becomes "2030.1.1".
  if (t[2] == '-' || t[2] == '.' || t[2] == '/') t.insert(0, t.substr(0, 2) <= "30" ? "20" : "19");
  return t;
}

ConvertedGame ParseTaggedGame(std::vector<std::string> lines, const std::string& now) {
  ConvertedGame game;
  ResetReaderHeader(game.header, now);
  ReaderHeader& h = game.header;
  for (const std::string& line : lines) {
    // A line holding only the tag gives an empty value, and a repeated tag overwrites the earlier
    // one.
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
  game.lines = std::move(lines);
  return game;
}

}  // namespace sorvi
