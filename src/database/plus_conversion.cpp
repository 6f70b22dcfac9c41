/*
 * Converts a plain database into a plus one. ConvertToPlus checks the set, reads the whole .idx,
 * and has Converter load each game through a read-only DatabaseSession. Converter writes each
 * game's .ipx and .kpf records into temporary files in batches, while overflow entries of long
 * games go straight into the .kp2 under the game's chain number. Only after every temporary is
 * synced and closed is the first comment file created and the temporaries moved into place through
 * the replace journal. Any earlier failure removes the temporaries and shows a read or write error
 * naming the file.
 */
#include "database/plus_conversion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "database/chain_bitmap.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_session.h"
#include "database/file_messages.h"
#include "database/index_file.h"
#include "database/load_game.h"
#include "database/master_game_players.h"
#include "database/move_encoding.h"
#include "database/plus_index_record.h"
#include "database/replace_journal.h"
#include "model/kif_data.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr char kCaption[] = "【 コンバート中 】";
constexpr char kNoPlainDatabase[] = "\rSorvi形式の棋譜ファイルが読み込まれていません。";
constexpr char kDone[] = "\rSorviプラス形式への変換は正常に終わりました。";
constexpr long kProgressStep = 100;
constexpr std::size_t kBatchGames = 1024;

// Records gathered for one file and written a batch at a time.
class BatchWriter {
 public:
  // Records are appended in memory and written at a running offset from 0, so they land in the
  // order they were added.
  BatchWriter(RecordFile& file, std::size_t recordSize) : file_(file), recordSize_(recordSize) {}
  void Add(std::span<const std::uint8_t> record) {
    bytes_.insert(bytes_.end(), record.begin(), record.end());
  }
  // Full once 1024 records of this file's size are held.
  bool Full() const { return bytes_.size() >= kBatchGames * recordSize_; }
  bool Write() {
    const bool ok = file_.WriteAt(offset_, bytes_);
    // The offset advances whether or not the write succeeded; every caller stops at the first
    // false.
    offset_ += bytes_.size();
    bytes_.clear();
    return ok;
  }

 private:
  RecordFile& file_;
  std::size_t recordSize_;
  std::uint64_t offset_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// Where a conversion stopped, for its message.
struct Failure {
  std::string path;
  // True selects the read error message, false the write one.
  bool reading = false;
};

class Converter {
 public:
  Converter(const std::string& idxPath, const PlayerTable& players, UserMessages& messages)
      : idxPath_(idxPath),
        players_(players),
        messages_(messages),
        files_({{SiblingPath(idxPath, ext::kIpxTemp), SiblingPath(idxPath, ext::kIpx)},
                {SiblingPath(idxPath, ext::kKpfTemp), SiblingPath(idxPath, ext::kKpf)}}) {}

  const std::vector<ReplacedFile>& Files() const { return files_; }

  // Writes the .ip$ and .kp$ (and the overflow entries of long games into the .kp2).
  std::optional<Failure> WriteTemporaries(const IndexFile& index, Progress& progress) {
    std::optional<RecordFile> ipx = RecordFile::Create(files_[0].temporary);
    std::optional<RecordFile> kpf = RecordFile::Create(files_[1].temporary);
    if (!ipx) return Failure{files_[0].temporary};
    if (!kpf) return Failure{files_[1].temporary};
    BatchWriter ipxOut(*ipx, kIpxRecordSize);
    BatchWriter kpfOut(*kpf, kKpfRecordSize);
    // Opened read-only as plain, since only plain or broken plus sets reach here.
    DatabaseSession db(idxPath_, DatabaseKind::kPlain, RecordFile::Access::kRead);
    TKifData game;
    progress.Report(kCaption, 0);
    for (std::size_t i = 0; i < index.records.size(); ++i) {
      const IndexRecord& record = index.records[i];
      // Game numbers are 1-based: record 0 is game 1.
      const auto n = static_cast<std::int32_t>(i + 1);
      // Names come from the plain record's player numbers; the plus record passed is empty.
      const GamePlayerNames names =
          PlayerNamesOfGame(players_, DatabaseKind::kPlain, record, PlusIndexRecord{});
      LoadGameRequest request;
      request.gameNumber = n;
      request.chainNumber = record.chainNumber;
      request.handicapIndex = record.handicap;
      // One unreadable game stops the whole conversion as a read failure on the .kif.
      if (!LoadGame(db, request, game, messages_).loaded) {
        return Failure{db.Path(SetFile::kKif), true};
      }
      PlusIndexRecord plus;
      ComposePlusIndexRecord(names.sente, names.gote, record, game.moveCount, game, plus);
      // The chain number is kept so the .ipx names the same .kp2 record that WriteOverflow fills.
      plus.chainNumber = record.chainNumber;
      EncodedMoves encoded = EncodeMoves(game);
      // A plain database keeps neither times nor comments.
      for (PlusMoveEntry& e : encoded.block) {
        e.time = 0;
        e.commentFileByte = 0;
        e.commentNumber = 0;
      }
      ipxOut.Add(SerializePlusIndexRecord(plus));
      kpfOut.Add(SerializeBlockRecord(encoded.block, 0));
      // Overflow is written only when the first entry past the .kpf record holds a move and the
      // game already has a chain number.
      if (encoded.block[kSlotsPerRecord].destination != 0 && record.chainNumber != 0 &&
          !WriteOverflow(record.chainNumber, encoded.block)) {
        return Failure{SiblingPath(idxPath_, ext::kKp2)};
      }
      if (ipxOut.Full() && !ipxOut.Write()) return Failure{ipx->Path()};
      if (kpfOut.Full() && !kpfOut.Write()) return Failure{kpf->Path()};
      if (n % kProgressStep == 0) progress.Report(kCaption, n);
    }
    // The last Write flushes what is left, possibly nothing; syncing and closing here precede the
    // journal's replacement.
    if (!ipxOut.Write() || !ipx->Sync() || !ipx->Close()) return Failure{ipx->Path()};
    if (!kpfOut.Write() || !kpf->Sync() || !kpf->Close()) return Failure{kpf->Path()};
    // The .kp2 is only open when some long game was written.
    if (kp2_ && (!kp2_->Sync() || !kp2_->Close())) return Failure{kp2_->Path()};
    return std::nullopt;
  }

