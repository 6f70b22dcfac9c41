/*
 * Converts the 256-byte plus index record between its byte form and PlusIndexRecord, and fills
 * records from typed names and plain index data. One template, Walk, lists every field in layout
 * order and drives a Cursor. The Cursor reads from const bytes or writes to mutable bytes, so
 * parsing and serializing follow the same sequence. Rank text spans two 8-byte halves that are
 * joined or split here. SplitRank pulls a rank or title word off a typed name, and
 * ComposePlusIndexRecord applies it to both players.
 */
#include "database/plus_index_record.h"

#include <algorithm>

#include "database/byte_io.h"
#include "database/text_field.h"
#include "model/kif_data.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Searched in this order: every rank first, then every title.
constexpr std::string_view kRankWords[] = {
    "九段", "八段", "七段", "六段", "五段", "四段", "三段", "二段", "初段", "１級",
    "２級", "３級", "４級", "５級", "６級", "７級", "８級", "９級", "10級",
};
constexpr std::string_view kTitleWords[] = {
    "竜王", "名人", "王位",     "王座",     "棋聖",     "棋王",     "王将",     "銀河", "二冠",
    "三冠", "四冠", "五冠",     "六冠",     "七冠",     "２冠",     "３冠",     "４冠", "５冠",
    "６冠", "７冠", "ＮＨＫ杯", "女流名人", "女流王位", "女流王将", "倉敷藤花",
};

// Sequential access to one record's bytes, in layout order.
template <typename Bytes>
class Cursor {
 public:
  // Bytes is a span. Whether its element type is const picks reading or writing at compile time,
  // and pos_ starts at byte 0.
  explicit Cursor(Bytes bytes) : bytes_(bytes) {}
  template <std::size_t N, typename T>
  void Array(std::array<T, N>& field) {
    // Elements are copied one byte each with a cast, so char fields carry their raw Shift-JIS
    // bytes both ways.
    if constexpr (std::is_const_v<typename Bytes::element_type>) {
      for (auto& v : field) v = static_cast<T>(bytes_[pos_++]);
    } else {
      // The field is taken by value because serializing only reads it.
      for (auto v : field) bytes_[pos_++] = static_cast<std::uint8_t>(v);
    }
  }
  void U8(std::uint8_t& v) {
    if constexpr (std::is_const_v<typename Bytes::element_type>) {
      v = bytes_[pos_];
    } else {
      bytes_[pos_] = v;
    }
    ++pos_;
  }
  // The u16 is moved by GetU16 or PutU16, and pos_ advances by 2 in either direction.
  void U16(std::uint16_t& v) {
    if constexpr (std::is_const_v<typename Bytes::element_type>) {
      v = GetU16(bytes_, pos_);
    } else {
      PutU16(bytes_, pos_, v);
    }
    pos_ += 2;
  }
  std::size_t Position() const { return pos_; }

 private:
  Bytes bytes_;
  std::size_t pos_ = 0;
};

// One walk over the layout serves both directions; R is the record, possibly const.
template <typename R, typename C>
void Walk(R& r, C& c) {
  // The const_cast lets a const record go through the same calls. When serializing, the Cursor
  // only reads the fields, so the record is not changed.
  auto& m = const_cast<PlusIndexRecord&>(r);
  // These calls are the byte layout: moving or dropping one shifts every later offset, and their
  // widths must add up to 256.
  c.Array(m.senteName);
  c.Array(m.goteName);
  c.Array(m.senteRank1);
  c.Array(m.goteRank1);
  c.Array(m.tournamentDetail);
  c.Array(m.venue);
  c.U16(m.startYear);
  c.Array(m.startMonthDayHourMinute);
  c.U16(m.endYear);
  c.Array(m.endMonthDayHourMinute);
  c.Array(m.lunchBreak);
  c.Array(m.dinnerBreak);
  c.U16(m.senteTimeLimit);
  c.U16(m.goteTimeLimit);
  // Reserved bytes are walked as well, so whatever they hold round-trips through parse and
  // serialize unchanged.
  c.Array(m.reserved108);
  c.U8(m.tournament);
  c.U8(m.gameInMatch);
  c.U8(m.handicap);
  c.U8(m.opening);
  c.Array(m.reserved116);
  c.U8(m.result);
  c.U8(m.timeMode);
  c.U16(m.moveCount);
  c.Array(m.recordKeeper);
  c.Array(m.remarks);
  c.U8(m.startCommentFile);
  c.U8(m.endCommentFile);
  c.U16(m.startCommentNumber);
  c.U16(m.endCommentNumber);
  c.U16(m.endingTime);
  c.Array(m.reserved190);
  c.U8(m.subTournament);
  c.U8(m.reserved193);
  c.U16(m.chainNumber);
  c.Array(m.senteRank2);
  c.Array(m.goteRank2);
  c.U16(m.senteRating);
  c.U16(m.goteRating);
  c.Array(m.reserved216);
}

// The halves are joined into one 16-byte buffer before conversion, so a character whose bytes
// straddle byte 8 reads back as one.
std::string JoinRank(const std::array<char, 8>& first, const std::array<char, 8>& second) {
  std::array<char, 16> whole{};
  std::copy(first.begin(), first.end(), whole.begin());
  std::copy(second.begin(), second.end(), whole.begin() + 8);
  return BufferToText(whole);
}

