/*
 * Builds and reads a file that maps position keys to the games reaching them within the first
 * kIndexedPlies moves. The build replays every game once to count entries per key bucket and turns
 * the counts into a directory of bucket offsets. It then replays them again for each range of
 * buckets that fits in memory, sorting that range's entries and writing them into place in a
 * temporary file; the header goes in last, and the file is renamed over the index only if the
 * database stamps did not change. Open checks the header, the stamps, the size and the directory,
 * maps the file and loads the facts of every game. Query finds the run of entries with the target
 * key's bucket and fragment, confirms the position by replaying one game, and counts the entries
 * through NextMoveCounter.
 */
#include "explorer/position_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <thread>
#include <vector>

#include "database/byte_io.h"
#include "database/database_files.h"
#include "explorer/game_replay.h"

namespace sorvi {

namespace {

constexpr char kMagic[4] = {'S', 'V', 'P', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kEntrySize = 6;
constexpr int kFragmentBits = 11;
constexpr int kMostBucketBits = 24;
constexpr int kFewestBucketBits = 4;
// Each directory slot is 4 bytes, so 16 entries per bucket cost a quarter byte per entry.
constexpr std::int64_t kEntriesPerBucket = 16;  // directory: a quarter byte per entry
// Entries sorted in memory at a time while building: 16 bytes each, 256 MB; with the
// two threads' sorted parts merged into one and the bytes written, about 700 MB.
constexpr std::int64_t kEntriesPerPass = 16 * 1024 * 1024;
constexpr std::int64_t kBlockGames = 2048;

constexpr std::uint64_t kGameMask = (1u << 20) - 1;
constexpr int kEndedBit = 20;
constexpr int kMoveShift = 21;
constexpr std::uint64_t kMoveMask = (1u << 15) - 1;
constexpr int kAmbiguousBit = 36;
constexpr int kFragmentShift = 37;

// Size, modification time in nanoseconds and inode number; any change to one of them makes an
// index stale.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // ns
  std::uint64_t serial = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  // A file that cannot be stat'ed stamps as all zeros, so a missing .kf2 compares equal as long as
  // it stays missing.
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(st.st_ino)};
}

using Stamps = std::array<FileStamp, 3>;

// Always in the order .idx, .kif, .kf2, matching the three stamp slots of the header.
Stamps StampsOf(const std::string& idxPath) {
  return {StampOf(idxPath), StampOf(SiblingPath(idxPath, ext::kKif)),
          StampOf(SiblingPath(idxPath, ext::kKf2))};
}

struct Header {
  Stamps stamps{};
  std::uint32_t games = 0;
  std::uint32_t plies = 0;
  std::uint32_t bucketBits = 0;
  std::uint64_t entries = 0;
};

// Composed of two 16-bit halves, low half first; the 64-bit pair below does the same with 32-bit
// halves.
void PutU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  PutU16(b, at, static_cast<std::uint16_t>(v & 0xFFFF));
  PutU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
  return GetU16(b, at) | (static_cast<std::uint32_t>(GetU16(b, at + 2)) << 16);
}
void PutU64(std::span<std::uint8_t> b, std::size_t at, std::uint64_t v) {
  PutU32(b, at, static_cast<std::uint32_t>(v));
  PutU32(b, at + 4, static_cast<std::uint32_t>(v >> 32));
}
std::uint64_t GetU64(std::span<const std::uint8_t> b, std::size_t at) {
  return GetU32(b, at) | (static_cast<std::uint64_t>(GetU32(b, at + 4)) << 32);
}

// Layout: magic at 0, version at 4, the three stamps as 24 bytes each from 8 to 79, then games at
// 80, plies at 84, bucket bits at 88 and entries at 96; the rest up to 128 stays zero.
std::array<std::uint8_t, kHeaderSize> SerializeHeader(const Header& h) {
  std::array<std::uint8_t, kHeaderSize> b{};
  std::memcpy(b.data(), kMagic, sizeof kMagic);
  PutU32(b, 4, kVersion);
  for (std::size_t i = 0; i < h.stamps.size(); ++i) {
    PutU64(b, 8 + 24 * i, h.stamps[i].size);
    PutU64(b, 16 + 24 * i, static_cast<std::uint64_t>(h.stamps[i].modified));
    PutU64(b, 24 + 24 * i, h.stamps[i].serial);
  }
  PutU32(b, 80, h.games);
  PutU32(b, 84, h.plies);
  PutU32(b, 88, h.bucketBits);
  PutU64(b, 96, h.entries);
  return b;
}

