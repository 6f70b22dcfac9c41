/*
 * Keeps a book of position diagrams in a work file made of fixed-size pages of kKkmSlotsPerPage
 * encoded slots each. New, Open and SaveAs move whole files between the user's path and the work
 * file. Add fills an in-memory page buffer at the append point (pageIndex_, nextSlot_), and that
 * buffer reaches the work file only when its page fills or FlushPageBuffer runs. WriteSlot patches
 * one page in place, while Delete and InsertBefore rebuild every slot through Compact, which
 * writes the temporary file and renames it over the work file. The free functions build the
 * Shift-JIS texts of the book's dialogs and captions.
 */
#include "printing/diagram_book.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "database/database_files.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

const char kBookCreatedNotice[] = "\r局面図(無題)を作成しました。";
const char kBookReadFailed[] = "\rファイルの読込に失敗しました！";
const char kBookSaveFailed[] = "\rファイルの保存に失敗しました！";
const char kDeleteCheckedQuestion[] = "選択された局面図を削除します。\r\rよろしいですか？";

namespace {

// File-system names (UTF-8).
constexpr char8_t kWorkName[] = u8"無題.kk$";
// Compact writes the whole rebuilt book here, then renames it over the work file.
constexpr char8_t kTempName[] = u8"TEMP.kk$";
constexpr char8_t kProposedStem[] = u8"局面図";

// Reads the file in one call, sized from the file's own length; a short read counts as failure, so
// callers never copy a truncated book.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kRead);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Size()));
  if (file->ReadAt(0, bytes) != bytes.size()) return std::nullopt;
  return bytes;
}

// Running number from 1 across the book: with 4 slots per page, page 2 slot 1 gives 2*4+1+1 = 10.
std::uint16_t NumberOf(KkmPlace place) {
  return static_cast<std::uint16_t>(place.page * kKkmSlotsPerPage + place.slot + 1);
}

KkmSlot Numbered(KkmSlot slot, KkmPlace place) {
  slot.number = NumberOf(place);
  return slot;
}

// The label from its third byte (after the side mark), at most 14 bytes.
std::string LabelAfterMark(const std::string& label) {
  // Skips the first two bytes (one double-byte mark) and cuts the rest on a Shift-JIS boundary; a
  // label of two bytes or fewer gives an empty string.
  return label.size() > 2 ? CutSjis(std::string_view(label).substr(2), 14) : std::string();
}

}  // namespace

// The paths are plain concatenations, so programFolder must already end with a separator.
DiagramBook::DiagramBook(std::string programFolder)
    : programFolder_(std::move(programFolder)),
      workPath_(programFolder_ + Utf8Bytes(kWorkName)),
      tempPath_(programFolder_ + Utf8Bytes(kTempName)) {}

void DiagramBook::ClearBuffer() {
  // A zeroed page reads as empty slots, and nextSlot_ 0 makes the next Add start at its first
  // slot.
  buffer_.fill(0);
  nextSlot_ = 0;
}

// The zero page replaces the work file first; the state changes only after that write succeeds,
// and shownPage_ -1 makes the book window open on the last page.
bool DiagramBook::New() {
  const KkmPageBytes empty{};
  if (!ReplaceFileContents(workPath_, empty)) return false;
  exists_ = true;
  filePath_.clear();
  modified_ = false;
  ClearBuffer();
  pageIndex_ = 0;
  shownPage_ = -1;
  return true;
}

bool DiagramBook::Open(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
  // Nothing is changed unless both the read and the copy into the work file succeed.
  if (!bytes || !ReplaceFileContents(workPath_, *bytes)) return false;
  exists_ = true;
  filePath_ = path;
  modified_ = false;
  shownPage_ = -1;
  // Reads the copied work file back to find where the next Add goes.
  SetAppendPoint();
  return true;
}

bool DiagramBook::SaveAs(const std::string& path) {
  // The buffered diagrams must be in the work file before it is copied, or the saved book would
  // lack them.
  if (!FlushPageBuffer()) return false;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(workPath_);
  if (!bytes || !ReplaceFileContents(path, *bytes)) return false;
  filePath_ = path;
  modified_ = false;
  return true;
}

