// The detailed search dialog on a small plus database: text conditions in each mode,
// rating conditions and their refusals, the messages for missing texts, the input
// histories, and the player-name list of Player.txt.
#include "listsearch/ui/form_kensaku2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "database/plus_index_file.h"
#include "list_test_support.h"
#include "listsearch/search_conditions.h"
#include "listsearch/ui/form_ks_name.h"
#include "listsearch/ui/rating_panel.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

// Expected message texts and stored fields are compared as the bytes Utf8ToSjisLossy returns, so
// every Japanese literal checked against LastShown() or a record goes through this helper.
std::string Sj(const char8_t* text) { return Utf8ToSjisLossy(text); }
QString Q(const char8_t* text) { return QString::fromUtf8(text); }

// Writes a picture only when SORVI_SCREENSHOT_DIR is set and non-empty; otherwise it does nothing,
// so the tests never depend on it.
void SaveScreenshot(QWidget& window, const char* name) {
  if (const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
    window.grab().save(QString::fromUtf8(dir) + "/" + name);
  }
}

// Builds a four-game plus database, writes venues and remarks into its plus records, and wires the
// dialog to the fixture's state, memory and message recorder.
class FormKensaku2Test : public testing::DatabaseFolder {
 protected:
  // One row of kGames; row k describes list[k] and plus record k + 1.
  struct Game {
    const char8_t* sente;
    const char8_t* gote;
    int senteRating, goteRating;
    const char8_t* venue;
    const char8_t* remarks;
  };
  // Game k is of year 1900 + k.
  void SetUp() override {
    // The base fixture's setup runs before anything is built on Idx() or folder_.
    testing::DatabaseFolder::SetUp();
    // The tests depend on these rows: "Habu" in game 1 and "Habu Y" in game 3 separate equals from
    // contains, only games 1 and 2 have a venue, game 3 alone has remarks, and game 4 has ratings
    // of 0.
    const Game kGames[] = {
        {u8"Habu", u8"森内", 1500, 1700, u8"東京将棋会館", u8""},
        {u8"森内", u8"佐藤", 1800, 1200, u8"関西将棋会館", u8""},
        {u8"佐藤", u8"Habu Y", 2000, 2100, u8"", u8"Rest day"},
        {u8"谷川", u8"羽生", 0, 0, u8"", u8""},
    };
    // The loop reads kGames[k] for each listed game, so the table needs at least as many rows as
    // TaggedGames returns.
    std::vector<testing::ListedGame> list = testing::TaggedGames(4);
    for (std::size_t k = 0; k < list.size(); ++k) {
      list[k].senteText = Sj(kGames[k].sente);
      list[k].goteText = Sj(kGames[k].gote);
      list[k].senteRating = kGames[k].senteRating;
      list[k].goteRating = kGames[k].goteRating;
    }
    state_ = testing::MakeListedDatabase(Idx(), DatabaseKind::kPlus, list);
    // Read and write messages go to this separate recorder, so messages_ holds only what the
    // dialog itself shows.
    RecordedMessages quiet;
    for (std::size_t k = 0; k < list.size(); ++k) {
      // Record numbers start at 1, so list[0] is record 1.
      const auto n = static_cast<std::int32_t>(k + 1);
      std::optional<PlusIndexRecord> plus = ReadPlusIndexRecord(Idx(), n, quiet);
      ASSERT_TRUE(plus);
      // Venue and remarks are set by reading each plus record, changing it and writing it back; a
      // failed read or write stops SetUp through ASSERT_TRUE.
      TextToField(Sj(kGames[k].venue), plus->venue);
      TextToField(Sj(kGames[k].remarks), plus->remarks);
      ASSERT_TRUE(WritePlusIndexRecord(Idx(), n, *plus, quiet));
    }
    // The dialog works on state_ for the game list, memory_ for histories and ratings, and
    // messages_ for what it shows; datFolder is the fixture folder.
    DetailDialogContext c;
    c.state = &state_;
    c.remembered = &memory_;
    c.messages = &messages_;
    c.datFolder = folder_.string();
    form_.SetContext(c);
  }
  // Opens the dialog modally and runs `act` inside it; the dialog is closed afterwards.
  int Run(const std::function<void()>& act) {
    // The timer fires only after Open has started its modal loop, so act runs inside the open
    // dialog; capturing by reference is fine because Run waits for Open to return.
    QTimer::singleShot(0, [&] {
      act();
      // A refused search leaves the dialog open, and rejecting it here lets Open return, so such
      // runs report QDialog::Rejected.
      if (form_.isVisible()) form_.reject();
    });
    return form_.Open();
  }
  // Sets the rating sub-panel as typed and presses OK, inside the dialog.
  void SetRatings(const RatingInputs& typed, bool cancel = false) {
    // The same timer pattern as Run, one level deeper: OpenRatingPanel shows the panel modally and
    // this lambda fills it.
    QTimer::singleShot(0, [&, typed, cancel] {
      RatingPanel* panel = form_.Ratings();
      panel->SenteOn()->setChecked(typed.senteOn);
      panel->GoteOn()->setChecked(typed.goteOn);
      // The either option is only ever switched on here; false leaves the panel's current choice
      // as it is.
      if (typed.either) panel->Either()->setChecked(true);
      panel->SenteLow()->setText(QString::fromStdString(typed.senteLow));
      panel->SenteHigh()->setText(QString::fromStdString(typed.senteHigh));
      panel->GoteLow()->setText(QString::fromStdString(typed.goteLow));
      panel->GoteHigh()->setText(QString::fromStdString(typed.goteHigh));
      // With cancel, Confirm is skipped and the panel is only rejected; a refused Confirm leaves
      // the panel visible, and rejecting it lets OpenRatingPanel return.
      if (!cancel) panel->Confirm();
      if (panel->isVisible()) panel->reject();
    });
    form_.OpenRatingPanel();
  }
  std::vector<int> Years() const {
    std::vector<int> years;
    // Turns the listed games back into game numbers, so {1, 3} means games 1 and 3 are listed.
    for (const GameListEntry& e : state_.gameList) years.push_back(e.year - 1900);
    return years;
  }
  std::string LastShown() const {
    return messages_.shown.empty() ? std::string() : messages_.shown.back().text;
  }
  // Sets only the box's text and leaves the field's check box alone.
  void Type(DetailField field, const char8_t* text) { form_.TextBox(field)->setEditText(Q(text)); }