// A header is refused when it is short or has the wrong magic or version, when its bucket bits
// fall outside 4..24, or when it claims more games than can be indexed.
std::optional<Header> ParseHeader(std::span<const std::uint8_t> b) {
  if (b.size() < kHeaderSize || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0 ||
      GetU32(b, 4) != kVersion) {
    return std::nullopt;
  }
  Header h;
  for (std::size_t i = 0; i < h.stamps.size(); ++i) {
    h.stamps[i] = {GetU64(b, 8 + 24 * i), static_cast<std::int64_t>(GetU64(b, 16 + 24 * i)),
                   GetU64(b, 24 + 24 * i)};
  }
  h.games = GetU32(b, 80);
  h.plies = GetU32(b, 84);
  h.bucketBits = GetU32(b, 88);
  h.entries = GetU64(b, 96);
  if (h.bucketBits < kFewestBucketBits || h.bucketBits > kMostBucketBits ||
      h.games > kMostIndexedGames)
    return std::nullopt;
  return h;
}

// A move in 15 bits: destination square 1..81, promotion, origin square 1..81 or
// 81 + HandKind for a drop.
std::uint64_t PackMove(const ExplorerMove& m) {
  // Destination in bits 0..6, promotion in bit 7 and origin in bits 8..14, so any move fits the 15
  // bits of kMoveMask.
  const int from = m.fromFile == 0 ? 81 + m.fromRank : SquareIndex(m.fromFile, m.fromRank);
  return static_cast<std::uint64_t>(SquareIndex(m.toFile, m.toRank)) |
         (static_cast<std::uint64_t>(m.promote ? 1 : 0) << 7) |
         (static_cast<std::uint64_t>(from) << 8);
}

ExplorerMove UnpackMove(std::uint64_t bits) {
  const int to = static_cast<int>(bits & 0x7F);
  const int from = static_cast<int>(bits >> 8 & 0x7F);
  ExplorerMove m;
  // Turns an index back into file and rank: 59 gives file (58 / 9) + 1 = 7 and rank (58 % 9) + 1 =
  // 5.
  m.toFile = (to - 1) / 9 + 1;
  m.toRank = (to - 1) % 9 + 1;
  m.promote = (bits >> 7 & 1) != 0;
  if (from > 81) {
    // A drop keeps fromFile 0 and carries its HandKind in fromRank, as ExplorerMove expects.
    m.fromRank = from - 81;
  } else {
    m.fromFile = (from - 1) / 9 + 1;
    m.fromRank = (from - 1) % 9 + 1;
  }
  return m;
}

std::vector<std::optional<KeyedPosition>> AllStarts() {
  std::vector<std::optional<KeyedPosition>> starts;
  for (int h = 0; h < kHandicapCount; ++h) starts.emplace_back(HandicapStart(h));
  return starts;
}