bool DiagramBook::WriteWorkPage(int page, const KkmPageBytes& bytes) {
  std::optional<RecordFile> file = RecordFile::Open(workPath_, RecordFile::Access::kReadWrite);
  // Falls back to creating the work file when it cannot be opened for writing.
  if (!file) file = RecordFile::Create(workPath_);
  if (!file) return false;
  const bool written = file->WriteAt(static_cast<std::uint64_t>(page) * kKkmPageSize, bytes);
  // Close runs even after a failed write; either failure makes the result false.
  return file->Close() && written;
}

bool DiagramBook::FlushPageBuffer() {
  // With no book or an empty buffer there is nothing to write, so no empty trailing page is ever
  // added.
  if (!exists_ || nextSlot_ == 0) return true;
  return WriteWorkPage(pageIndex_, buffer_);
}

bool DiagramBook::AdvancePage() {
  // On a failed write the buffer and pageIndex_ stay as they were, so the same page can be written
  // again.
  if (!WriteWorkPage(pageIndex_, buffer_)) return false;
  ClearBuffer();
  ++pageIndex_;
  return true;
}

bool DiagramBook::Add(KkmSlot slot) {
  // Add on a book that does not exist yet makes a new one first.
  if (!exists_ && !New()) return false;
  // A full page whose write failed before is written first, so nothing is overwritten.
  if (nextSlot_ == kKkmSlotsPerPage && !AdvancePage()) return false;
  const KkmPlace place{pageIndex_, nextSlot_};
  slot = Numbered(std::move(slot), place);
  slot.title = CutSjis(slot.title, kMaxKkmTitleBytes);
  slot.senteLabel = CutSjis(slot.senteLabel, kMaxKkmLabelBytes);
  // The trailing '*' that MakeDiagramLabels puts on the gote label in its third naming mode is
  // dropped before the label is stored.
  if (!slot.goteLabel.empty() && slot.goteLabel.back() == '*') slot.goteLabel.pop_back();
  slot.goteLabel = CutSjis(slot.goteLabel, kMaxKkmLabelBytes);
  slot.comment = CutSjis(slot.comment, kMaxKkmCommentBytes);
  PutSlotIntoPage(buffer_, nextSlot_, slot);
  modified_ = true;
  // A failed write keeps the full page in the buffer for the next add or flush.
  return ++nextSlot_ < kKkmSlotsPerPage || AdvancePage();
}

void DiagramBook::SetAppendPoint() {
  // PageCount is at least 1, so the append point starts on a real page index.
  pageIndex_ = PageCount() - 1;
  buffer_ = ReadPage(pageIndex_);
  nextSlot_ = 0;
  // Scans backwards, so the next slot follows the last used slot and any earlier gap is left as it
  // is.
  for (int s = kKkmSlotsPerPage - 1; s >= 0; --s) {
    if (!SlotOfPage(buffer_, s).Empty()) {
      nextSlot_ = s + 1;
      break;
    }
  }
  // A full last page is not reused: an empty buffer starts on the following page.
  if (nextSlot_ == kKkmSlotsPerPage) {
    ClearBuffer();
    ++pageIndex_;
  }
}

int DiagramBook::PageCount() const {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(workPath_, ec);
  // A missing or empty work file still counts as one page, so there is always a page 0 to show.
  if (ec || size == 0) return 1;
  // Rounds up: a file one and a half pages long counts as 2 pages.
  return static_cast<int>((size + kKkmPageSize - 1) / kKkmPageSize);
}

KkmPageBytes DiagramBook::ReadPage(int page) const {
  KkmPageBytes bytes{};
  // A negative page reads as a page of empty slots.
  if (page < 0) return bytes;
  std::optional<RecordFile> file = RecordFile::Open(workPath_, RecordFile::Access::kRead);
  // The bytes start zeroed, so whatever the read does not fill stays empty.
  if (file) file->ReadAt(static_cast<std::uint64_t>(page) * kKkmPageSize, bytes);
  return bytes;
}

