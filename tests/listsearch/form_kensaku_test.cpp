// The search dialog on a small real database: conditions chosen as a user would, the
// date checks, narrowing, and the remembered conditions.
#include "listsearch/ui/form_kensaku.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "list_test_support.h"
#include "listsearch/ui/form_kishi.h"
#include "model/sjis.h"

namespace sorvi {
namespace {

using testing::TaggedGames;

class FormKensakuTest : public testing::DatabaseFolder {
 protected:
  // Game k + 1 has sente code 1 (青木) when k is even and 2 (森) when odd, with gote the other one;
  // the first three games are in tournament 1.
  void Open(int games, DatabaseKind kind = DatabaseKind::kPlain) {
    std::vector<testing::ListedGame> list = TaggedGames(games);
    for (std::size_t k = 0; k < list.size(); ++k) {
      list[k].index.sentePlayer = k % 2 == 0 ? 1 : 2;  // 青木 and 森 alternate as sente
      list[k].index.gotePlayer = k % 2 == 0 ? 2 : 1;
      list[k].index.tournament = k < 3 ? 1 : 0;
    }
    state_ = testing::MakeListedDatabase(Idx(), kind, list);
    masters_ = testing::SmallMasters();
    SearchDialogContext c;
    c.state = &state_;
    c.masters = &masters_;
    c.remembered = &remembered_;
    c.messages = &messages_;
    // A fixed month of December 2026 keeps the shown end date and the remembered end year stable.
    c.today = [] { return std::pair{2026, 12}; };
    c.boardPosition = [] { return PositionTarget{}; };
    form_.SetContext(c);
    // The drop-downs are filled after the context holding masters_ is set.
    form_.FillChoices();
  }
  // Opens the dialog modally and runs `act` inside it; the dialog is closed afterwards.
  int Run(bool narrowing, const std::function<void()>& act) {
    QTimer::singleShot(0, [&] {
      act();
      if (form_.isVisible()) form_.reject();
    });
    // With narrowing true the dialog searches only the current list, as
    // NarrowingKeepsWhatIsSetAndSearchesTheListOnly checks.
    return form_.Open(narrowing);
  }
  std::vector<int> Years() const {
    std::vector<int> years;
    for (const GameListEntry& e : state_.gameList) years.push_back(e.year - 1900);
    return years;
  }
  static int ItemOfCode(QComboBox* box, int code) {
    for (int i = 0; i < box->count(); ++i) {
      // Items end in the code padded to four digits, so code 2 matches an item ending in "0002";
      // -1 means no item has that code.
      if (box->itemText(i).endsWith(QString::number(code).rightJustified(4, QLatin1Char('0'))))
        return i;
    }
    return -1;
  }
  std::string LastShown() const {
    return messages_.shown.empty() ? std::string() : messages_.shown.back().text;
  }