// Calls visit(key, payload) for every first visit of a position within the first
// `plies` moves of games first..last - 1 (0-based), payload holding the game, the move
// or the end. False when a file cannot be read or the build is cancelled.
template <typename Visit>
bool VisitPositions(const std::string& idxPath, std::int64_t first, std::int64_t last, int plies,
                    const std::atomic<bool>* cancel, Visit&& visit) {
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kRead);
  std::optional<RecordFile> kif =
      RecordFile::Open(SiblingPath(idxPath, ext::kKif), RecordFile::Access::kRead);
  if (!idx || !kif) return false;
  std::optional<RecordFile> kf2 =
      RecordFile::Open(SiblingPath(idxPath, ext::kKf2), RecordFile::Access::kRead);
  // Built once on first use and only read afterwards, so both threads share it; each game copies
  // its start at the beginning.
  static const std::vector<std::optional<KeyedPosition>> starts = AllStarts();
  std::vector<std::uint8_t> indexBlock(kBlockGames * kIdxRecordSize);
  std::vector<std::uint8_t> moveBlock(kBlockGames * kKifRecordSize);
  // Holds the keys seen in the current game, with linear probing from the key's low 7 bits. Each
  // ply adds at most one key, so plies must stay below 128 or the probe finds no free slot.
  std::array<PositionKey, 128> seen{};  // keys of this game so far (open addressing)
  std::array<bool, 128> used{};
  for (std::int64_t done = first; done < last; done += kBlockGames) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    const std::int64_t n = std::min(kBlockGames, last - done);
    const auto indexBytes = static_cast<std::size_t>(n) * kIdxRecordSize;
    if (idx->ReadAt(static_cast<std::uint64_t>(done + 1) * kIdxRecordSize,
                    std::span(indexBlock).first(indexBytes)) != indexBytes) {
      return false;
    }
    const std::size_t got =
        kif->ReadAt(static_cast<std::uint64_t>(done) * kKifRecordSize,
                    std::span(moveBlock).first(static_cast<std::size_t>(n) * kKifRecordSize));
    const std::int64_t withMoves = static_cast<std::int64_t>(got / kKifRecordSize);
    for (std::int64_t i = 0; i < withMoves; ++i) {
      const IndexFacts facts = FactsOf(std::span<const std::uint8_t, kIdxRecordSize>(
          indexBlock.data() + i * static_cast<std::int64_t>(kIdxRecordSize), kIdxRecordSize));
      if (facts.handicap < 0 || facts.handicap >= kHandicapCount) continue;
      const std::uint64_t game = static_cast<std::uint64_t>(done + i + 1);
      GameSlots slots(moveBlock.data() + i * static_cast<std::int64_t>(kKifRecordSize),
                      kf2 ? &*kf2 : nullptr, facts.chainNumber);
      KeyedPosition p = *starts[static_cast<std::size_t>(facts.handicap)];
      used.fill(false);
      // The slot already played when the game starts: a handicap game starts one slot on, so its
      // first move is slot 2.
      const int firstSlot = SlotAfterMoves(facts.handicap, 0);
      for (int k = firstSlot; k < firstSlot + plies && k <= kSlotCount; ++k) {
        // Past the last slot a default slot is passed, so the position after the final move is
        // still visited.
        const MoveSlot next = k < kSlotCount ? slots.At(k + 1) : MoveSlot{};
        const std::optional<ExplorerMove> move = MoveOfSlot(k + 1, next, p.Position());
        std::size_t at = static_cast<std::size_t>(p.Key() & (seen.size() - 1));
        while (used[at] && seen[at] != p.Key()) at = (at + 1) & (seen.size() - 1);
        // Only a position's first visit in a game is recorded, so a game counts once per position
        // even if the position repeats.
        if (!used[at]) {
          used[at] = true;
          seen[at] = p.Key();
          const std::uint64_t payload =
              game | (move ? PackMove(*move) << kMoveShift : std::uint64_t{1} << kEndedBit);
          visit(p.Key(), payload);
        }
        // Stops at a game's end or at a slot that cannot be played; the position reached before it
        // has already been visited.
        if (!move || !p.Apply(k + 1, next)) break;
      }
    }
  }
  return true;
}

// The same over all games, in two threads, each with its own visitor.
template <typename MakeVisit>
bool VisitAllPositions(const std::string& idxPath, std::int64_t games, int plies,
                       const std::atomic<bool>* cancel, MakeVisit makeVisit) {
  // Split on a block boundary as the scan does; below 4096 games one thread does all the work.
  const std::int64_t half = games / 2 / kBlockGames * kBlockGames;
  if (half == 0) return VisitPositions(idxPath, 0, games, plies, cancel, makeVisit(0));
  // Starts false and is set only by the thread; the result needs both halves to succeed.
  bool laterOk = false;
  std::thread later(
      [&] { laterOk = VisitPositions(idxPath, half, games, plies, cancel, makeVisit(1)); });
  const bool earlierOk = VisitPositions(idxPath, 0, half, plies, cancel, makeVisit(0));
  later.join();
  return earlierOk && laterOk;
}