KkmSlot DiagramBook::ReadSlot(KkmPlace place) const {
  // A slot index outside the page gives a default slot.
  if (place.slot < 0 || place.slot >= kKkmSlotsPerPage) return {};
  return SlotOfPage(ReadPage(place.page), place.slot);
}

bool DiagramBook::WriteSlot(KkmPlace place, KkmSlot slot) {
  if (place.page < 0 || place.slot < 0 || place.slot >= kKkmSlotsPerPage) return false;
  // Read, patch, write back the whole page; the slot is renumbered for the place it is written to.
  KkmPageBytes page = ReadPage(place.page);
  PutSlotIntoPage(page, place.slot, Numbered(std::move(slot), place));
  if (!WriteWorkPage(place.page, page)) return false;
  modified_ = true;
  return true;
}

// Collects every non-empty slot in file order except those at the listed places; each slot is
// looked up linearly in `skipped`.
std::vector<KkmSlot> DiagramBook::UsedSlots(const std::vector<KkmPlace>& skipped) const {
  std::vector<KkmSlot> used;
  for (int p = 0; p < PageCount(); ++p) {
    const KkmPageBytes page = ReadPage(p);
    for (int s = 0; s < kKkmSlotsPerPage; ++s) {
      if (std::find(skipped.begin(), skipped.end(), KkmPlace{p, s}) != skipped.end()) continue;
      KkmSlot slot = SlotOfPage(page, s);
      if (!slot.Empty()) used.push_back(std::move(slot));
    }
  }
  return used;
}

bool DiagramBook::Compact(const std::vector<KkmSlot>& ordered) {
  // Pages needed, rounded up and at least one: 0 slots give 1 zero page, and 5 slots at 4 per page
  // give 2 pages.
  const std::size_t pages =
      std::max<std::size_t>(1, (ordered.size() + kKkmSlotsPerPage - 1) / kKkmSlotsPerPage);
  std::vector<std::uint8_t> bytes(pages * kKkmPageSize, 0);
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    KkmSlot slot = ordered[i];
    // Renumbers from 1 in the new order, so numbers stay consecutive after a deletion or
    // insertion.
    slot.number = static_cast<std::uint16_t>(i + 1);
    const KkmSlotBytes encoded = EncodeKkmSlot(slot);
    // Slots are laid back to back, so slot i starts at byte i*kKkmSlotSize.
    std::copy(encoded.begin(), encoded.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(i * kKkmSlotSize));
  }
  // The whole new book is on disk under its temporary name before it replaces the old.
  std::optional<RecordFile> temp = RecordFile::Create(tempPath_);
  if (!temp) return false;
  // Sync before close, so the data is on disk before the rename makes it the work file.
  const bool written = temp->WriteAt(0, bytes) && temp->Sync();
  // On any failure the temporary file is removed and the work file keeps its old contents.
  if (!temp->Close() || !written || !RenameOver(tempPath_, workPath_)) {
    RemoveFile(tempPath_);
    return false;
  }
  // Syncs the folder so that the rename itself is recorded.
  SyncFolderOf(workPath_);
  modified_ = true;
  const int count = PageCount();
  // A book that shrank would otherwise leave the window pointed past its last page.
  if (shownPage_ >= count) shownPage_ = count - 1;
  return true;
}

bool DiagramBook::Delete(const std::vector<KkmPlace>& places) { return Compact(UsedSlots(places)); }

// Rebuilds the order with `slot` placed just before whatever stands at `place`: with diagrams A,
// B, C at slots 0..2 of page 0 and place {0,2}, the order becomes A, B, slot, C.
bool DiagramBook::InsertBefore(KkmPlace place, const KkmSlot& slot) {
  std::vector<KkmSlot> ordered;
  bool inserted = false;
  for (int p = 0; p < PageCount(); ++p) {
    const KkmPageBytes page = ReadPage(p);
    for (int s = 0; s < kKkmSlotsPerPage; ++s) {
      if (KkmPlace{p, s} == place) {
        ordered.push_back(slot);
        inserted = true;
      }
      KkmSlot used = SlotOfPage(page, s);
      if (!used.Empty()) ordered.push_back(std::move(used));
    }
  }
  // A place beyond the last page is never met in the loop, so the slot goes at the end.
  if (!inserted) ordered.push_back(slot);
  return Compact(ordered);
}

