#include "matesolver/mate_solver_bridge.h"

#include <utility>

#include "matesolver/mate_line.h"
#include "matesolver/tume_messages.h"

namespace sorvi {

MateSolverBridge::MateSolverBridge(TKifData& kif, UserMessages& messages, std::string libraryPath,
                                   PostToUi postToUi)
    : kif_(kif),
      messages_(messages),
      libraryPath_(std::move(libraryPath)),
      postToUi_(std::move(postToUi)),
      self_(std::make_shared<MateSolverBridge*>(this)) {}

MateSolverBridge::~MateSolverBridge() { RequestStop(); }

TumeChoice MateSolverBridge::Park(MateOrigin origin) {
  if (state_ != State::kIdle) return TargetChoice(origin, kif_.handicap, kif_.currentMove);
  origin_ = origin;
  // The whole record goes in now; it does not change before the search starts.
  kif_.SaveBackup(kTumeBackupArea);
  const int parkedCurrentMove = kif_.currentMove;
  kif_.moveCount = 0;
  kif_.currentMove = 0;
  state_ = State::kParked;
  return TargetChoice(origin, kif_.handicap, parkedCurrentMove);
}

void MateSolverBridge::Unpark() {
  if (state_ != State::kParked) return;
  const RecordCounters& parked = kif_.Backup(kTumeBackupArea)->counters;
  kif_.moveCount = parked.moveCount;
  kif_.currentMove = parked.currentMove;
  state_ = State::kIdle;
}

TumeStart MateSolverBridge::Start(int target, int tumeTesu) {
  if (state_ != State::kParked) return TumeStart::kNotParked;
  target_ = target == kTargetSide1 ? kTargetSide1 : kTargetSide2;
  const int kings = CountTargetKings(kif_.pos, target_);
  if (kings != 1) {
    messages_.Show(MessageKind::kWarning,
                   kings == 0 ? TumeKingMissingText(target_) : TumeKingsDoubledText(target_));
    Unpark();
    return kings == 0 ? TumeStart::kKingMissing : TumeStart::kKingsDoubled;
  }
  // With side 1's king as the target the attacker's move is move 2 of the record.
  if (target_ == kTargetSide1) {
    kif_.moveCount = 1;
    kif_.currentMove = 1;
  }
  kif_.RebuildBoard();
  const SolverBoard board = BuildSolverBoard(kif_.pos);

  found_ = {};
  finished_ = false;
  cancelled_ = false;
  tumeTesu_.store(tumeTesu);
  state_ = State::kSolving;
  // Loaded here rather than on the worker so that a cancel can reach tumi_stop while the
  // worker is inside tumi_h; freed in Poll after the worker has ended.
  library_ = TumeLibrary::Open(libraryPath_);
  TumiHFunction tumiH = nullptr;
  if (library_) {
    tumiH = library_->TumiH();
    if (library_->TumiStop()) library_->TumiStop()(0);
  }
  const unsigned id = ++searchId_;
  std::weak_ptr<MateSolverBridge*> self = self_;
  PostToUi post = postToUi_;
  worker_ = std::make_unique<TTumeThread>(tumiH, board, target_, tumeTesu_,
                                          [self, post, id](const TumeAnswer& answer) {
                                            post([self, id, answer] {
                                              if (const auto alive = self.lock())
                                                (*alive)->Receive(id, answer);
                                            });
                                          });
  return TumeStart::kSearching;
}

void MateSolverBridge::Receive(unsigned searchId, const TumeAnswer& answer) {
  if (searchId != searchId_ || state_ != State::kSolving || finished_) return;
  found_ = answer;
  finished_ = true;
}

void MateSolverBridge::RequestStop() {
  if (worker_) worker_->Terminate();
  if (library_ && library_->TumiStop()) library_->TumiStop()(1);
}

void MateSolverBridge::Cancel() {
  if (state_ != State::kSolving || finished_) return;
  RequestStop();
  finished_ = true;
  cancelled_ = true;
}

void MateSolverBridge::FinishForExit() {
  if (state_ != State::kSolving) return;
  RequestStop();
  finished_ = true;
}

TumePoll MateSolverBridge::Poll() {
  if (!Finished()) return TumePoll::kWaiting;
  state_ = State::kReporting;
  const TumePoll outcome = Report();
  worker_.reset();  // waits for the library call in progress
  library_.reset();
  Restore();
  state_ = State::kIdle;
  return outcome;
}

TumePoll MateSolverBridge::Report() {
  if (cancelled_) {
    messages_.Show(MessageKind::kInformation, TumeCancelledText());
    return TumePoll::kCancelled;
  }
  if (found_.depth > 0) {
    const TumePoll outcome = ReportFound();
    if (outcome != TumePoll::kNotMated) return outcome;
  }
  const int tumeTesu = tumeTesu_.load();
  messages_.Show(MessageKind::kInformation,
                 tumeTesu == kTumeTesuNoLimit ? TumeNoMateFoundText() : TumeNotMatedText(tumeTesu));
  return TumePoll::kNotMated;
}

TumePoll MateSolverBridge::ReportFound() {
  const std::string& code = found_.moveCode;
  if (found_.depth == 1) {
    // The first move lands on a king: the attacker can simply take it.
    const PieceKind there = kif_.pos.At(code[2] - '0', code[3] - '0');
    if (BaseKind(there) == kind::kKing) {
      messages_.Show(MessageKind::kWarning, TumeInCheckText());
      return TumePoll::kInCheck;
    }
  }
  // Move 1 is side 1's under the even rule with offset 0 and under the handicap rule with
  // offset 1, so the side mark is the attacker's either way. The first move of the mate
  // has no previous move in the problem, so it never reads 同.
  const Side attacker = target_ == kTargetSide1 ? 2 : 1;
  const bool handicapRule = origin_ == MateOrigin::kReplay && kif_.handicap != '0';
  const std::optional<std::string> text = AppendAndWrite(
      kif_, code, attacker, handicapRule ? 1 : 0, handicapRule ? kif_.handicap : '0', nullptr);
  if (!text) return TumePoll::kNotMated;  // an answer that does not fit the board
  messages_.Show(MessageKind::kInformation, TumeFoundText(found_.depth, *text));
  return TumePoll::kFound;
}

void MateSolverBridge::Restore() {
  kif_.RestoreBackup(kTumeBackupArea);
  finished_ = false;
  cancelled_ = false;
}

}  // namespace sorvi
