// The diagram book: the page buffer and its append point, saving and opening through
// the work file, compaction after deleting, cutting and inserting, and what a crash or a
// full disk in the middle leaves behind.
#include "printing/diagram_book.h"

#include <gtest/gtest.h>

#include <fstream>

#include "database/file_faults.h"
#include "model/sjis.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

// Title bytes are stored as given; both labels have side marks, and the pieces are the standard
// starting position.
KkmSlot Diagram(const std::string& title) {
  KkmSlot slot;
  slot.title = title;
  slot.senteLabel = "▲先手";
  slot.goteLabel = "△後手";
  Position position;
  position.SetUpStandard('0');
  slot.pieces = position.pieces;
  return slot;
}

// Reads a whole file as bytes; a missing file gives an empty string.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DiagramBookTest : public testing::TempFolderTest {
 protected:
  void TearDown() override {
    // Faults are turned off even if a test stopped midway, so the folder can still be removed and
    // later tests run unharmed.
    file_faults::Off();
    TempFolderTest::TearDown();
  }
  std::string Folder() const { return folder_.string() + "/"; }

  // Titles of the work file's slots in order ("" for an empty slot) and their numbers.
  std::vector<std::string> Titles(const DiagramBook& book) const {
    std::vector<std::string> titles;
    for (int p = 0; p < book.PageCount(); ++p) {
      for (int s = 0; s < kKkmSlotsPerPage; ++s) {
        const KkmSlot slot = book.ReadSlot({p, s});
        titles.push_back(slot.title);
        if (!slot.Empty()) {
          EXPECT_EQ(slot.number, p * 4 + s + 1) << slot.title;
        }
      }
    }
    return titles;
  }

  // Flushing at the end puts every diagram in the work file, not only the page buffer.
  DiagramBook Filled(int count) {
    DiagramBook book(Folder());
    for (int i = 1; i <= count; ++i) EXPECT_TRUE(book.Add(Diagram("d" + std::to_string(i))));
    EXPECT_TRUE(book.FlushPageBuffer());
    return book;
  }
};

TEST_F(DiagramBookTest, TheFifthDiagramStartsPageTwo) {
  DiagramBook book(Folder());
  EXPECT_FALSE(book.Exists());
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(book.Add(Diagram("d" + std::to_string(i))));
  EXPECT_TRUE(book.Modified());
  // After four adds the append point is already page 1, slot 0, yet that page exists only once the
  // fifth diagram is added.
  EXPECT_EQ(book.PageIndex(), 1);
  EXPECT_EQ(book.NextSlot(), 0);
  EXPECT_EQ(book.PageCount(), 1);
  ASSERT_TRUE(book.Add(Diagram("d5")));
  ASSERT_TRUE(book.FlushPageBuffer());
  EXPECT_EQ(book.PageCount(), 2);
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d2", "d3", "d4", "d5", "", "", ""}));
  EXPECT_EQ(fs::file_size(book.WorkPath()), 2u * kKkmPageSize);
  EXPECT_EQ(fs::path(book.WorkPath()).filename().string(), Utf8Bytes(u8"無題.kk$"));
}

TEST_F(DiagramBookTest, APageThatCouldNotBeWrittenIsKeptForTheNextAdd) {
  DiagramBook book(Folder());
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(book.Add(Diagram("d" + std::to_string(i))));
  // The first file operation crashes, so adding d4 fails, yet d4 stays in the buffer and is
  // written with d5 by the next flush.
  file_faults::CrashAt(1);
  EXPECT_FALSE(book.Add(Diagram("d4")));
  file_faults::Off();
  ASSERT_TRUE(book.Add(Diagram("d5")));
  ASSERT_TRUE(book.FlushPageBuffer());
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d2", "d3", "d4", "d5", "", "", ""}));
}

