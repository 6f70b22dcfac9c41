/*
 * Reads the fixed-size records of a Halvane collection and loads what its games refer to. The two
 * record parsers take spans of exactly one record's size, so callers must read whole records
 * first. FindHalvaneFiles derives the five paths from the kifu.kif path. LoadHalvaneCollection
 * then reads the player, opening and comment files whole and fills a HalvaneCollection, with the
 * edition taken from kifu.kif's modification date. The name and comment parsers walk a whole file
 * and ignore any trailing partial record.
 */
#include "interchange/halvane_files.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/byte_io.h"
#include "database/database_files.h"
#include "database/master_files.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kNameWidth = 30;
constexpr std::size_t kCommentTextOffset = 8;

// Joins two 16-bit reads: the value at offset + 2 becomes the high half, so four bytes from offset
// are used.
std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(GetU16(bytes, offset)) |
         static_cast<std::uint32_t>(GetU16(bytes, offset + 2)) << 16;
}

// Reinterprets the 16 bits as signed, so a stored 0xFFF5 reads as -11; the promotion sign of move
// destinations depends on this.
std::int16_t GetI16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int16_t>(GetU16(bytes, offset));
}

// A file that cannot be opened gives an empty vector, which the parsers turn into an empty list or
// map.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Up to the first NUL of the field, trimmed.
std::string FieldText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  // The field must lie inside the record, with offset + width at most its size: 3 + 30 of 63 for
  // players, 2 + 30 of 32 for openings, 8 + 248 of 256 for comments.
  return Trim(BufferToText(record.subspan(offset, width)));
}

}  // namespace

HalvaneHeaderRecord ParseHalvaneHeader(std::span<const std::uint8_t, kHalvaneHeaderSize> bytes) {
  HalvaneHeaderRecord h;
  h.sentePlayer = GetU16(bytes, 4);
  h.gotePlayer = GetU16(bytes, 6);
  h.tournament = GetU16(bytes, 8);
  h.opening = GetU16(bytes, 12);
  h.date = static_cast<std::int32_t>(GetU32(bytes, 14));
  h.result = GetU16(bytes, 18);
  h.endCommentKey = GetU32(bytes, 30);
  return h;
}

HalvaneMoveRecord ParseHalvaneMoveRecord(
    std::span<const std::uint8_t, kHalvaneMoveRecordSize> bytes) {
  HalvaneMoveRecord moves;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    // Entries start after the 4 unused bytes. Entry 300, the last, sits at 3604, and its comment
    // key ends at byte 3615, the last byte of the record; bytes at + 4 .. at + 7 are skipped.
    const std::size_t at = 4 + i * kHalvaneMoveEntrySize;
    moves[i] = {GetI16(bytes, at), GetI16(bytes, at + 2), GetU32(bytes, at + 8)};
  }
  return moves;
}

std::optional<HalvanePaths> FindHalvaneFiles(const std::string& kifuKifPath) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(kifuKifPath).parent_path();
  // A bare file name has an empty parent, so "." stands in, and the name files are then looked for
  // in its parent.
  const std::string here = folder.empty() ? "." : folder.string();
  const std::string above = (fs::path(here) / "..").lexically_normal().string();
  HalvanePaths paths{kifuKifPath, MasterFilePath(here, "kifu.dat"),
                     MasterFilePath(here, "kaisetu.dat"), MasterFilePath(above, "Ksname.dat"),
                     MasterFilePath(above, "Senkei.dat")};
  for (const std::string* p :
       {&paths.kifuKif, &paths.kifuDat, &paths.kaisetuDat, &paths.players, &paths.openings}) {
    std::error_code ec;
    // All five, kifu.kif included, must be regular files; the error_code form turns a failed check
    // into nullopt instead of an exception.
    if (!fs::is_regular_file(*p, ec)) return std::nullopt;
  }
  return paths;
}

std::uint64_t HalvaneGameCount(const std::string& kifuDatPath) {
  std::optional<RecordFile> file = RecordFile::Open(kifuDatPath, RecordFile::Access::kRead);
  return file ? file->RecordCount(kHalvaneHeaderSize) : 0;
}

int HalvaneEdition(const std::string& kifuKifPath) {
  struct stat st {};
  if (::stat(kifuKifPath.c_str(), &st) != 0) return 7;
  std::tm local{};
  // Only the local calendar date counts: an mtime on 1998-12-18 gives tm_year 98 and tm_mon 11,
  // which matches entry 2, so the edition is 3.
  if (::localtime_r(&st.st_mtime, &local) == nullptr) return 7;
  for (std::size_t i = 0; i < kHalvaneReleaseDates.size(); ++i) {
    const HalvaneReleaseDate& d = kHalvaneReleaseDates[i];
    if (local.tm_year + 1900 == d.year && local.tm_mon + 1 == d.month && local.tm_mday == d.day) {
      return static_cast<int>(i) + 1;
    }
  }
  return 7;
}

std::vector<std::string> ParseHalvaneNames(std::span<const std::uint8_t> bytes,
                                           std::size_t recordSize, std::size_t offset) {
  std::vector<std::string> names;
  // Steps in whole records: a 130-byte file with 63-byte records gives two names and leaves 4
  // bytes unread.
  for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
    names.push_back(FieldText(bytes.subspan(at, recordSize), offset, kNameWidth));
  }
  return names;
}

std::unordered_map<std::uint32_t, std::string> ParseHalvaneComments(
    std::span<const std::uint8_t> bytes) {
  std::unordered_map<std::uint32_t, std::string> comments;
  for (std::size_t at = 0; at + kHalvaneCommentRecordSize <= bytes.size();
       at += kHalvaneCommentRecordSize) {
    const std::span<const std::uint8_t> record = bytes.subspan(at, kHalvaneCommentRecordSize);
    // The first record of a key wins.
    comments.try_emplace(
        GetU32(record, 0),
        FieldText(record, kCommentTextOffset, kHalvaneCommentRecordSize - kCommentTextOffset));
  }
  return comments;
}

HalvaneCollection LoadHalvaneCollection(const HalvanePaths& paths) {
  HalvaneCollection c;
  c.edition = HalvaneEdition(paths.kifuKif);
  c.players = ParseHalvaneNames(ReadBytes(paths.players), kHalvanePlayerRecordSize, 3);
  c.openings = ParseHalvaneNames(ReadBytes(paths.openings), kHalvaneOpeningRecordSize, 2);
  c.comments = ParseHalvaneComments(ReadBytes(paths.kaisetuDat));
  return c;
}

}  // namespace sorvi
