// A small real plus database in a test's folder: the interchange fixtures imported as
// the import command stores them (times, comments and results included).
#pragma once

#include <string>
#include <vector>

#include "database/database_check.h"
#include "interchange/import_commands.h"
#include "model/kif_data.h"
#include "model/no_progress.h"
#include "model/user_messages.h"

namespace sorvi::testing {

// Fixture names under tests/data/interchange, in import order (game 1 first).
inline const std::vector<std::string> kSampleRecords = {"kif_full_crlf.kif", "kif_handicap_cr.kif"};

// Creates `base`.idx (plus) in `folder` (ending in '/') and imports the records; the
// .idx path, or empty when something failed.
inline std::string MakeSampleDatabase(const std::string& folder,
                                      const std::vector<std::string>& records = kSampleRecords,
                                      const std::string& base = "games") {
  const std::string idx = folder + base + ".idx";
  if (!CreatePlainFiles(idx) || !CreatePlusFiles(idx)) return {};
  std::vector<std::string> paths;
  for (const std::string& r : records)
    paths.push_back(std::string(SORVI_TEST_DATA_DIR) + "/interchange/" + r);
  TKifData game;
  RecordedMessages messages;
  NoProgress progress;
  ImportSession session{{idx, DatabaseKind::kPlus, nullptr, nullptr},
                        game,
                        messages,
                        progress,
                        "2024/01/01 00:00:00",
                        {}};
  ImportFiles(paths, session);
  return session.summary.gamesStored == static_cast<int>(records.size()) ? idx : std::string();
}

}  // namespace sorvi::testing