TEST_F(DiagramBookTest, TheAppendPointFollowsTheLastUsedSlot) {
  struct Case {
    int diagrams;
    int page, slot;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 3}, {4, 1, 0}, {6, 1, 2}, {8, 2, 0}};
  for (const Case& c : cases) {
    DiagramBook filled = Filled(c.diagrams);
    if (c.diagrams == 0) {
      // With no diagrams nothing was flushed, so New gives a book that can be saved.
      ASSERT_TRUE(filled.New());
    }
    const std::string path = Folder() + "book.kkm";
    ASSERT_TRUE(filled.SaveAs(path));
    DiagramBook book(Folder());
    ASSERT_TRUE(book.Open(path));
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(book.PageIndex(), c.page) << c.diagrams;
    EXPECT_EQ(book.NextSlot(), c.slot) << c.diagrams;
    ASSERT_TRUE(book.Add(Diagram("next")));
    EXPECT_EQ(book.ReadPage(0).size(), kKkmPageSize);
    ASSERT_TRUE(book.FlushPageBuffer());
    EXPECT_EQ(book.ReadSlot({c.page, c.slot}).title, "next") << c.diagrams;
    // The new diagram is numbered by its place: page 1, slot 2 gives 7.
    EXPECT_EQ(book.ReadSlot({c.page, c.slot}).number, c.page * 4 + c.slot + 1);
  }
}

TEST_F(DiagramBookTest, SavingCopiesTheWorkFileAndOpeningCopiesItBack) {
  DiagramBook book = Filled(2);
  ASSERT_TRUE(book.Add(Diagram("buffered")));  // still in the page buffer
  const std::string path = Folder() + "saved.kkm";
  // SaveAs writes the buffered diagram first; it ends up in slot 2, 1024 bytes into the saved
  // file.
  ASSERT_TRUE(book.SaveAs(path));
  EXPECT_FALSE(book.Modified());
  EXPECT_EQ(book.FilePath(), path);
  EXPECT_EQ(Bytes(path), Bytes(book.WorkPath()));
  EXPECT_EQ(DecodeKkmSlot(
                std::span<const std::uint8_t, kKkmSlotSize>(
                    reinterpret_cast<const std::uint8_t*>(Bytes(path).data()) + 1024, kKkmSlotSize))
                .title,
            "buffered");

  // Changes to the work file leave the saved book alone until it is saved again.
  ASSERT_TRUE(book.Delete({{0, 0}}));
  EXPECT_NE(Bytes(path), Bytes(book.WorkPath()));
  // Opening copies the saved book back over the work file, undoing the delete.
  ASSERT_TRUE(book.Open(path));
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d2", "buffered", ""}));

  // A book that cannot be read leaves everything as it was.
  EXPECT_FALSE(book.Open(Folder() + "missing.kkm"));
  EXPECT_EQ(book.FilePath(), path);
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d2", "buffered", ""}));
}

TEST_F(DiagramBookTest, DeletingTheOnlyDiagramOfTheLastPageRemovesThePage) {
  DiagramBook book = Filled(5);
  book.SetShownPage(1);
  // Deleting the only diagram of page 2 removes the page, the shown page moves back to 0 and no
  // temporary file is left.
  ASSERT_TRUE(book.Delete({{1, 0}}));
  EXPECT_EQ(book.PageCount(), 1);
  EXPECT_EQ(book.ShownPage(), 0);
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d2", "d3", "d4"}));
  EXPECT_FALSE(fs::exists(book.TempPath()));
}

TEST_F(DiagramBookTest, DeletingCompactsAndRenumbers) {
  struct Case {
    std::vector<KkmPlace> deleted;
    std::vector<std::string> left;
  } cases[] = {
      {{{0, 1}}, {"d1", "d3", "d4", "d5", "d6", "", "", ""}},
      {{{0, 0}, {0, 3}, {1, 1}}, {"d2", "d3", "d5", ""}},
      {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}, {"", "", "", ""}},  // one page stays
  };
  for (const Case& c : cases) {
    DiagramBook book = Filled(6);
    ASSERT_TRUE(book.Delete(c.deleted));
    EXPECT_EQ(Titles(book), c.left);
    EXPECT_TRUE(book.Modified());
  }
}