// Doubles the buckets while they would still average at least 16 entries: 1,000,000 entries stop
// at 15 bits, since 2^16 × 16 = 1,048,576 is too many, giving 32768 buckets of about 30 entries.
// The result always falls in 4..24.
int BucketBitsFor(std::uint64_t entries) {
  int bits = kFewestBucketBits;
  while (bits < kMostBucketBits &&
         (std::uint64_t{1} << (bits + 1)) * kEntriesPerBucket <= entries) {
    ++bits;
  }
  return bits;
}

}  // namespace

std::string PositionIndexPath(const std::string& idxPath) {
  return SiblingPath(idxPath, kPositionIndexExtension);
}

bool BuildPositionIndex(const std::string& idxPath, const std::atomic<bool>* cancel,
                        const std::function<void(int percent)>& progress) {
  const auto report = [&progress](int percent) {
    if (progress) progress(percent);
  };
  const Stamps before = StampsOf(idxPath);
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kRead);
  if (!idx) return false;
  const std::int64_t games =
      std::max<std::int64_t>(static_cast<std::int64_t>(idx->RecordCount(kIdxRecordSize)) - 1, 0);
  if (games > kMostIndexedGames) return false;
  report(0);

  // Pass 1: how many entries fall into each bucket, counted in as many buckets as the
  // most entries the games can give would use, then merged down to what they gave.
  const int countBits = BucketBitsFor(static_cast<std::uint64_t>(games) * kIndexedPlies);
  std::array<std::vector<std::uint32_t>, 2> counts;
  for (auto& c : counts) c.assign(std::size_t{1} << countBits, 0);
  // Each thread increments its own counts vector, so no counter is shared; the payload is not
  // needed to count.
  if (!VisitAllPositions(idxPath, games, kIndexedPlies, cancel, [&counts, countBits](int part) {
        return [&c = counts[static_cast<std::size_t>(part)], countBits](
                   PositionKey key, std::uint64_t) { ++c[key >> (64 - countBits)]; };
      })) {
    return false;
  }
  std::uint64_t total = 0;
  for (std::size_t b = 0; b < counts[0].size(); ++b) {
    counts[0][b] += counts[1][b];
    total += counts[0][b];
  }
  counts[1] = {};
  const int bits = BucketBitsFor(total);
  const std::size_t buckets = std::size_t{1} << bits;
  std::vector<std::uint32_t> directory(buckets + 1, 0);
  for (std::size_t b = 0; b < counts[0].size(); ++b) {
    // Merges fine buckets by dropping their low bits: with countBits 20 and bits 15, 32 fine
    // buckets make one. The +1 offset makes the prefix sum below give each bucket's first entry.
    directory[(b >> (countBits - bits)) + 1] += counts[0][b];
  }
  counts[0] = {};
  // After this, directory[b] is the first entry of bucket b, and directory[buckets] is the total.
  for (std::size_t b = 0; b < buckets; ++b) directory[b + 1] += directory[b];
  report(20);

  const std::string path = PositionIndexPath(idxPath);
  // Everything is written to the .new file; the existing index is replaced only after every step
  // succeeds.
  const std::string temp = path + ".new";
  std::optional<RecordFile> out = RecordFile::Create(temp);
  if (!out) return false;
  bool ok = true;
  std::vector<std::uint8_t> bytes((buckets + 1) * 4);
  for (std::size_t b = 0; b <= buckets; ++b) PutU32(bytes, 4 * b, directory[b]);
  ok = out->WriteAt(kHeaderSize, bytes);
  const std::uint64_t entriesAt = kHeaderSize + bytes.size();

  // Then the entries, a range of buckets at a time, each range replayed, sorted and
  // written in place.
  std::size_t from = 0;
  // Each range takes whole buckets up to kEntriesPerPass entries; a single bucket larger than that
  // still forms a range alone, since `to` starts one past `from`.
  while (ok && from < buckets) {
    std::size_t to = from + 1;
    while (to < buckets && directory[to + 1] - directory[from] <= kEntriesPerPass) ++to;
    const std::uint64_t firstEntry = directory[from];
    const std::uint64_t rangeEntries = directory[to] - firstEntry;
    struct Item {
      PositionKey key;
      std::uint64_t payload;
    };
    std::array<std::vector<Item>, 2> parts;
    // A little over half each, since how the entries split between the threads is not known.
    for (auto& part : parts) part.reserve(rangeEntries * 9 / 16);  // each thread has about half
    // Every pass replays all games again and keeps only keys whose bucket falls in [from, to).
    ok = VisitAllPositions(idxPath, games, kIndexedPlies, cancel, [&](int part) {
      return [&items = parts[static_cast<std::size_t>(part)], from, to, bits](
                 PositionKey key, std::uint64_t payload) {
        const std::size_t b = key >> (64 - bits);
        if (b >= from && b < to) items.push_back({key, payload});
      };
    });
    const auto earlier = [](const Item& a, const Item& b) {
      // Within one key, the entries are ordered by game number, so Query hands the counter
      // ascending game numbers.
      return a.key != b.key ? a.key < b.key : (a.payload & kGameMask) < (b.payload & kGameMask);
    };
    // A database that changed meanwhile no longer gives the counts of pass 1.
    ok = ok && parts[0].size() + parts[1].size() == rangeEntries;
    if (!ok) break;
    // The two halves are sorted in parallel and then merged into one sorted range.
    std::thread sortLater([&] { std::sort(parts[1].begin(), parts[1].end(), earlier); });
    std::sort(parts[0].begin(), parts[0].end(), earlier);
    sortLater.join();
    std::vector<Item> items(rangeEntries);
    std::merge(parts[0].begin(), parts[0].end(), parts[1].begin(), parts[1].end(), items.begin(),
               earlier);
    parts = {};
    bytes.assign(items.size() * kEntrySize, 0);
    // The fragment is the 11 key bits just below the bucket bits; with 15 bucket bits the shift is
    // 38, and `group` holds bucket and fragment together.
    const int fragmentShift = 64 - bits - kFragmentBits;
    for (std::size_t i = 0; i < items.size();) {
      std::size_t end = i + 1;
      const std::uint64_t group = items[i].key >> fragmentShift;
      bool ambiguous = false;
      while (end < items.size() && items[end].key >> fragmentShift == group) {
        // A run of equal bucket and fragment whose full keys differ mixes positions that the file
        // cannot tell apart, so every entry of the run is flagged and Query refuses the run.
        ambiguous = ambiguous || items[end].key != items[i].key;
        ++end;
      }
      for (std::size_t j = i; j < end; ++j) {
        std::uint64_t e =
            items[j].payload | ((group & ((1u << kFragmentBits) - 1)) << kFragmentShift);
        if (ambiguous) e |= std::uint64_t{1} << kAmbiguousBit;
        // Written low byte first over 6 bytes, covering bits 0..47.
        for (std::size_t k = 0; k < kEntrySize; ++k) {
          bytes[j * kEntrySize + k] = static_cast<std::uint8_t>(e >> (8 * k));
        }
      }
      i = end;
    }
    // Each range goes to its own directory offset, so the ranges need no ordering on disk.
    ok = out->WriteAt(entriesAt + firstEntry * kEntrySize, bytes);
    // Entries written so far map onto 20..100; the max avoids dividing by zero when there are no
    // entries.
    report(20 + static_cast<int>(80 * directory[to] / std::max<std::uint64_t>(total, 1)));
    from = to;
  }

  Header header;
  header.stamps = before;
  header.games = static_cast<std::uint32_t>(games);
  header.plies = kIndexedPlies;
  header.bucketBits = static_cast<std::uint32_t>(bits);
  header.entries = total;
  // Written last: a file cut short never has a header that passes.
  ok = ok && out->WriteAt(0, SerializeHeader(header)) && out->Sync() && out->Close();
  // The database may not change while it is read.
  ok = ok && StampsOf(idxPath) == before;
  // On any failure the temporary file is removed and the previous index, if any, stays as it was.
  if (!ok || !RenameOver(temp, path)) {
    RemoveFile(temp);
    return false;
  }
  // Syncs the folder so that the rename itself is kept.
  SyncFolderOf(path);
  report(100);
  return true;
}