  DatabaseState state_;
  DetailSearchMemory memory_;
  RecordedMessages messages_;
  // form_ is declared last, so it is destroyed before the state, memory and recorder its context
  // points to.
  TFormKensaku2 form_;
};

TEST_F(FormKensaku2Test, TextConditionsInEachMode) {
  const struct {
    const char* name;
    std::function<void(TFormKensaku2&)> set;
    std::vector<int> years;
  } kCases[] = {
      {"player equals, any side, any case",
       [](TFormKensaku2& f) {
         // The default player mode compares whole names on any side and ignores case: "HABU"
         // equals game 1's "Habu" but not game 3's "Habu Y".
         f.Check(DetailField::kPlayer1)->setChecked(true);
         f.TextBox(DetailField::kPlayer1)->setEditText("HABU");
       },
       {1}},
      {"player contains",
       [](TFormKensaku2& f) {
         f.Check(DetailField::kPlayer1)->setChecked(true);
         // The text goes into the player-2 box under the player-1 check; in contains mode "habu"
         // is found in "Habu" and "Habu Y", giving games 1 and 3.
         f.TextBox(DetailField::kPlayer2)->setEditText("habu");
         f.ContainsButton(DetailField::kPlayer1)->setChecked(true);
       },
       {1, 3}},
      {"player 1 as sente",
       [](TFormKensaku2& f) {
         f.Check(DetailField::kPlayer1)->setChecked(true);
         f.TextBox(DetailField::kPlayer1)->setEditText(Q(u8"森内"));
         // One click sets player 1 as sente; 森内 is sente only in game 2.
         f.PlayerModeButton()->click();
       },
       {2}},
      {"player 1 as gote",
       [](TFormKensaku2& f) {
         f.Check(DetailField::kPlayer1)->setChecked(true);
         f.TextBox(DetailField::kPlayer1)->setEditText(Q(u8"森内"));
         // A second click sets player 1 as gote, where 森内 appears only in game 1, and the player-2
         // label switches to sente.
         f.PlayerModeButton()->click();
         f.PlayerModeButton()->click();
         EXPECT_EQ(f.Player2Label()->text(), Q(u8"２．先手棋士名"));
       },
       {1}},
      {"venue contains",
       [](TFormKensaku2& f) {
         f.Check(DetailField::kVenue)->setChecked(true);
         // Venue defaults to contains; 将棋会館 is in the venues of games 1 and 2, and the empty
         // venues of games 3 and 4 never match.
         f.TextBox(DetailField::kVenue)->setEditText(Q(u8"将棋会館"));
       },
       {1, 2}},
      {"venue equals",
       [](TFormKensaku2& f) {
         f.Check(DetailField::kVenue)->setChecked(true);
         f.EqualsButton(DetailField::kVenue)->setChecked(true);
         f.TextBox(DetailField::kVenue)->setEditText(Q(u8"東京将棋会館"));
       },
       {1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const int result = Run([&] {
      // form_ keeps its settings across Run calls, so each case clears the earlier case's checks
      // and texts first.
      form_.ClearConditions();
      for (DetailField f : {DetailField::kPlayer1, DetailField::kPlayer2, DetailField::kVenue}) {
        form_.TextBox(f)->setEditText(QString());
      }
      c.set(form_);
      form_.StartSearch();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Years(), c.years);
    // A search with hits closes the dialog as accepted and reports its count, e.g. 2 for the
    // contains case.
    EXPECT_EQ(LastShown(), SearchResultMessage(static_cast<int>(c.years.size())));
  }
}

TEST_F(FormKensaku2Test, RemarksKeepTheirCaseAndNoHitsKeepTheList) {
  // Game 3's remarks read "Rest day", so lowercase "rest" finds nothing; the dialog stays open and
  // Run's reject makes the result Rejected.
  const int result = Run([&] {
    form_.Check(DetailField::kRemarks)->setChecked(true);
    Type(DetailField::kRemarks, u8"rest");
    form_.StartSearch();
    EXPECT_TRUE(form_.isVisible());
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(LastShown(), Sj(u8"\r検索結果は 0件です"));
  // A search with no hits leaves all four games listed.
  EXPECT_EQ(Years(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(memory_.histories[5].empty());  // only a successful search is remembered
}

TEST_F(FormKensaku2Test, RatingConditions) {
  const struct {
    RatingInputs typed;
    std::vector<int> years;
  } kCases[] = {
      {{true, true, false, "1500", "1800", "1000", "1700"}, {1, 2}},  // AND
      {{true, false, true, "1900", "", "", ""}, {3}},  // OR: the gote side accepts nothing
      {{false, true, true, "", "", "1100", "1300"}, {2}},
      {{true, false, false, "-500", "", "", ""}, {2}},  // a difference of 500 or more
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed.senteLow + "/" + c.typed.goteLow);
    const int result = Run([&] {
      // SetRatings opens the panel's own modal loop inside the dialog and returns once the panel
      // is confirmed, before the search starts.
      SetRatings(c.typed);
      EXPECT_TRUE(form_.RatingShown()->isChecked());
      SaveScreenshot(form_, "detail_search_dialog.png");
      form_.StartSearch();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Years(), c.years);
    // The typed lower bound is remembered after a successful search.
    EXPECT_EQ(memory_.ratings.senteLow, c.typed.senteLow);
  }
}

TEST_F(FormKensaku2Test, RatingPanelRefusesAndCancelRestores) {
  // The panel opens with these remembered values: sente on and a sente lower bound of 1500.
  memory_.ratings = {true, false, false, "1500", "", "", ""};
  Run([&] {
    // Queued before the first OpenRatingPanel, so this runs inside that panel.
    QTimer::singleShot(0, [&] {
      RatingPanel* panel = form_.Ratings();
      SaveScreenshot(*panel, "rating_panel.png");
      // A sente upper bound of 1000 is below the lower bound of 1500, so Confirm refuses, keeps
      // the panel open and focuses the lower bound.
      panel->SenteHigh()->setText("1000");
      panel->Confirm();
      EXPECT_EQ(LastShown(), Sj(u8"\rレーティング指定が正しくありません。"));
      EXPECT_TRUE(panel->isVisible());
      EXPECT_EQ(panel->focusWidget(), panel->SenteLow());
      // With gote switched on but its bounds empty, and the sente upper bound cleared, the refusal
      // asks for a number and focuses the gote lower bound.
      panel->GoteOn()->setChecked(true);
      panel->SenteHigh()->clear();
      panel->Confirm();
      EXPECT_EQ(LastShown(), Sj(u8"\rレーティング点数を入力してください。"));
      EXPECT_EQ(panel->focusWidget(), panel->GoteLow());
      // Only digits; a "-" only in front of the sente lower bound.
      panel->GoteLow()->clear();
      QTest::keyClicks(panel->GoteLow(), "-12a345678");
      // "-" and "a" are dropped and only five digits fit, so "-12a345678" becomes "12345".
      EXPECT_EQ(panel->GoteLow()->text(), QString("12345"));
      panel->CopyToSente()->click();
      EXPECT_EQ(panel->SenteLow()->text(), QString("12345"));
      panel->reject();  // ｷｬﾝｾﾙ
    });
    form_.OpenRatingPanel();
    // Cancelling left the remembered ratings as preset, even though the panel had been edited.
    EXPECT_EQ(memory_.ratings.senteLow, "1500");
    EXPECT_FALSE(memory_.ratings.goteOn);
    // The second opening shows the remembered values again, not the edits made before the cancel.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(form_.Ratings()->SenteLow()->text(), QString("1500"));
      EXPECT_FALSE(form_.Ratings()->GoteOn()->isChecked());
      form_.Ratings()->reject();
    });
    form_.OpenRatingPanel();
  });
}

TEST_F(FormKensaku2Test, EmptyTextsAndNoCondition) {
  const struct {
    DetailField field;
    const char8_t* message;
  } kCases[] = {
      {DetailField::kPlayer1, u8"\r棋士名を入力してください。"},
      {DetailField::kDetail, u8"\r棋戦名(詳細)を入力してください。"},
      {DetailField::kVenue, u8"\r対局場所を入力してください。"},
      {DetailField::kKeeper, u8"\r記録係を入力してください。"},
      {DetailField::kRemarks, u8"\r備考を入力してください。"},
  };
  for (const auto& c : kCases) {
    const int result = Run([&] {
      form_.ClearConditions();
      form_.Check(c.field)->setChecked(true);
      // Two spaces count as no text, so each checked field is refused with its own message.
      Type(c.field, u8"  ");
      form_.StartSearch();
      // The focus may sit on the combo box's own line edit, so a child of the text box also
      // counts.
      EXPECT_TRUE(form_.TextBox(c.field)->isAncestorOf(form_.focusWidget()) ||
                  form_.focusWidget() == form_.TextBox(c.field));
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(LastShown(), Sj(c.message));
  }
  // With nothing checked the search is refused as having no condition.
  Run([&] {
    form_.ClearConditions();
    form_.StartSearch();
  });
  EXPECT_EQ(LastShown(), Sj(u8"\r検索条件を指定してください。"));
}

TEST_F(FormKensaku2Test, HistoriesNewestFirstAndBackButton) {
  // Both texts are contained in a venue, so each search has hits and is remembered; the list keeps
  // no duplicate and puts the newest first, so the second 東京 moves back to the top.
  for (const char8_t* venue : {u8"東京", u8"関西", u8"東京"}) {
    Run([&] {
      form_.ClearConditions();
      form_.Check(DetailField::kVenue)->setChecked(true);
      Type(DetailField::kVenue, venue);
      form_.StartSearch();
    });
  }
  ASSERT_EQ(memory_.histories[3], (std::vector<std::string>{Sj(u8"東京"), Sj(u8"関西")}));
  const int result = Run([&] {
    QComboBox* box = form_.TextBox(DetailField::kVenue);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), Q(u8"東京"));
    EXPECT_EQ(box->itemText(1), Q(u8"関西"));
    for (QPushButton* b : form_.findChildren<QPushButton*>()) {
      // The back button is found by its caption; the dialog then returns kBackToSearchDialog
      // instead of an accept or reject code.
      if (b->text() == Q(u8"戻る")) b->click();
    }
  });
  EXPECT_EQ(result, kBackToSearchDialog);
}

TEST_F(FormKensaku2Test, PlayerNameListFromPlayerTxt) {
  // Without Player.txt the name buttons are hidden.
  Run([&] { EXPECT_TRUE(form_.NameButton(0)->isHidden()); });  // no Player.txt
  {
    std::ofstream out(File("Player.txt"), std::ios::binary);
    // Four CRLF lines in list order Aoki, Habu Yoshiharu, Moriuchi and 森内俊之; the second is padded
    // with spaces.
    out << "Aoki\r\n  Habu Yoshiharu  \r\nMoriuchi\r\n" << Sj(u8"森内俊之") << "\r\n";
  }
  Run([&] {
    EXPECT_FALSE(form_.NameButton(1)->isHidden());
    QTimer::singleShot(0, [&] {
      TFormKsName* names = form_.NamePicker();
      EXPECT_EQ(names->List()->count(), 4);
      // The index edit picks the first entry starting with what is typed, compared without case:
      // "h" gives row 1 and "habu z" sorts after "habu yoshiharu", giving row 2.
      QTest::keyClicks(names->IndexEdit(), "h");
      EXPECT_EQ(names->List()->currentRow(), 1);
      QTest::keyClicks(names->IndexEdit(), "abu z");
      EXPECT_EQ(names->List()->currentRow(), 2);  // past "habu yoshiharu"
      names->List()->setCurrentRow(1);
      SaveScreenshot(*names, "player_name_list.png");
      names->TakeCurrent();
    });
    // Name button 1 fills the player-2 box, and the taken name has lost its surrounding spaces.
    form_.PickPlayerName(1);
    EXPECT_EQ(form_.TextBox(DetailField::kPlayer2)->currentText(), QString("Habu Yoshiharu"));
  });
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