TEST_F(DiagramBookTest, InsertingMovesEveryLaterDiagramOnePlaceOn) {
  struct Case {
    KkmPlace before;
    std::vector<std::string> after;
  } cases[] = {
      {{0, 0}, {"new", "d1", "d2", "d3", "d4", "", "", ""}},
      {{0, 3}, {"d1", "d2", "d3", "new", "d4", "", "", ""}},
  };
  for (const Case& c : cases) {
    DiagramBook book = Filled(4);
    ASSERT_TRUE(book.InsertBefore(c.before, Diagram("new")));
    EXPECT_EQ(Titles(book), c.after);  // numbers checked there too
  }
  // A pasted diagram with a gap before it closes up when the book is compacted.
  DiagramBook book = Filled(1);
  // A slot written directly keeps its place number 4, even with slots 1 and 2 empty.
  ASSERT_TRUE(book.WriteSlot({0, 3}, Diagram("pasted")));
  EXPECT_EQ(book.ReadSlot({0, 3}).number, 4);
  ASSERT_TRUE(book.InsertBefore({0, 0}, Diagram("new")));
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"new", "d1", "pasted", ""}));
}

TEST_F(DiagramBookTest, ACorruptSlotReadsAsEmptyAndIsDroppedByCompaction) {
  DiagramBook book = Filled(3);
  {
    std::fstream f(book.WorkPath(), std::ios::in | std::ios::out | std::ios::binary);
    // Writes 200 into that entry's kind byte, which makes the slot read as empty.
    f.seekp(512 + 266 + 6 * 5 + 1);  // slot 1, entry 5: its kind
    f.put(static_cast<char>(200));
  }
  EXPECT_TRUE(book.ReadSlot({0, 1}).Empty());
  // Deleting nothing still compacts the work file, so the corrupt slot drops out.
  ASSERT_TRUE(book.Delete({}));
  EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d3", "", ""}));
}

TEST_F(DiagramBookTest, ACrashOrFullDiskWhileCompactingLeavesTheOldBook) {
  using Arm = void (*)(std::uint64_t);
  for (const Arm arm : {Arm{file_faults::CrashAt}, Arm{file_faults::ShortWriteAt}}) {
    // Arms a fault at the n-th file operation for n = 1, 2, ...; stops once a run never reaches
    // operation n, or past 50.
    for (std::uint64_t n = 1;; ++n) {
      DiagramBook book = Filled(5);
      const std::string before = Bytes(book.WorkPath());
      arm(n);
      const bool done = book.Delete({{0, 2}});
      // The count is read before Off is called.
      const bool reached = file_faults::Counted() >= n;
      file_faults::Off();
      const std::string after = Bytes(book.WorkPath());
      if (done) {
        EXPECT_EQ(Titles(book), (std::vector<std::string>{"d1", "d2", "d4", "d5"}));
      } else {
        EXPECT_EQ(after, before) << "fault at " << n;
      }
      // Removes any temporary file a fault left, so the next run starts clean.
      fs::remove(book.TempPath());
      if (!reached || n > 50) break;
    }
  }
}

TEST_F(DiagramBookTest, ACrashWhileSavingLeavesTheSavedBook) {
  DiagramBook first = Filled(2);
  const std::string path = Folder() + "kept.kkm";
  ASSERT_TRUE(first.SaveAs(path));
  const std::string saved = Bytes(path);
  // Overwrites the saved book with a six-diagram book while a crash is armed at each operation in
  // turn; a failed save must leave the old bytes and the book still modified.
  for (std::uint64_t n = 1;; ++n) {
    DiagramBook book = Filled(6);
    file_faults::CrashAt(n);
    const bool done = book.SaveAs(path);
    const bool reached = file_faults::Counted() >= n;
    file_faults::Off();
    if (!done) {
      EXPECT_EQ(Bytes(path), saved) << "crash at " << n;
      EXPECT_TRUE(book.Modified());
    }
    if (!reached || n > 50) break;
  }
}

