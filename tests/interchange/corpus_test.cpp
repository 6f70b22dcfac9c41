// Records written by other programs (../shared/corpus), read in place. Each record has
// a JSON beside it saying what it holds; the main line's moves and times are compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "import_test_support.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

const fs::path kRecords = fs::path(SORVI_CORPUS_DIR) / "records";

// The top-level "moves" array of a JKF file: per element, whether it holds a "move" and
// its "time" "now" seconds ("m" * 60 + "s"), -1 when absent. Enough of JSON for JKF.
struct JkfMove {
  bool isMove = false;
  int seconds = -1;
};

std::vector<JkfMove> MainLine(const std::string& json) {
  std::vector<JkfMove> out;
  const std::size_t at = json.find("\"moves\"");
  if (at == std::string::npos) return out;
  std::size_t i = json.find('[', at) + 1;
  int depth = 0;
  std::size_t elementStart = i;
  bool inString = false;
  for (; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '{' || c == '[') {
      if (depth++ == 0) elementStart = i;
    } else if (c == '}' || c == ']') {
      if (depth == 0) break;  // the end of "moves"
      if (--depth == 0) {
        const std::string element = json.substr(elementStart, i - elementStart + 1);
        // Keys of the element itself come before any "forks" array.
        const std::string own = element.substr(0, element.find("\"forks\""));
        JkfMove m;
        m.isMove = own.find("\"move\"") != std::string::npos;
        const std::size_t now = own.find("\"now\"");
        if (now != std::string::npos) {
          const std::size_t mAt = own.find("\"m\"", now);
          const std::size_t sAt = own.find("\"s\"", now);
          if (mAt != std::string::npos && sAt != std::string::npos) {
            m.seconds = std::stoi(own.substr(own.find(':', mAt) + 1)) * 60 +
                        std::stoi(own.substr(own.find(':', sAt) + 1));
          }
        }
        out.push_back(m);
      }
    }
  }
  return out;
}

class CorpusTest : public testing::ImportFolderTest {};

TEST_F(CorpusTest, EveryKifAndKi2RecordGivesItsMainLine) {
  if (!fs::exists(kRecords)) GTEST_SKIP() << "corpus not present at " << kRecords;
  const ImportTarget target = Create(DatabaseKind::kPlus);
  int stored = 0;
  for (const char* folder : {"kif", "ki2"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kRecords / folder)) {
      if (e.path().extension() != ".json" && e.path().filename() != "LICENSE") {
        files.push_back(e.path());
      }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(fs::path(file).replace_extension(".json"));
      const std::string json{std::istreambuf_iterator<char>(in), {}};
      // A record that starts from a drawn position (a mate problem) has no place here:
      // games start from a handicap's start position.
      if (json.find("\"preset\": \"OTHER\"") != std::string::npos) continue;
      std::vector<JkfMove> line = MainLine(json);
      const int moves = static_cast<int>(
          std::count_if(line.begin(), line.end(), [](const JkfMove& m) { return m.isMove; }));
      FileImportResult result;
      ASSERT_EQ(ReadFile(file.string(), target, result), 1) << file;
      ++stored;
      const std::optional<PlusIndexRecord> plus = ReadPlusIndexRecord(Idx(), stored, messages_);
      ASSERT_TRUE(plus);
      EXPECT_EQ(plus->moveCount, moves) << file;
      const std::optional<PlusMoveBlock> block =
          ReadPlusMoveBlock(Idx(), stored, plus->chainNumber, messages_);
      ASSERT_TRUE(block);
      const int firstSlot = plus->handicap == 0 ? 1 : 2;
      for (int j = 1; j <= moves && j < static_cast<int>(line.size()); ++j) {
        if (line[j].seconds >= 0) {
          EXPECT_EQ((*block)[j + firstSlot - 2].time, line[j].seconds) << file << " move " << j;
        }
      }
    }
  }
  EXPECT_GT(stored, 0);
}

}  // namespace
}  // namespace sorvi
