/*
 * Converts one diagram of a diagram book between its 512 bytes and a KkmSlot, and places a slot in
 * a 2048-byte page. Field offsets are summed from the header's widths. Encoding writes each text
 * cut with CutSjis so that a zero byte stays inside its field. Decoding reads the number first,
 * then the texts and piece entries 1 to 40, and throws the whole slot away when IsValidKkmPieces
 * rejects the table. The comment-line helpers split and join the stored comment at CR LF.
 */
#include "printing/kkm_slot.h"

#include <algorithm>
#include <cstring>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Offsets follow from the widths: title 2, sente label 38, gote label 54, comment 70, pieces 266.
constexpr std::size_t kTitleAt = kKkmNumberWidth;
constexpr std::size_t kSenteAt = kTitleAt + kKkmTitleWidth;
constexpr std::size_t kGoteAt = kSenteAt + kKkmLabelWidth;
constexpr std::size_t kCommentAt = kGoteAt + kKkmLabelWidth;
constexpr std::size_t kPiecesAt = kCommentAt + kKkmCommentWidth;
static_assert(kPiecesAt == 266);

// The text in a field, cut so that a NUL always follows it.
void PutText(KkmSlotBytes& out, std::size_t at, std::size_t width, std::string_view text) {
  // `out` starts zero-filled, so cutting to width − 1 always leaves at least one NUL after the
  // text; a 36-byte title field holds at most 35 bytes.
  const std::string cut = CutSjis(text, width - 1);
  std::memcpy(out.data() + at, cut.data(), cut.size());
}

std::string GetText(std::span<const std::uint8_t, kKkmSlotSize> in, std::size_t at,
                    std::size_t width) {
  return BufferToText(in.subspan(at, width));
}

bool IsValidLocation(std::uint8_t location) {
  return location <= 10 || location == location::kPieceBox;
}

}  // namespace

// Steps one character at a time, two bytes for a lead byte, and stops before a character that
// would pass `bytes`. It also stops before a lead byte that has no trail byte at the end of the
// text. For example, "a歩" cut to 2 gives "a", because 歩 would need bytes 2 and 3.
std::string CutSjis(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + width > bytes || end + width > text.size()) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

// An empty comment gives no lines. "a\r\nb" gives "a" and "b", while "a\r\n" gives only "a", since
// nothing is left after the last CR LF.
std::vector<std::string> KkmCommentLines(std::string_view comment) {
  std::vector<std::string> lines;
  while (!comment.empty()) {
    const std::size_t end = comment.find("\r\n");
    lines.emplace_back(comment.substr(0, end));
    if (end == std::string_view::npos) break;
    comment.remove_prefix(end + 2);
  }
  return lines;
}

// Every line gets CR LF, so lines read from "a\r\nb" come back as "a\r\nb\r\n".
std::string KkmCommentText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

Position KkmSlot::ToPosition() const {
  Position position;
  position.pieces = pieces;
  position.RebuildBoard();
  return position;
}

// The number is little-endian; 0x0105 is stored as 05 01.
KkmSlotBytes EncodeKkmSlot(const KkmSlot& slot) {
  KkmSlotBytes out{};
  out[0] = static_cast<std::uint8_t>(slot.number & 0xFF);
  out[1] = static_cast<std::uint8_t>(slot.number >> 8);
  PutText(out, kTitleAt, kKkmTitleWidth, slot.title);
  PutText(out, kSenteAt, kKkmLabelWidth, slot.senteLabel);
  std::string_view gote = slot.goteLabel;
  // The "*" only marks that gote's hand is not listed, so it is not stored.
  if (!gote.empty() && gote.back() == '*') gote.remove_suffix(1);
  PutText(out, kGoteAt, kKkmLabelWidth, gote);
  // The width passed is 151, not the field's 196, so at most 150 comment bytes are written.
  PutText(out, kCommentAt, kMaxKkmCommentBytes + 1, slot.comment);
  // All 41 entries are written, entry 0 included. Byte 5 of each entry is zeroed.
  for (std::size_t e = 0; e < kKkmPieceEntries; ++e) {
    const PieceEntry& p = slot.pieces[e];
    std::uint8_t* entry = out.data() + kPiecesAt + e * kKkmPieceEntrySize;
    entry[0] = p.active;
    entry[1] = p.kind;
    entry[2] = p.location;
    entry[3] = p.rank;
    entry[4] = p.image;
    entry[5] = 0;
  }
  return out;
}

// Entry 0 is skipped, and an inactive entry passes whatever its other bytes hold. A board piece
// needs rank 1..9 and a square that no earlier entry has taken. A piece off the board needs a hand
// kind from kPawn to kKing in its rank byte.
bool IsValidKkmPieces(const KkmPieces& pieces) {
  std::array<bool, 82> taken{};
  for (std::size_t e = 1; e < kKkmPieceEntries; ++e) {
    const PieceEntry& p = pieces[e];
    if (p.active == 0) continue;
    if (p.active != 1 || !IsValidKind(p.kind) || !IsValidLocation(p.location)) return false;
    if (p.OnBoard()) {
      if (p.rank < 1 || p.rank > 9) return false;
      const int square = SquareIndex(p.location, p.rank);
      if (taken[square]) return false;
      taken[square] = true;
    } else if (p.rank < hand::kPawn || p.rank > hand::kKing) {
      return false;
    }
  }
  return true;
}

KkmSlot DecodeKkmSlot(std::span<const std::uint8_t, kKkmSlotSize> in) {
  KkmSlot slot;
  slot.number = static_cast<std::uint16_t>(in[0] | (in[1] << 8));
  // A zero number returns an empty slot without reading the rest of the bytes.
  if (slot.number == 0) return {};
  slot.title = GetText(in, kTitleAt, kKkmTitleWidth);
  slot.senteLabel = GetText(in, kSenteAt, kKkmLabelWidth);
  slot.goteLabel = GetText(in, kGoteAt, kKkmLabelWidth);
  slot.comment = GetText(in, kCommentAt, kKkmCommentWidth);
  for (std::size_t e = 1; e < kKkmPieceEntries; ++e) {
    const std::uint8_t* entry = in.data() + kPiecesAt + e * kKkmPieceEntrySize;
    PieceEntry& p = slot.pieces[e];
    p.active = entry[0];
    p.kind = entry[1];
    p.location = entry[2];
    p.rank = entry[3];
    p.image = entry[4];
  }
  // `{}` has number 0, so a slot with a bad piece table reads as Empty().
  if (!IsValidKkmPieces(slot.pieces)) return {};
  return slot;
}

// Slot s starts at s × 512 in the page; slot 3 starts at byte 1536.
KkmSlot SlotOfPage(const KkmPageBytes& page, int s) {
  return DecodeKkmSlot(std::span<const std::uint8_t, kKkmSlotSize>(
      page.data() + static_cast<std::size_t>(s) * kKkmSlotSize, kKkmSlotSize));
}

void PutSlotIntoPage(KkmPageBytes& page, int s, const KkmSlot& slot) {
  // An empty slot is written as all zeros, which clears whatever that part of the page held.
  const KkmSlotBytes bytes = slot.Empty() ? KkmSlotBytes{} : EncodeKkmSlot(slot);
  std::copy(bytes.begin(), bytes.end(),
            page.begin() + static_cast<std::ptrdiff_t>(s) * kKkmSlotSize);
}

}  // namespace sorvi
