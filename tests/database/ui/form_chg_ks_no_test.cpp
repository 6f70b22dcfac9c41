// The player-number conversion dialog over a real .idx: the input checks, the
// existence check, and the conversion with and without it.
#include "database/ui/form_chg_ks_no.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <utility>

#include "database/index_record.h"
#include "master_dialog_test_support.h"
#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::DialogMessages;
using testing::Q;
using testing::RunInside;
using testing::Sj;

using Players = std::vector<std::pair<int, int>>;  // sente and gote of each game

// Writes games.idx as a 32-byte header whose first byte is 4, followed by four serialized records
// with the player pairs of original_.
class FormChgKsNoTest : public testing::MasterFolderTest {
 protected:
  void SetUp() override {
    MasterFolderTest::SetUp();
    std::string bytes(32, '\0');
    bytes[0] = 4;
    for (auto [sente, gote] : Players{{5, 5}, {5, 8}, {9, 5}, {6, 7}}) {
      IndexRecord r;
      r.sentePlayer = static_cast<std::uint16_t>(sente);
      r.gotePlayer = static_cast<std::uint16_t>(gote);
      r.year = 2001;
      const IndexBytes record = SerializeIndexRecord(r);
      bytes.append(record.begin(), record.end());
    }
    WriteFile("games.idx", bytes);
  }

  // Reads every whole 32-byte record after the header; a trailing partial record is skipped by the
  // loop bound.
  Players Stored() const {
    const std::string bytes = ReadFile("games.idx");
    Players players;
    for (std::size_t at = 32; at + 32 <= bytes.size(); at += 32) {
      std::array<std::uint8_t, 32> raw{};
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 32, raw.begin());
      const IndexRecord r = ParseIndexRecord(raw);
      players.emplace_back(r.sentePlayer, r.gotePlayer);
    }
    return players;
  }

  // Fills both numbers and the check box and clicks Convert inside the running dialog. `after`
  // runs while the dialog is still shown, so a test can check visibility and focus. The return
  // value is the dialog's result.
  int Convert(const QString& from, const QString& to, bool check,
              const std::function<void(TFormChgKsNo&)>& after = {}) {
    TFormChgKsNo form(PathOf("games.idx"), messages_);
    return RunInside(form, [&] {
      form.OldNumber()->setText(from);
      form.NewNumber()->setText(to);
      form.CheckNewNumber()->setChecked(check);
      // A picture is kept only when the environment variable is set, and only for the unchecked 5
      // run.
      if (qEnvironmentVariableIsSet("SORVI_SCREENSHOT_DIR") && from == "5" && !check)
        testing::KeepPicture(form, "player_number_conversion");
      form.ConvertButton()->click();
      if (after) after(form);
    });
  }

  const Players original_{{5, 5}, {5, 8}, {9, 5}, {6, 7}};
  DialogMessages messages_;
};

// A blank or space-only field counts as empty; 0, 1000 and a non-digit are out of range, and equal
// numbers are refused. Each refusal keeps the dialog open with focus on the field at fault.
TEST_F(FormChgKsNoTest, WrongNumbersAreRefusedWithTheFocusOnTheField) {
  const struct {
    const char* from;
    const char* to;
    const char8_t* message;
    bool focusOld;
  } kCases[] = {
      {"", "7", u8"\r変更前棋士番号を入力してください。", true},
      {"5", " ", u8"\r変更後棋士番号を入力してください。", false},
      {"0", "7", u8"\r1～999の数字を入力してください。", true},
      {"5", "1000", u8"\r1～999の数字を入力してください。", false},
      {"x", "7", u8"\r1～999の数字を入力してください。", true},
      {"5", "5", u8"\r変更前と変更後は別の数字を入力してください。", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.from) + "/" + c.to);
    const int result = Convert(c.from, c.to, true, [&](TFormChgKsNo& form) {
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(form.focusWidget(), c.focusOld ? form.OldNumber() : form.NewNumber());
    });
    EXPECT_EQ(result, -1);  // still open when the test closed it
    EXPECT_EQ(messages_.Last(), Sj(c.message));
  }
  // No refused input touches the file.
  EXPECT_EQ(Stored(), original_);
}

TEST_F(FormChgKsNoTest, TheExistenceCheckStopsAConversionOntoAUsedNumber) {
  // 7 already appears as gote of game 4, so with the check on one game is counted, nothing is
  // converted and focus returns to the new number.
  const int result = Convert("5", "7", true, [&](TFormChgKsNo& form) {
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.NewNumber());
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(messages_.Last(),
            Sj(u8"1件 の棋譜に\r変更後棋士番号が存在します。\r\r変換処理を中止します。"));
  EXPECT_EQ(Stored(), original_);
}

TEST_F(FormChgKsNoTest, ConvertsBothSidesAndAsksForAReopenOnlyWhenGamesChanged) {
  // Without the check, 5 becomes 7 on both sides. Games 1, 2 and 3 change, and game 1 counts once
  // although both of its sides changed.
  EXPECT_EQ(Convert("5", "7", false), QDialog::Accepted);
  EXPECT_EQ(messages_.Last(), Sj(u8"\r3件 の棋譜の棋士番号を変換しました。"));
  EXPECT_EQ(Stored(), (Players{{7, 7}, {7, 8}, {9, 7}, {6, 7}}));

  // No game holds 4, so zero games change; Rejected tells the caller there is nothing to reload.
  EXPECT_EQ(Convert("4", "3", true), QDialog::Rejected);  // no game of 4: nothing to reread
  EXPECT_EQ(messages_.Last(), Sj(u8"\r0件 の棋譜の棋士番号を変換しました。"));
}

}  // namespace
}  // namespace sorvi