// Held behind a unique_ptr, so moving a PositionIndex does not move the mapping that `directory`
// and `entries` point into.
struct PositionIndex::Data {
  std::string idxPath;
  Header header;
  RecordFile file;
  FileMapping mapping;
  const std::uint8_t* directory = nullptr;
  const std::uint8_t* entries = nullptr;
  std::vector<IndexFacts> facts;  // game n is facts[n - 1]

  std::uint32_t Directory(std::size_t b) const {
    return GetU32(std::span<const std::uint8_t>(directory + 4 * b, 4), 0);
  }
  // Reads 6 bytes low first, the inverse of the build's encoding.
  std::uint64_t Entry(std::uint64_t i) const {
    std::uint64_t e = 0;
    for (std::size_t k = 0; k < kEntrySize; ++k) {
      e |= static_cast<std::uint64_t>(entries[i * kEntrySize + k]) << (8 * k);
    }
    return e;
  }
};

PositionIndex::PositionIndex(std::unique_ptr<Data> data) : data_(std::move(data)) {}
PositionIndex::PositionIndex(PositionIndex&&) noexcept = default;
PositionIndex& PositionIndex::operator=(PositionIndex&&) noexcept = default;
PositionIndex::~PositionIndex() = default;

std::optional<PositionIndex> PositionIndex::Open(const std::string& idxPath) {
  // The stamps are taken before the file is opened, so a database changed after the index was
  // built fails the comparison below.
  const Stamps now = StampsOf(idxPath);
  std::optional<RecordFile> file =
      RecordFile::Open(PositionIndexPath(idxPath), RecordFile::Access::kRead);
  if (!file) return std::nullopt;
  std::array<std::uint8_t, kHeaderSize> head{};
  if (file->ReadAt(0, head) != head.size()) return std::nullopt;
  const std::optional<Header> header = ParseHeader(head);
  // A stale index, or one built for another ply count, is refused and not reused.
  if (!header || header->stamps != now || header->plies != kIndexedPlies) return std::nullopt;
  const std::uint64_t buckets = std::uint64_t{1} << header->bucketBits;
  // The size must match exactly: with 4 bucket bits and 100 entries, 128 + 17 × 4 + 100 × 6 = 796
  // bytes.
  if (file->Size() != kHeaderSize + (buckets + 1) * 4 + header->entries * kEntrySize) {
    return std::nullopt;
  }
  std::optional<FileMapping> mapping = FileMapping::Map(*file);
  if (!mapping) return std::nullopt;
  auto data = std::make_unique<Data>(
      Data{idxPath, *header, std::move(*file), std::move(*mapping), nullptr, nullptr, {}});
  data->directory = data->mapping.Bytes().data() + kHeaderSize;
  data->entries = data->directory + (buckets + 1) * 4;
  // A directory that does not climb to the number of entries is damage.
  std::uint32_t previous = 0;
  for (std::size_t b = 0; b <= buckets; ++b) {
    const std::uint32_t at = data->Directory(b);
    if (at < previous) return std::nullopt;
    previous = at;
  }
  if (data->Directory(0) != 0 || previous != header->entries) return std::nullopt;
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kRead);
  if (!idx) return std::nullopt;
  // Reads the facts of all games at once, from record 1 on, so game n is facts[n - 1] during
  // queries.
  std::vector<std::uint8_t> records(header->games * kIdxRecordSize);
  if (idx->ReadAt(kIdxRecordSize, records) != records.size()) return std::nullopt;
  data->facts.reserve(header->games);
  for (std::size_t n = 0; n < header->games; ++n) {
    data->facts.push_back(FactsOf(std::span<const std::uint8_t, kIdxRecordSize>(
        records.data() + n * kIdxRecordSize, kIdxRecordSize)));
  }
  return PositionIndex(std::move(data));
}