// --- texts ---------------------------------------------------------------------------

std::string ProposedBookPath(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  // Tries 局面図01.kkm up to 局面図99.kkm; number[3] holds the two digits and the terminator.
  for (int n = 1; n <= 99; ++n) {
    char number[3];
    std::snprintf(number, sizeof number, "%02d", n);
    const std::string path = base + Utf8Bytes(kProposedStem) + number + ".kkm";
    if (!FileExists(path)) return path;
  }
  return folder;
}

std::string BookFileFilter() { return "局面図ﾌｧｲﾙ(*.kkm)|*.kkm"; }

std::string BookDisplayName(const DiagramBook& book) {
  if (book.FilePath().empty()) return "無題";
  // Only the file-name part, converted from the file-system encoding to Shift-JIS.
  return Utf8ToSjisLossy(std::filesystem::path(book.FilePath()).filename().string());
}

std::string BookSaveQuestion(const DiagramBook& book) {
  // A book never saved is named with the extension here, unlike the caption's "無題".
  const std::string name =
      book.FilePath().empty() ? std::string("無題.kkm") : BookDisplayName(book);
  return "局面図 （" + name + "） は変更されています。" + "\r\r" + "保存しますか？";
}

std::string BookSavedNotice(const std::string& path) {
  return "\r" + Utf8ToSjisLossy(path) + " に保存しました。";
}

std::string BookWindowCaption(const DiagramBook& book, int page, int pages) {
  return "局面図 - （" + BookDisplayName(book) + "） --- " + std::to_string(page) + " / " +
         std::to_string(pages) + " ﾍﾟｰｼﾞ";
}

std::string DeleteDiagramQuestion(const KkmSlot& slot) {
  // Each side label is shown without its leading two-byte mark.
  return "局面図を削除します！\r\rタイトル：" + slot.title + "\r" +
         LabelAfterMark(slot.senteLabel) + "\r" + LabelAfterMark(slot.goteLabel) + "\r\r" +
         "よろしいですか？";
}

KkmInputError CheckKkmInput(std::string_view title, std::string_view sente, std::string_view gote,
                            const std::vector<std::string>& commentLines) {
  // Checks run in this order and only the first failure is reported; the title is trimmed before
  // its length is measured, while each label has a fixed 14-byte limit.
  if (Trim(title).size() > kMaxKkmTitleBytes) return KkmInputError::kTitleTooLong;
  if (Trim(sente).size() > 14) return KkmInputError::kSenteTooLong;
  if (Trim(gote).size() > 14) return KkmInputError::kGoteTooLong;
  if (commentLines.size() > 5) return KkmInputError::kTooManyLines;
  // The length counted includes the line ends that KkmCommentText adds.
  if (KkmCommentText(commentLines).size() > kMaxKkmCommentBytes)
    return KkmInputError::kCommentTooLong;
  return KkmInputError::kNone;
}

std::string KkmInputMessage(KkmInputError error) {
  switch (error) {
    case KkmInputError::kNone:
      return {};
    case KkmInputError::kTitleTooLong:
      return "\rタイトルは半角34(全角17)文字以内で入力して下さい。";
    case KkmInputError::kSenteTooLong:
      return "\r▲対局者は全角７文字以内で入力して下さい。";
    case KkmInputError::kGoteTooLong:
      return "\r△対局者は全角７文字以内で入力して下さい。";
    case KkmInputError::kTooManyLines:
      return "\rコメントは５行以内で入力して下さい。";
    case KkmInputError::kCommentTooLong:
      return "\rコメントは全角７０文字以内で入力して下さい。";
  }
  return {};
}

}  // namespace sorvi
