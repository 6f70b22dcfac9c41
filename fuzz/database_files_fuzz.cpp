// Opens mutated database file sets: the check done on opening, the game list, and every
// game loaded with its times and comments. Nothing may crash, whatever the files hold.
//
// The input is read as a plan of a small file set: a game count, then for each file
// whether it exists, the first bytes of each record (zeros after them) and sometimes a
// length that strays from the sound one, so that most sets pass the count checks and
// reach the move decoding.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/game_list.h"
#include "database/load_game.h"
#include "database/move_storage.h"
#include "model/kif_data.h"

namespace {

using namespace sorvi;

std::string folder;

struct FilePlan {
  std::string_view extension;
  std::size_t recordSize;
  int extraRecords;  // records beyond the game count (the .idx header, the .kp2 bitmap)
};

constexpr std::array<FilePlan, 7> kFiles{{
    {".idx", kIdxRecordSize, 1},
    {".kif", kKifRecordSize, 0},
    {".kf2", kKifRecordSize, 0},
    {".ipx", kIpxRecordSize, 0},
    {".kpf", kKpfRecordSize, 0},
    {".kp2", kKpfRecordSize, 1},
    {".cp0", kCommentFileRecordSize, -1},  // one record whatever the count
}};

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string MakeFileSet(FuzzedDataProvider& input) {
  const std::string idx = folder + "/games.idx";
  const int count = input.ConsumeIntegralInRange(0, 4);
  for (const FilePlan& plan : kFiles) {
    const std::string path = folder + "/games" + std::string(plan.extension);
    std::filesystem::remove(path);
    if (plan.extension != ".idx" && plan.extension != ".kif" && !input.ConsumeBool()) continue;
    const int records = plan.extraRecords < 0 ? 1 : count + plan.extraRecords;
    // Each record starts with input bytes (the first slots, entries and fields are what
    // the readers look at most) and is zero after them.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records) * plan.recordSize);
    for (int r = 0; r < records; ++r) {
      const std::size_t used = input.ConsumeIntegralInRange<std::size_t>(0, 160);
      const std::vector<std::uint8_t> head =
          input.ConsumeBytes<std::uint8_t>(std::min(used, plan.recordSize));
      std::copy(head.begin(), head.end(), bytes.begin() + r * plan.recordSize);
    }
    if (input.ConsumeIntegralInRange(0, 7) == 0) {
      const int change = input.ConsumeIntegralInRange(-600, 600);
      bytes.resize(static_cast<std::size_t>(
          std::max<std::int64_t>(static_cast<std::int64_t>(bytes.size()) + change, 0)));
    }
    WriteFile(path, bytes);
  }
  return idx;
}

void LoadEveryGame(const std::string& idx, DatabaseKind kind, UserMessages& messages) {
  DatabaseState state;
  state.idxPath = idx;
  LoadGameList(state);
  DatabaseSession db(idx, kind, RecordFile::Access::kRead);
  for (const GameListEntry& e : state.gameList) {
    TKifData game;
    LoadGame(db, {e.recordNumber, e.chainNumber, e.handicap, true, 0}, game, messages);
    LoadGame(db, {e.recordNumber, e.chainNumber, e.handicap, false, 3}, game, messages);
    if (const std::optional<MoveSlots> slots = ReadMoveSlots(db, e.recordNumber, e.chainNumber)) {
      CountMoves(*slots);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/sorvi_fuzz_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  folder = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  RecordedMessages messages;
  const std::string idx = MakeFileSet(input);
  DatabaseState state;
  const CheckResult result = CheckDatabase(idx, state, messages);
  if (result == CheckResult::kPlain || result == CheckResult::kPlus ||
      result == CheckResult::kPlusBroken) {
    LoadEveryGame(idx, result == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain,
                  messages);
  }
  return 0;
}
