/*
 * Converts between the 32-byte .idx records and their structs, word by word at fixed offsets, and
 * maps game records to list entries. The game count is split across two 16-bit header words, and
 * HeaderGameCount decides whether the high word is trusted. List fields that are narrower than
 * their stored word fall back to 0 when the value does not fit.
 */
#include "database/index_record.h"

#include <algorithm>

#include "database/byte_io.h"

namespace sorvi {

namespace {

std::uint8_t ByteOrZero(std::uint16_t word) {
  // A value that does not fit becomes 0 rather than being cut down: 0x0102 gives 0, not 0x02.
  return word <= 0xFF ? static_cast<std::uint8_t>(word) : std::uint8_t{0};
}

std::int16_t ShortOrZero(std::uint16_t word) {
  // Values above 0x7FFF become 0 instead of turning negative as int16.
  return word <= 0x7FFF ? static_cast<std::int16_t>(word) : std::int16_t{0};
}

}  // namespace

IndexHeader ParseIndexHeader(std::span<const std::uint8_t, 32> bytes) {
  IndexHeader header;
  header.countLow = GetU16(bytes, 0);
  header.countHigh = GetU16(bytes, 2);
  // The 28 bytes after the two count words are kept exactly as read, so SerializeIndexHeader
  // writes them back unchanged.
  std::copy(bytes.begin() + 4, bytes.end(), header.rest.begin());
  return header;
}

IndexBytes SerializeIndexHeader(const IndexHeader& header) {
  IndexBytes bytes{};
  PutU16(bytes, 0, header.countLow);
  PutU16(bytes, 2, header.countHigh);
  std::copy(header.rest.begin(), header.rest.end(), bytes.begin() + 4);
  return bytes;
}

IndexRecord ParseIndexRecord(std::span<const std::uint8_t, 32> bytes) {
  IndexRecord r;
  r.sentePlayer = GetU16(bytes, 0);
  r.gotePlayer = GetU16(bytes, 2);
  r.tournament = GetU16(bytes, 4);
  r.gameInMatch = GetU16(bytes, 6);
  r.year = GetU16(bytes, 8);
  r.month = GetU16(bytes, 10);
  r.day = GetU16(bytes, 12);
  r.opening = GetU16(bytes, 14);
  r.result = GetU16(bytes, 16);
  r.reserved1 = GetU16(bytes, 18);
  r.handicap = GetU16(bytes, 20);
  r.subTournament = GetU16(bytes, 22);
  r.reserved2 = {GetU16(bytes, 24), GetU16(bytes, 26), GetU16(bytes, 28)};
  r.chainNumber = GetU16(bytes, 30);
  return r;
}

IndexBytes SerializeIndexRecord(const IndexRecord& r) {
  IndexBytes bytes{};
  PutU16(bytes, 0, r.sentePlayer);
  PutU16(bytes, 2, r.gotePlayer);
  PutU16(bytes, 4, r.tournament);
  PutU16(bytes, 6, r.gameInMatch);
  PutU16(bytes, 8, r.year);
  PutU16(bytes, 10, r.month);
  PutU16(bytes, 12, r.day);
  PutU16(bytes, 14, r.opening);
  PutU16(bytes, 16, r.result);
  PutU16(bytes, 18, r.reserved1);
  PutU16(bytes, 20, r.handicap);
  PutU16(bytes, 22, r.subTournament);
  PutU16(bytes, 24, r.reserved2[0]);
  PutU16(bytes, 26, r.reserved2[1]);
  PutU16(bytes, 28, r.reserved2[2]);
  PutU16(bytes, 30, r.chainNumber);
  return bytes;
}

std::int64_t HeaderGameCount(const IndexHeader& header, std::uint64_t recordCount) {
  // Example: countLow 5 in a file of 6 records gives 5, whatever countHigh holds; countLow 5 with
  // countHigh 1 in a file of 65542 records gives 65541.
  if (recordCount == static_cast<std::uint64_t>(header.countLow) + 1) return header.countLow;
  return static_cast<std::int64_t>(header.countHigh) * 65536 + header.countLow;
}

void SetHeaderGameCount(IndexHeader& header, std::uint32_t count) {
  // Example: 70000 stores low 4464 and high 1.
  header.countLow = static_cast<std::uint16_t>(count & 0xFFFF);
  header.countHigh = static_cast<std::uint16_t>(count >> 16);
}

GameListEntry MakeGameListEntry(const IndexRecord& r, std::int32_t gameNumber,
                                std::int16_t matchedPly) {
  GameListEntry e;
  e.recordNumber = gameNumber;
  // A chain number above 0x7FFF lists as 0, which is the same as having no overflow.
  e.chainNumber = ShortOrZero(r.chainNumber);
  e.sentePlayer = ShortOrZero(r.sentePlayer);
  e.gotePlayer = ShortOrZero(r.gotePlayer);
  e.tournament = ByteOrZero(r.tournament);
  e.subTournament = ByteOrZero(r.subTournament);
  e.gameInMatch = ByteOrZero(r.gameInMatch);
  // The year is copied in full, with no range check.
  e.year = r.year;
  e.month = ByteOrZero(r.month);
  e.day = ByteOrZero(r.day);
  e.opening = ByteOrZero(r.opening);
  e.result = ByteOrZero(r.result);
  e.reserved = ByteOrZero(r.reserved1);
  e.handicap = ByteOrZero(r.handicap);
  e.matchedPly = matchedPly;
  // Every entry starts unselected.
  e.selected = 0;
  return e;
}

}  // namespace sorvi