// The rank is cut to 16 bytes on a character boundary, then split bytewise at 8.
void SplitRankInto(std::string_view rank, std::array<char, 8>& first, std::array<char, 8>& second) {
  std::array<char, 16> whole{};
  TextToField(rank, whole);
  // A two-byte character at bytes 8 and 9 is split across the halves; JoinRank puts it back
  // together.
  std::copy_n(whole.begin(), 8, first.begin());
  std::copy_n(whole.begin() + 8, 8, second.begin());
}

std::string LimitName(std::string_view name) {
  const bool quoted = !name.empty() && name.front() == '"';
  // A leading quote raises the cut to 15 bytes and is then dropped, so either way at most 14 bytes
  // remain for the 14-byte name field. A quoted name also skips TrimFullWidth.
  const std::string_view cut = name.substr(0, CutLength(name, quoted ? 15 : 14));
  return quoted ? std::string(cut.substr(1)) : TrimFullWidth(cut);
}

void ComposeName(std::string_view typed, std::array<char, 14>& nameField,
                 std::array<char, 8>& rank1, std::array<char, 8>& rank2) {
  NameAndRank split = SplitRank(typed);
  // An empty rank leaves both rank halves as they were, and an empty name leaves the name field as
  // it was.
  if (!split.rank.empty()) SplitRankInto(split.rank, rank1, rank2);
  const std::string name = LimitName(split.name);
  if (!name.empty()) TextToField(name, nameField);
}

}  // namespace

PlusIndexRecord ParsePlusIndexRecord(std::span<const std::uint8_t, 256> bytes) {
  PlusIndexRecord record;
  Cursor<std::span<const std::uint8_t>> cursor{bytes};
  // Walk reads the fields one after another from byte 0.
  Walk(record, cursor);
  return record;
}

PlusIndexBytes SerializePlusIndexRecord(const PlusIndexRecord& record) {
  // Starts from zero bytes, and every byte is then overwritten by Walk.
  PlusIndexBytes bytes{};
  Cursor<std::span<std::uint8_t>> cursor{bytes};
  Walk(record, cursor);
  return bytes;
}

std::span<const std::string_view> RankWords() { return kRankWords; }

std::string SenteRank(const PlusIndexRecord& r) { return JoinRank(r.senteRank1, r.senteRank2); }
std::string GoteRank(const PlusIndexRecord& r) { return JoinRank(r.goteRank1, r.goteRank2); }
void SetSenteRank(PlusIndexRecord& r, std::string_view rank) {
  SplitRankInto(rank, r.senteRank1, r.senteRank2);
}
void SetGoteRank(PlusIndexRecord& r, std::string_view rank) {
  SplitRankInto(rank, r.goteRank1, r.goteRank2);
}

// Each word is tried in list order, and the first one found anywhere in the name wins. Text after
// the word is dropped. With no rank word, "羽生善治名人" gives {"羽生善治", "名人"}.
NameAndRank SplitRank(std::string_view name) {
  auto tryWords = [&](std::span<const std::string_view> words) -> std::optional<NameAndRank> {
    for (std::string_view word : words) {
      const std::size_t at = FindOnCharBoundary(name, word);
      // at > 0 rejects a word at the very start, so a name that begins with a rank word is left
      // whole.
      if (at != std::string_view::npos && at > 0) {
        return NameAndRank{TrimFullWidth(name.substr(0, at)), std::string(word)};
      }
    }
    return std::nullopt;
  };
  if (auto hit = tryWords(kRankWords)) return *hit;
  if (auto hit = tryWords(kTitleWords)) return *hit;
  // With no match, the whole name is returned untrimmed and the rank is empty.
  return {std::string(name), {}};
}

void ComposePlusIndexRecord(std::string_view senteName, std::string_view goteName,
                            const IndexRecord& index, int moveCount, const TKifData& game,
                            PlusIndexRecord& plus) {
  ComposeName(senteName, plus.senteName, plus.senteRank1, plus.senteRank2);
  ComposeName(goteName, plus.goteName, plus.goteRank1, plus.goteRank2);
  // Only the low byte of each index code is kept, so a code of 0x0103 is stored as 0x03.
  plus.tournament = static_cast<std::uint8_t>(index.tournament & 0xFF);
  plus.gameInMatch = static_cast<std::uint8_t>(index.gameInMatch & 0xFF);
  plus.handicap = static_cast<std::uint8_t>(index.handicap & 0xFF);
  plus.opening = static_cast<std::uint8_t>(index.opening & 0xFF);
  plus.result = static_cast<std::uint8_t>(index.result & 0xFF);
  plus.subTournament = static_cast<std::uint8_t>(index.subTournament & 0xFF);
  plus.chainNumber = index.chainNumber;
  // A negative move count leaves the stored count untouched.
  if (moveCount >= 0) plus.moveCount = static_cast<std::uint16_t>(moveCount);
  if (moveCount > 0 && moveCount <= kMaxMoves) {
    // The ending action is the move slot after the last move. Its time is copied only when it is
    // nonzero, so a zero keeps the endingTime already in the record.
    const MoveRecord* ending = game.Move(moveCount + 1);
    if (ending != nullptr && ending->time != 0) plus.endingTime = ending->time;
  }
}

}  // namespace sorvi