  DatabaseState state_;
  MasterTables masters_;
  SearchDialogState remembered_;
  RecordedMessages messages_;
  TFormKensaku form_;
};

TEST_F(FormKensakuTest, SearchesByTournamentAndPlayerOrderAndRemembers) {
  Open(6);  // game k: year 1900 + k
  const int result = Run(false, [&] {
    EXPECT_EQ(form_.ToYear()->text(), QString("2026"));  // an end of 0 shows this month
    // Tournament 1 keeps games 1 to 3, and 森 as sente keeps only game 2 of those.
    form_.Tournament()->setCurrentIndex(1);              // 青葉杯: games 1 to 3
    form_.PlayerModeButton()->click();                   // player 1 as 先手
    EXPECT_EQ(form_.Player1Label()->text(), QString::fromUtf8(u8"１．先手棋士名"));
    form_.Player1()->setCurrentIndex(ItemOfCode(form_.Player1(), 2));  // 森 as sente
    if (const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
      form_.grab().save(QString::fromUtf8(dir) + "/search_dialog.png");
    }
    form_.StartSearch();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Years(), std::vector<int>{2});
  EXPECT_EQ(LastShown(), Utf8ToSjisLossy(u8"\r検索結果は 1件です"));
  // After a search with hits the list holds only the hits.
  EXPECT_FALSE(form_.ListHoldsWholeDatabase());
  EXPECT_EQ(remembered_.tournament, 1);
  // One click of the player mode button gives playerMode 2.
  EXPECT_EQ(remembered_.playerMode, 2);
  EXPECT_EQ(remembered_.toYear, 2026);
}

TEST_F(FormKensakuTest, SpinButtonsStepTheDates) {
  Open(2);
  Run(false, [&] {
    // The spin buttons have no captions and are found by object name.
    const auto click = [&](const char* name) { form_.findChild<QToolButton*>(name)->click(); };
    click("FromYYUp");
    click("FromMMDown");  // 01 wraps round to 12
    click("ToMMUp");      // 12 wraps round to 01
    // The start year goes from 1900 to 1901, which the era label shows as 明治34年.
    EXPECT_EQ(form_.FromYear()->text(), QString("1901"));
    EXPECT_EQ(form_.FromMonth()->text(), QString("12"));
    EXPECT_EQ(form_.ToMonth()->text(), QString("01"));
    EXPECT_EQ(form_.FromEra()->text(), QString::fromUtf8(u8"(明治34年)"));
  });
}

TEST_F(FormKensakuTest, WrongDatesAndNoHitsKeepTheDialogAndTheList) {
  Open(4);
  const struct {
    const char8_t* fromMonth;
    const char8_t* toYear;
    const char8_t* message;
    // Member pointer to the edit that must hold the focus after the refusal.
    QLineEdit* (TFormKensaku::*focus)() const;
  } kCases[] = {
      {u8"13", u8"2026", u8"\r月の入力が間違っています！ 正しく入力して下さい。",
       &TFormKensaku::FromMonth},
      {u8"01", u8"", u8"\r年の入力が間違っています！ 正しく入力して下さい。",
       &TFormKensaku::ToYear},
      {u8"01", u8"1800", u8"\r対局日の設定範囲が間違っています。", &TFormKensaku::FromYear},
  };
  for (const auto& c : kCases) {
    const int result = Run(false, [&] {
      form_.FromMonth()->setText(QString::fromUtf8(c.fromMonth));
      form_.ToYear()->setText(QString::fromUtf8(c.toYear));
      form_.StartSearch();
      EXPECT_TRUE(form_.isVisible());
      EXPECT_EQ(form_.focusWidget(), (form_.*c.focus)());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(LastShown(), Utf8ToSjisLossy(c.message));
  }
  const int result = Run(false, [&] {
    // A search with no hits keeps the dialog open and leaves the full four-game list and its
    // whole-database flag.
    form_.Opening()->setCurrentIndex(1);  // no game has an opening
    form_.StartSearch();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(LastShown(), Utf8ToSjisLossy(u8"\r検索結果は 0件です"));
  EXPECT_EQ(state_.gameList.size(), 4u);
  EXPECT_TRUE(form_.ListHoldsWholeDatabase());
}

TEST_F(FormKensakuTest, NarrowingKeepsWhatIsSetAndSearchesTheListOnly) {
  Open(6);
  ASSERT_EQ(Run(false,
                [&] {
                  form_.Tournament()->setCurrentIndex(1);
                  form_.StartSearch();
                }),
            QDialog::Accepted);
  // The first search narrows the list to the tournament's games 1 to 3.
  ASSERT_EQ(Years(), (std::vector<int>{1, 2, 3}));
  const int result = Run(true, [&] {
    EXPECT_EQ(form_.windowTitle(), QString::fromUtf8(u8"検索条件設定 --- 絞込検索"));
    EXPECT_FALSE(form_.Tournament()->isEnabled());  // fixed while narrowing
    EXPECT_TRUE(form_.Opening()->isEnabled());
    // Narrowing keeps the tournament fixed and adds a start of 1902, which drops game 1.
    form_.FromYear()->setText(QStringLiteral("1902"));
    form_.StartSearch();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Years(), (std::vector<int>{2, 3}));
  Run(true, [&] {
    // The clear button is found by caption; it leaves narrowing mode and resets the tournament and
    // the start year.
    for (QPushButton* b : form_.findChildren<QPushButton*>()) {
      if (b->text() == QString::fromUtf8(u8"条件クリア")) b->click();
    }
    EXPECT_FALSE(form_.Narrowing());
    EXPECT_TRUE(form_.Tournament()->isEnabled());
    EXPECT_EQ(form_.Tournament()->currentIndex(), 0);
    EXPECT_EQ(form_.FromYear()->text(), QString("1900"));
  });
}

TEST_F(FormKensakuTest, DetailedSearchOnlyForAPlusDatabase) {
  Open(2);
  Run(false, [&] { EXPECT_FALSE(form_.DetailButton()->isEnabled()); });
  // TearDown and SetUp give a fresh folder, so the plus database is not built over the plain one.
  TearDown();
  SetUp();
  Open(2, DatabaseKind::kPlus);
  const int result = Run(false, [&] {
    ASSERT_TRUE(form_.DetailButton()->isEnabled());
    form_.DetailButton()->click();
  });
  // The detail button closes the dialog with kOpenDetailSearch.
  EXPECT_EQ(result, kOpenDetailSearch);
}

TEST_F(FormKensakuTest, PlayerPanelChoosesTheDropDownItem) {
  Open(2);
  // Opens the panel of `side` and runs `act` in it.
  const auto pick = [&](int side, const std::function<void(TFormKishi&)>& act) {
    // Queued before the picker button is clicked, so act runs inside the player panel the click
    // opens; rejecting afterwards lets the click return.
    QTimer::singleShot(0, [&] {
      act(*form_.PlayerPanel());
      if (form_.PlayerPanel()->isVisible()) form_.PlayerPanel()->reject();
    });
    form_.PickerButton(side)->click();
  };
  Run(false, [&] {
    pick(1, [](TFormKishi& panel) {
      EXPECT_EQ(panel.Grid()->rowCount(), 11);
      EXPECT_EQ(panel.Grid()->item(0, 1)->text(), QString::fromUtf8(u8"森さくら"));
      if (const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
        panel.grab().save(QString::fromUtf8(dir) + "/player_panel.png");
      }
      // Side 1 fills Player2; taking 森さくら selects the item of code 2 and focuses that combo box.
      panel.Grid()->setCurrentCell(0, 1);
      panel.TakeSelected();
    });
    EXPECT_EQ(form_.Player2()->currentIndex(), ItemOfCode(form_.Player2(), 2));
    EXPECT_EQ(form_.focusWidget(), form_.Player2());
    pick(1, [](TFormKishi& panel) {
      // Taking an empty cell resets the drop-down to item 0.
      panel.Grid()->setCurrentCell(3, 4);  // an empty cell
      panel.TakeSelected();
    });
    EXPECT_EQ(form_.Player2()->currentIndex(), 0);
    pick(0, [](TFormKishi& panel) {
      // Category 1 has no players here, so the grid's first cell has no item and cancelling leaves
      // Player1 at 0.
      panel.CategoryButton(1)->setChecked(true);  // 引退棋士: none
      EXPECT_EQ(panel.Grid()->item(0, 0), nullptr);
      panel.reject();
    });
    EXPECT_EQ(form_.Player1()->currentIndex(), 0);
  });
}

TEST(FormKishiTest, RemembersTheTopRowForCategoryA) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 120; ++k) {
    // k + 1000 cut to its last three digits gives codes "001" to "120" for players P1 to P120.
    lines.push_back(
        testing::KsnameLine(std::to_string(k + 1000).substr(1), "P" + std::to_string(k)));
  }
  // One extra player in category B.
  lines.push_back("121 B Retired             Inta");
  PlayerTable table;
  FillPlayerTable(lines, PlayerOrder::kByName, table);
  TFormKishi panel;
  // topRow is both the row the grid opens scrolled to and where Choose stores the top row after a
  // take in category A.
  int topRow = 10;
  const auto choose = [&](const std::function<void()>& act) {
    QTimer::singleShot(0, [&] {
      act();
      if (panel.isVisible()) panel.reject();
    });
    return panel.Choose(table, topRow);
  };
  EXPECT_EQ(choose([&] {
              EXPECT_EQ(panel.Grid()->rowCount(), 24);
              // The grid opens with row 10 at the top because topRow starts at 10.
              EXPECT_EQ(panel.Grid()->rowAt(0), 10);
              panel.Grid()->scrollToItem(panel.Grid()->item(12, 0),
                                         QAbstractItemView::PositionAtTop);
              panel.Grid()->setCurrentCell(16, 2);
              panel.TakeSelected();
            }),
            std::optional<int>(83));  // P83, row 16 column 2
  // The take in category A stored the scrolled top row 12.
  EXPECT_EQ(topRow, 12);
  EXPECT_EQ(choose([&] {
              panel.CategoryButton(1)->setChecked(true);
              panel.Grid()->setCurrentCell(0, 0);
              panel.TakeSelected();
            }),
            std::optional<int>(121));
  // Taking from category B left topRow as it was.
  EXPECT_EQ(topRow, 12);  // not remembered for other categories
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