TEST_F(DiagramBookTest, TextsNameTheBook) {
  DiagramBook book(Folder());
  ASSERT_TRUE(book.New());
  // An unsaved book is named 無題.kkm in the question and 無題 in the caption.
  EXPECT_EQ(BookSaveQuestion(book), "局面図 （無題.kkm） は変更されています。\r\r保存しますか？");
  EXPECT_EQ(BookWindowCaption(book, 2, 3), "局面図 - （無題） --- 2 / 3 ﾍﾟｰｼﾞ");
  ASSERT_TRUE(book.SaveAs(Folder() + "a.kkm"));
  EXPECT_EQ(BookSaveQuestion(book), "局面図 （a.kkm） は変更されています。\r\r保存しますか？");
  EXPECT_EQ(BookWindowCaption(book, 1, 1), "局面図 - （a.kkm） --- 1 / 1 ﾍﾟｰｼﾞ");

  KkmSlot slot = Diagram("題");
  slot.senteLabel = "▲羽生善治名人七冠";
  // The sente label loses its mark and is cut to seven characters; the gote label loses its mark.
  EXPECT_EQ(DeleteDiagramQuestion(slot),
            "局面図を削除します！\r\rタイトル：題\r羽生善治名人七\r後手\r\rよろしいですか？");
}

TEST_F(DiagramBookTest, ProposedNamesTakeTheFirstFreeNumber) {
  // Names run from 01 to 99 with two digits.
  const auto name = [](int n) {
    return Utf8Bytes(u8"局面図") + (n < 10 ? "0" : "") + std::to_string(n) + ".kkm";
  };
  EXPECT_EQ(ProposedBookPath(folder_.string()), Folder() + name(1));
  std::ofstream(folder_ / name(1)).put('x');
  std::ofstream(folder_ / name(3)).put('x');
  EXPECT_EQ(ProposedBookPath(Folder()), Folder() + name(2));
  for (int n = 1; n <= 99; ++n) std::ofstream(folder_ / name(n)).put('x');
  // With all 99 names taken the folder is returned as given; trailing slash or not, the name is
  // joined to the folder.
  EXPECT_EQ(ProposedBookPath(folder_.string()), folder_.string());
}

TEST(KkmInput, ChecksComeInOrderWithTheirMessages) {
  const std::string kanji17 = "一二三四五六七八九十一二三四五六七";
  struct Case {
    std::string title, sente, gote;
    std::vector<std::string> comment;
    KkmInputError want;
  } cases[] = {
      {std::string(35, 'a'), "▲先手", "△後手", {}, KkmInputError::kNone},
      {kanji17 + "a",
       "▲１２３４５６",
       "△１２３４５６",
       {"a", "b", "c", "d", "e"},
       KkmInputError::kNone},
      {" " + std::string(35, 'a') + " ", "", "", {}, KkmInputError::kNone},
      {std::string(36, 'a'), "", "", {}, KkmInputError::kTitleTooLong},
      {"t", "▲１２３４５６７", "", {}, KkmInputError::kSenteTooLong},
      {"t", "", "△１２３４５６７", {}, KkmInputError::kGoteTooLong},
      {"t", "", "", {"1", "2", "3", "4", "5", "6"}, KkmInputError::kTooManyLines},
      {"t", "", "", {std::string(140, 'x'), std::string(7, 'y')}, KkmInputError::kCommentTooLong},
      {"t", "", "", {std::string(146, 'x'), std::string(0, 'y')}, KkmInputError::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckKkmInput(c.title, c.sente, c.gote, c.comment), c.want) << c.title;
  }
  EXPECT_EQ(KkmInputMessage(KkmInputError::kTitleTooLong),
            "\rタイトルは半角34(全角17)文字以内で入力して下さい。");
  EXPECT_EQ(KkmInputMessage(KkmInputError::kNone), "");
}

}  // namespace
}  // namespace sorvi