// True while the .idx, .kif and .kf2 all still have the stamps the index was built from.
bool PositionIndex::Current() const { return StampsOf(data_->idxPath) == data_->header.stamps; }

std::int64_t PositionIndex::Entries() const {
  return static_cast<std::int64_t>(data_->header.entries);
}

std::optional<NextMoveTable> PositionIndex::Query(const ExplorerQuery& query) const {
  const Data& d = *data_;
  // Only the ply limit the index was built with can be answered; any other limit gives nullopt.
  if (query.plyLimit != static_cast<int>(d.header.plies)) return std::nullopt;
  const PositionKey key = KeyOf(query.position);
  const int bits = static_cast<int>(d.header.bucketBits);
  // The bucket comes from the key's top bits and the fragment from the next 11, as at build time.
  const std::size_t bucket = key >> (64 - bits);
  const std::uint64_t fragment = (key >> (64 - bits - kFragmentBits)) & ((1u << kFragmentBits) - 1);
  const auto fragmentOf = [&d](std::uint64_t i) { return d.Entry(i) >> kFragmentShift; };
  std::uint64_t first = d.Directory(bucket);
  std::uint64_t last = d.Directory(bucket + 1);
  // Sorted by key, so by fragment within the bucket.
  while (first < last && fragmentOf(first) < fragment) ++first;
  std::uint64_t end = first;
  while (end < last && fragmentOf(end) == fragment) ++end;
  NextMoveCounter counter;
  // No entries means no game reaches the position, which is an empty table, not a failure.
  if (first == end) return std::move(counter).Finish();
  // The flag is set on every entry of an ambiguous run, so checking the first entry is enough.
  if ((d.Entry(first) >> kAmbiguousBit & 1) != 0) return std::nullopt;

  // The entries are one position's; a game of them replayed says whether it is this one.
  const std::uint64_t probe = d.Entry(first) & kGameMask;
  if (probe < 1 || probe > d.facts.size()) return std::nullopt;
  const IndexFacts& probeFacts = d.facts[probe - 1];
  if (probeFacts.handicap < 0 || probeFacts.handicap >= kHandicapCount) return std::nullopt;
  std::optional<RecordFile> kif =
      RecordFile::Open(SiblingPath(d.idxPath, ext::kKif), RecordFile::Access::kRead);
  std::array<std::uint8_t, kKifRecordSize> record{};
  if (!kif || kif->ReadAt((probe - 1) * kKifRecordSize, record) != record.size()) {
    return std::nullopt;
  }
  GameSlots slots(record.data(), nullptr, 0);  // 60 moves never reach the overflow
  const KeyedPosition start(HandicapStart(probeFacts.handicap));
  if (!FindInGame(slots, start, probeFacts.handicap, query.position, key,
                  static_cast<int>(d.header.plies))) {
    return std::move(counter).Finish();  // another position with the same key bits
  }

  for (std::uint64_t i = first; i < end; ++i) {
    const std::uint64_t e = d.Entry(i);
    const std::uint64_t game = e & kGameMask;
    if (game < 1 || game > d.facts.size()) return std::nullopt;
    const IndexFacts& f = d.facts[game - 1];
    // The handicap filter is applied here, since the index holds games of every handicap.
    if (query.handicapIndex && *query.handicapIndex != f.handicap) continue;
    if ((e >> kEndedBit & 1) != 0) {
      counter.AddEnded();
      continue;
    }
    const int mover = query.position.toMove == 1 ? f.sentePlayer : f.gotePlayer;
    // The index does not store the slot at which a game reaches the position, so -1 is counted in
    // its place.
    counter.Add({static_cast<std::int32_t>(game), f.result, f.date, mover, -1},
                UnpackMove(e >> kMoveShift & kMoveMask));
  }
  return std::move(counter).Finish();
}

}  // namespace sorvi
