// The diagram book being edited. Its diagrams always live in the work file "無題.kk$" in
// the program folder: opening a book copies its .kkm there and saving copies the work
// file back, so the user's file changes only when saved. The diagrams added from the
// main window collect in a page buffer that is written into the work file when its page
// fills up, before saving and before the book window shows the book. Deleting, cutting
// and inserting rewrite the whole work file through "TEMP.kk$". Paths are file-system
// (UTF-8) paths; texts are Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/kkm_slot.h"

namespace sorvi {

// Where a diagram sits: page from 0, slot 0..3.
struct KkmPlace {
  int page = 0;
  int slot = 0;
  bool operator==(const KkmPlace&) const = default;
};

class DiagramBook {
 public:
  explicit DiagramBook(std::string programFolder);

  // False before the first use: no book has been made or opened.
  bool Exists() const { return exists_; }
  // The book's file; empty for a book never saved ("無題").
  const std::string& FilePath() const { return filePath_; }
  bool Modified() const { return modified_; }
  const std::string& WorkPath() const { return workPath_; }
  const std::string& TempPath() const { return tempPath_; }
  // The page being filled and its next free slot.
  int PageIndex() const { return pageIndex_; }
  int NextSlot() const { return nextSlot_; }
  // The page the book window shows when it opens next (from 0); -1 before the window
  // has shown this book, when it opens on the last page.
  int ShownPage() const { return shownPage_; }
  void SetShownPage(int page) { shownPage_ = page; }

  // 新規作成: the work file becomes one page of zeros; false when it cannot be written.
  bool New();
  // 読込: copies `path` into the work file and sets the append point. On failure the work
  // file, the name and the state stay as they were.
  bool Open(const std::string& path);
  // 上書き保存 / 名前を付けて保存: the page buffer is written, then the work file is copied
  // beside `path` and renamed over it. On failure nothing but the buffer's page changes.
  bool SaveAs(const std::string& path);

  // Adds a diagram (a new book is made first when there is none) at the append point:
  // numbered for its place, texts cut to their widths. False when the page could not be
  // written.
  bool Add(KkmSlot slot);
  // Writes the page buffer into the work file when it holds diagrams.
  bool FlushPageBuffer();
  // The page index becomes the work file's last page, read into the buffer; the next
  // free slot follows its last used slot, or a new page starts when it is full.
  void SetAppendPoint();

  // The work file's pages (at least 1 once a book exists).
  int PageCount() const;
  // A page of the work file; slots beyond the file's end read as empty.
  KkmPageBytes ReadPage(int page) const;
  KkmSlot ReadSlot(KkmPlace place) const;
  // Rewrites one slot in the work file, numbered for its place (局面情報変更, 貼り付け).
  bool WriteSlot(KkmPlace place, KkmSlot slot);

  // Clears the slots and compacts the book.
  bool Delete(const std::vector<KkmPlace>& places);
  // Puts `slot` before the diagram at `place` and compacts; every later diagram moves one
  // place on.
  bool InsertBefore(KkmPlace place, const KkmSlot& slot);

 private:
  // The used slots in file order go into "TEMP.kk$" one after the other, numbered from 1
  // (at least one page), which then replaces the work file.
  bool Compact(const std::vector<KkmSlot>& ordered);
  std::vector<KkmSlot> UsedSlots(const std::vector<KkmPlace>& skipped) const;
  bool WriteWorkPage(int page, const KkmPageBytes& bytes);
  // Writes the full page buffer and starts the next page.
  bool AdvancePage();
  void ClearBuffer();

  std::string programFolder_;
  std::string workPath_;
  std::string tempPath_;
  bool exists_ = false;
  std::string filePath_;
  bool modified_ = false;
  KkmPageBytes buffer_{};
  int pageIndex_ = 0;
  int nextSlot_ = 0;
  int shownPage_ = -1;
};

// --- texts ---------------------------------------------------------------------------

// "局面図" + 01..99 + ".kkm": the first missing from `folder`, as a path in it; the folder
// alone when all exist.
std::string ProposedBookPath(const std::string& folder);
// "局面図ﾌｧｲﾙ(*.kkm)|*.kkm"
std::string BookFileFilter();
// The book's name in captions: the file name, or "無題" for a book never saved.
std::string BookDisplayName(const DiagramBook& book);
// The save question asked before a new book replaces a modified one.
std::string BookSaveQuestion(const DiagramBook& book);
// "\r" + name + " に保存しました。"
std::string BookSavedNotice(const std::string& path);
// "局面図 - （" + name + "） --- " + page + " / " + pages + " ﾍﾟｰｼﾞ" (page from 1)
std::string BookWindowCaption(const DiagramBook& book, int page, int pages);
// The question before 局面削除 removes a diagram.
std::string DeleteDiagramQuestion(const KkmSlot& slot);

extern const char kBookCreatedNotice[];      // "\r局面図(無題)を作成しました。"
extern const char kBookReadFailed[];         // "\rファイルの読込に失敗しました！"
extern const char kBookSaveFailed[];         // "\rファイルの保存に失敗しました！"
extern const char kDeleteCheckedQuestion[];  // the question of 局面図削除 (the D key)

// --- 局面情報変更 -------------------------------------------------------------------------

enum class KkmInputError {
  kNone,
  kTitleTooLong,
  kSenteTooLong,
  kGoteTooLong,
  kTooManyLines,
  kCommentTooLong
};

// The title (trimmed) in at most 35 bytes, each label (trimmed) in at most 14, the
// comment in at most 5 lines and 150 bytes with CR LF after each line.
KkmInputError CheckKkmInput(std::string_view title, std::string_view sente, std::string_view gote,
                            const std::vector<std::string>& commentLines);
std::string KkmInputMessage(KkmInputError error);

}  // namespace sorvi