 private:
  // Entries 256-511 of a long game go to .kp2 record c. Plain databases keep the .kp2
  // bitmap for their own long games, so only its unused records change here.
  bool WriteOverflow(int c, const PlusMoveBlock& block) {
    // Opened on the first long game; EnsureChainFiles is called first so Open finds a .kp2 to
    // open.
    if (!kp2_) {
      const std::string kp2Path = SiblingPath(idxPath_, ext::kKp2);
      if (!EnsureChainFiles(kp2Path)) return false;
      kp2_ = RecordFile::Open(kp2Path, RecordFile::Access::kReadWrite);
      if (!kp2_) return false;
    }
    // Record c lies at c times kKpfRecordSize; the second argument is 1 here where .kpf records
    // use 0.
    return kp2_->WriteAt(std::uint64_t(c) * kKpfRecordSize, SerializeBlockRecord(block, 1));
  }

  // Only a reference is held, so the Converter must not outlive the string it was built from.
  const std::string& idxPath_;
  const PlayerTable& players_;
  UserMessages& messages_;
  std::vector<ReplacedFile> files_;
  std::optional<RecordFile> kp2_;
};

}  // namespace

bool ConvertToPlus(const std::string& idxPath, const PlayerTable& players, Progress& progress,
                   UserMessages& messages) {
  DatabaseState state;
  const CheckResult check = CheckDatabase(idxPath, state, messages);
  // An already plus set gets the same warning as no plain database.
  if (check == CheckResult::kPlus) {
    messages.Show(MessageKind::kWarning, kNoPlainDatabase);
    return false;
  }
  // Any check result other than plain or broken plus gives no index and a read error.
  const std::optional<IndexFile> index =
      check == CheckResult::kPlain || check == CheckResult::kPlusBroken ? ReadIndexFile(idxPath)
                                                                        : std::nullopt;
  if (!index) {
    ShowReadError(messages, Utf8ToSjisLossy(idxPath));
    return false;
  }
  Converter converter(idxPath, players, messages);
  if (const std::optional<Failure> failure = converter.WriteTemporaries(*index, progress)) {
    RemoveTemporaries(converter.Files());
    const std::string shown = Utf8ToSjisLossy(failure->path);
    failure->reading ? ShowReadError(messages, shown) : ShowWriteError(messages, shown);
    return false;
  }
  // A first comment file before the plus files appear: until then the set is plain, and
  // a plain set ignores it.
  if (!CreateFirstCommentFile(idxPath)) {
    RemoveTemporaries(converter.Files());
    ShowWriteError(messages, Utf8ToSjisLossy(SiblingPath(idxPath, ext::kCp0)));
    return false;
  }
  // On failure this returns without a message of its own here.
  if (!ReplaceThroughJournal(idxPath, converter.Files(), messages)) return false;
  messages.Show(MessageKind::kInformation, kDone);
  return true;
}

bool PlusConversionCommand(const DatabaseState& state, const PlayerTable& players,
                           Progress& progress, UserMessages& messages) {
  // A broken plus set opens as plain, so it reaches the conversion too.
  if (state.idxPath.empty() || state.kind != DatabaseKind::kPlain) {
    messages.Show(MessageKind::kWarning, kNoPlainDatabase);
    return false;
  }
  const std::string question = Utf8ToSjisLossy(state.idxPath) + " を" + "\r" +
                               "Sorviプラス形式に変換します。" + "\r\r" + "よろしいですか？";
  if (!messages.Confirm(question, ConfirmButtons::kYesNo)) return false;
  return ConvertToPlus(state.idxPath, players, progress, messages);
}

}  // namespace sorvi
