/*
 * Drives MateSolverBridge end to end, both against the real solver library and against the
 * scripted library, whose script and call records are what the bridge's calls meet. Each search
 * follows the same order: Park, then Start, then a Poll that must still wait, then the worker's
 * hand-over run from UiQueue, then a final Poll for the outcome. Shown messages are recorded. Each
 * test compares a snapshot of the record taken before with one taken after, so any change the
 * bridge leaves behind fails. PollingMessages polls again from inside every message, and TearDown
 * requires each of those nested polls to report kWaiting.
 */
#include "matesolver/mate_solver_bridge.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "matesolver/tume_messages.h"
#include "test_record.h"

namespace sorvi {
namespace {

using testing::ExpectSameRecord;
using testing::PositionOfSfen;
using testing::Snapshot;

// Control of the scripted stand-in library (tests/matesolver/fake_tume01.cpp).
class FakeLibrary {
 public:
  // These values go to fake_script as plain ints, so they must equal the scripted library's own
  // Hold values.
  enum Hold { kNoHold = 0, kHoldUntilStopOrRelease = 1, kHoldUntilRelease = 2 };
  // A failed load is recorded as a test failure but leaves the object usable, with null entry
  // points.
  FakeLibrary() : handle_(dlopen(TUME01_FAKE, RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(handle_, nullptr) << dlerror();
    script_ = Lookup<void (*)(int, int, int, int, int)>("fake_script");
    release_ = Lookup<void (*)()>("fake_release");
    waitInside_ = Lookup<void (*)()>("fake_wait_inside");
    depths_ = Lookup<int (*)(int*, int)>("fake_depths");
    lastCall_ = Lookup<int (*)(signed char*)>("fake_last_call");
  }
  ~FakeLibrary() { dlclose(handle_); }

  // A mate with this first move is reported from answerDepth on (0: never).
  void Script(int answerDepth, int from = 0, int to = 0, int promote = 0, Hold hold = kNoHold) {
    script_(answerDepth, from, to, promote, hold);
  }
  void Release() { release_(); }
  void WaitInside() { waitInside_(); }
  // At most 64 depths are read; fake_depths returns how many it wrote, and the resize trims the
  // rest.
  std::vector<int> Depths() {
    std::vector<int> d(64);
    d.resize(depths_(d.data(), int(d.size())));
    return d;
  }
  // The target of the last call (-1: never called) and its board.
  int LastCall(std::array<signed char, kSolverBoardHanded>* board) {
    // The scripted library copies every board byte it saved from the last call, so the array must
    // have room for all of them.
    return lastCall_(board->data());
  }

 private:
  template <typename F>
  F Lookup(const char* name) {
    // With no handle, dlsym is not called and the entry stays null.
    F f = handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  void* handle_;
  void (*script_)(int, int, int, int, int) = nullptr;
  void (*release_)() = nullptr;
  void (*waitInside_)() = nullptr;
  int (*depths_)(int*, int) = nullptr;
  int (*lastCall_)(signed char*) = nullptr;
};

// Records messages and, like a modal message box letting timers run, polls again while
// a message is shown.
class PollingMessages : public RecordedMessages {
 public:
  // The nested Poll is taken before the message is recorded, while the outer Poll that showed it
  // is still running.
  void Show(MessageKind kind, const std::string& text) override {
    if (bridge != nullptr) nestedPolls.push_back(bridge->Poll());
    RecordedMessages::Show(kind, text);
  }
  MateSolverBridge* bridge = nullptr;
  std::vector<TumePoll> nestedPolls;
};

class MateSolverBridgeTest : public ::testing::Test {
 protected:
  // A game of seven moves shown at move 5, on the given position.
  void SetUpRecord(const std::string& sfen, char handicap = '0') {
    // The handicap decides the names of the kings that Park offers, for example 下手玉 and 上手玉
    // instead of 先手玉 and 後手玉.
    kif_.ResetHeader(HandicapIndexOfCode(handicap));
    kif_.pos = PositionOfSfen(sfen);
    // Seven moves with distinct squares and times, shown from move 5, so a lost or reordered move,
    // or a wrong current move, shows up in the snapshot.
    for (int n = 1; n <= 7; ++n) {
      kif_.moves[n].toFile = static_cast<std::uint8_t>(n);
      kif_.moves[n].toRank = static_cast<std::uint8_t>(n);
      kif_.moves[n].time = static_cast<std::uint16_t>(10 * n);
    }
    kif_.moveCount = 7;
    kif_.currentMove = 5;
  }

  MateSolverBridge& Bridge(const std::string& library) {
    // Each call replaces the previous bridge. messages_ is pointed at the new one so that nested
    // polls reach the live bridge.
    bridge_ = std::make_unique<MateSolverBridge>(kif_, messages_, library, ui_.Poster());
    messages_.bridge = bridge_.get();
    return *bridge_;
  }

  // Parks, starts, waits for the worker's hand-over and polls.
  TumePoll Search(int target, int tumeTesu = 11, MateOrigin origin = MateOrigin::kReplay) {
    // Start needs a prior Park; without one it returns kNotParked.
    bridge_->Park(origin);
    EXPECT_EQ(bridge_->Start(target, tumeTesu), TumeStart::kSearching);
    // The result reaches the bridge only through the posted call, so even an answer the library
    // has already given is not seen yet.
    EXPECT_EQ(bridge_->Poll(), TumePoll::kWaiting);  // nothing before the hand-over is run
    EXPECT_TRUE(ui_.RunNext()) << "no answer from the worker";
    const TumePoll outcome = bridge_->Poll();
    EXPECT_FALSE(bridge_->Solving());
    return outcome;
  }

  std::string LastMessage(MessageKind kind) const {
    if (messages_.shown.empty()) return "(none)";
    EXPECT_EQ(messages_.shown.back().kind, kind);
    return messages_.shown.back().text;
  }

  void TearDown() override {
    for (TumePoll p : messages_.nestedPolls) EXPECT_EQ(p, TumePoll::kWaiting);
  }

  TKifData kif_;
  PollingMessages messages_;
  testing::UiQueue ui_;
  // Members are destroyed in reverse order, so the bridge goes first while the record, the
  // messages and the queue it uses still exist.
  std::unique_ptr<MateSolverBridge> bridge_;  // last: it holds the members above
};

TEST_F(MateSolverBridgeTest, FoundMateIsWrittenForTheAttackerAndTheRecordComesBack) {
  struct Case {
    const char* name;
    const char* sfen;
    char handicap;
    MateOrigin origin;
    int target;
    const char* expected;
  };
  const Case kCases[] = {
      {"even game, 後手玉", "4k4/9/4P4/9/9/9/9/9/9 b G 1", '0', MateOrigin::kReplay, kTargetSide2,
       "\r1手で詰みました！\r\r第１手： ▲５二金"},
      {"even game, 先手玉", "9/9/9/9/9/9/4p4/9/4K4 w g 1", '0', MateOrigin::kReplay, kTargetSide1,
       "\r1手で詰みました！\r\r第１手： △５八金"},
      {"handicap game, 上手玉", "4k4/9/4P4/9/9/9/9/9/9 b G 1", '1', MateOrigin::kReplay,
       kTargetSide2, "\r1手で詰みました！\r\r第１手： ▲５二金"},
      {"handicap game, 下手玉", "9/9/9/9/9/9/4p4/9/4K4 w g 1", '1', MateOrigin::kReplay,
       kTargetSide1, "\r1手で詰みました！\r\r第１手： △５八金"},
      {"position editing, 先手玉", "9/9/9/9/9/9/4p4/9/4K4 w g 1", '0', MateOrigin::kPositionEditing,
       kTargetSide1, "\r1手で詰みました！\r\r第１手： △５八金"},
      {"three plies, a board move", "8k/6S2/9/9/9/9/9/9/9 b RG 1", '0', MateOrigin::kReplay,
       kTargetSide2, "\r3手で詰みました！\r\r第１手： ▲２一金"},
      {"promotion", "4k4/9/4P4/2B6/9/9/9/9/9 b - 1", '0', MateOrigin::kReplay, kTargetSide2,
       "\r1手で詰みました！\r\r第１手： ▲５二歩成"},
  };
  // A single bridge serves every case; each Search parks it again on the freshly set-up record.
  Bridge(TUME01_LIBRARY);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUpRecord(c.sfen, c.handicap);
    const auto before = Snapshot(kif_);
    // The first move carries the attacker's mark: ▲ when side 2's king is the target, △ when side
    // 1's is.
    EXPECT_EQ(Search(c.target, 11, c.origin), TumePoll::kFound);
    EXPECT_EQ(LastMessage(MessageKind::kInformation), c.expected);
    // Even after a found mate, the record is back exactly as it was.
    ExpectSameRecord(Snapshot(kif_), before);
  }
}

TEST_F(MateSolverBridgeTest, NotMatedAndInCheck) {
  Bridge(TUME01_LIBRARY);
  // The limit of 9 appears in the message, as "9手以内".
  SetUpRecord("7lk/7p1/9/9/9/9/9/9/9 b Rp 1");
  auto before = Snapshot(kif_);
  EXPECT_EQ(Search(kTargetSide2, 9), TumePoll::kNotMated);
  EXPECT_EQ(LastMessage(MessageKind::kInformation), "\r9手以内では詰みませんでした！");
  ExpectSameRecord(Snapshot(kif_), before);

  // The rook could take the king.
  SetUpRecord("4k4/4R4/9/9/9/9/9/9/9 b - 1");
  before = Snapshot(kif_);
  // Start still accepts the search. The check comes back as the outcome, after the hand-over, with
  // a warning rather than information.
  EXPECT_EQ(Search(kTargetSide2), TumePoll::kInCheck);
  EXPECT_EQ(LastMessage(MessageKind::kWarning), "\r現在王手の局面です！");
  ExpectSameRecord(Snapshot(kif_), before);
}

TEST_F(MateSolverBridgeTest, DeepensByTwoUpToTumeTesuWithTheSameBoard) {
  FakeLibrary fake;
  Bridge(TUME01_FAKE);
  SetUpRecord("4k4/9/4P4/9/9/9/9/9/9 b G 1");
  const auto before = Snapshot(kif_);
  // From codes of 100 plus a hand index are drops, as DecodeSolverMove reads them.
  const int goldDrop = 100 + hand::kGold, square52 = SolverSquareOf(5, 2);

  // A mate that needs 11 plies is not found when the limit is 9.
  fake.Script(11, goldDrop, square52);
  EXPECT_EQ(Search(kTargetSide2, 9), TumePoll::kNotMated);
  // The search deepens over odd depths, 1, 3, 5, 7 and 9. The scripted answer needs 11, so it is
  // never reached.
  EXPECT_EQ(fake.Depths(), (std::vector<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(LastMessage(MessageKind::kInformation), "\r9手以内では詰みませんでした！");
  ExpectSameRecord(Snapshot(kif_), before);

  // Scripting again also clears the depths recorded by the previous search.
  fake.Script(11, goldDrop, square52);
  EXPECT_EQ(Search(kTargetSide2, 11), TumePoll::kFound);
  EXPECT_EQ(fake.Depths(), (std::vector<int>{1, 3, 5, 7, 9, 11}));
  EXPECT_EQ(LastMessage(MessageKind::kInformation), "\r11手で詰みました！\r\r第１手： ▲５二金");
  std::array<signed char, kSolverBoardHanded> handed{};
  // The last call named side 2's king. Its board equals BuildSolverBoard of the record's position,
  // which is the untouched start, since the snapshot shows the record was restored.
  EXPECT_EQ(fake.LastCall(&handed), kTargetSide2);
  const SolverBoard expected = BuildSolverBoard(kif_.pos);
  EXPECT_TRUE(std::equal(handed.begin(), handed.end(), expected.begin()));
  ExpectSameRecord(Snapshot(kif_), before);

  // An answer naming no real square is no answer.
  fake.Script(1, 0, square52);
  EXPECT_EQ(Search(kTargetSide2, 9), TumePoll::kNotMated);
}

// TumeTesu 0: after depth 1 one call without a limit; the line's length is the depth.
TEST_F(MateSolverBridgeTest, WithoutLimitAsksOnceMoreWithDepthZero) {
  {
    FakeLibrary fake;
    Bridge(TUME01_FAKE);
    SetUpRecord("4k4/9/4P4/9/9/9/9/9/9 b G 1");
    fake.Script(11, 100 + hand::kGold, SolverSquareOf(5, 2));
    // With no limit, depth 1 is followed by one call at depth 0. The script answers only from 11,
    // and 0 is below that, so no mate is found and a message without a limit is shown.
    EXPECT_EQ(Search(kTargetSide2, kTumeTesuNoLimit), TumePoll::kNotMated);
    EXPECT_EQ(fake.Depths(), (std::vector<int>{1, 0}));
    EXPECT_EQ(LastMessage(MessageKind::kInformation), "\r詰みを見つけられませんでした！");
  }
  Bridge(TUME01_LIBRARY);
  SetUpRecord("9/2k6/9/9/9/5L3/R8/9/9 b RGSL 1");
  const auto before = Snapshot(kif_);
  // rfind at position 0 checks only the prefix; the remainder names the first move.
  EXPECT_EQ(Search(kTargetSide2, kTumeTesuNoLimit), TumePoll::kFound);
  EXPECT_EQ(LastMessage(MessageKind::kInformation).rfind("\r5手で詰みました！", 0), 0u)
      << LastMessage(MessageKind::kInformation);
  ExpectSameRecord(Snapshot(kif_), before);
}

TEST_F(MateSolverBridgeTest, CancelStopsTheRunningCallAndRestores) {
  FakeLibrary fake;
  MateSolverBridge& bridge = Bridge(TUME01_FAKE);
  SetUpRecord("9/9/9/9/9/9/4p4/9/4K4 w g 1");
  const auto before = Snapshot(kif_);
  // answerDepth 0 means the scripted library never answers, and the call is held until tumi_stop
  // or a release.
  fake.Script(0, 0, 0, 0, FakeLibrary::kHoldUntilStopOrRelease);
  bridge.Park(MateOrigin::kReplay);
  ASSERT_EQ(bridge.Start(kTargetSide1, 15), TumeStart::kSearching);
  // Blocks until the worker is inside tumi_h, so the record checked below is the parked one and
  // Cancel meets a running call.
  fake.WaitInside();
  // Side 1's king is the target: the attacker's move will be move 2.
  EXPECT_EQ(kif_.moveCount, 1);
  EXPECT_EQ(kif_.currentMove, 1);
  EXPECT_EQ(bridge.Poll(), TumePoll::kWaiting);
  bridge.Cancel();  // tumi_stop ends the held call
  // The test expects Finished as soon as Cancel returns in this case.
  EXPECT_TRUE(bridge.Finished());
  EXPECT_EQ(bridge.Poll(), TumePoll::kCancelled);
  EXPECT_EQ(LastMessage(MessageKind::kInformation), TumeCancelledText());
  // Only depth 1 was asked: the stopped round is not followed by a deeper one.
  EXPECT_EQ(fake.Depths(), std::vector<int>{1});
  EXPECT_TRUE(ui_.Empty());  // a cancelled worker hands nothing over
  ExpectSameRecord(Snapshot(kif_), before);
}

TEST_F(MateSolverBridgeTest, CancelDoesNotWaitForACallThatIgnoresTheStop) {
  FakeLibrary fake;
  MateSolverBridge& bridge = Bridge(TUME01_FAKE);
  SetUpRecord("4k4/9/4P4/9/9/9/9/9/9 b G 1");
  const auto before = Snapshot(kif_);
  // This call does not react to tumi_stop; only Release ends it.
  fake.Script(0, 0, 0, 0, FakeLibrary::kHoldUntilRelease);
  bridge.Park(MateOrigin::kReplay);
  ASSERT_EQ(bridge.Start(kTargetSide2, 15), TumeStart::kSearching);
  fake.WaitInside();
  EXPECT_EQ(kif_.moveCount, 0);
  bridge.Cancel();  // returns while the call is still held
  // The bridge still counts as solving while the held call runs.
  EXPECT_TRUE(bridge.Solving());
  // The release lets the worker end. Poll then reports the cancel without any UI call being run.
  fake.Release();
  EXPECT_EQ(bridge.Poll(), TumePoll::kCancelled);
  EXPECT_EQ(fake.Depths(), std::vector<int>{1});  // no deeper round after the request
  ExpectSameRecord(Snapshot(kif_), before);
}

TEST_F(MateSolverBridgeTest, AnswerQueuedBeforeACancelIsIgnored) {
  FakeLibrary fake;
  MateSolverBridge& bridge = Bridge(TUME01_FAKE);
  SetUpRecord("4k4/9/4P4/9/9/9/9/9/9 b G 1");
  fake.Script(1, 100 + hand::kGold, SolverSquareOf(5, 2));
  bridge.Park(MateOrigin::kReplay);
  ASSERT_EQ(bridge.Start(kTargetSide2, 9), TumeStart::kSearching);
  // The depth-1 answer has been posted but not yet run when Cancel is called.
  ui_.WaitForCall();
  bridge.Cancel();
  EXPECT_EQ(bridge.Poll(), TumePoll::kCancelled);
  const std::size_t shown = messages_.shown.size();
  ASSERT_TRUE(ui_.RunNext());  // the stale hand-over
  EXPECT_FALSE(bridge.Solving());
  EXPECT_EQ(bridge.Poll(), TumePoll::kWaiting);
  // The stale hand-over shows no message and leaves nothing for Poll to report.
  EXPECT_EQ(messages_.shown.size(), shown);
  // The next search is not confused by it.
  fake.Script(1, 100 + hand::kGold, SolverSquareOf(5, 2));
  // A new search after the stale hand-over still finds its own answer.
  EXPECT_EQ(Search(kTargetSide2, 9), TumePoll::kFound);
}

TEST_F(MateSolverBridgeTest, DestroyedWhileSearching) {
  FakeLibrary fake;
  SetUpRecord("4k4/9/4P4/9/9/9/9/9/9 b G 1");
  fake.Script(0, 0, 0, 0, FakeLibrary::kHoldUntilStopOrRelease);
  MateSolverBridge& bridge = Bridge(TUME01_FAKE);
  bridge.Park(MateOrigin::kReplay);
  ASSERT_EQ(bridge.Start(kTargetSide2, 15), TumeStart::kSearching);
  fake.WaitInside();
  bridge.FinishForExit();
  // Cleared so that a message shown while the bridge is torn down cannot poll a bridge that is
  // gone.
  messages_.bridge = nullptr;
  bridge_.reset();  // stops the library call and waits for the worker
  // The worker stopped by the teardown posts no hand-over.
  EXPECT_TRUE(ui_.Empty());
}

TEST_F(MateSolverBridgeTest, TargetKingMustStandOnceOnTheBoard) {
  FakeLibrary fake;
  MateSolverBridge& bridge = Bridge(TUME01_FAKE);
  struct Case {
    const char* name;
    const char* sfen;
    char handicap;
    int target;
    bool secondKing;  // a second side-1 king is put on 1九
    TumeStart start;
    const char* expected;
  };
  const Case kCases[] = {
      {"no side-2 king", "9/9/9/9/9/9/9/9/4K4 b G 1", '0', kTargetSide2, false,
       TumeStart::kKingMissing, "\r後手玉が盤上にありません！"},
      {"no side-1 king, handicap game", "4k4/9/9/9/9/9/9/9/9 b G 1", '2', kTargetSide1, false,
       TumeStart::kKingMissing, "\r先手玉が盤上にありません！"},
      {"two side-1 kings", "4k4/9/9/9/9/9/9/9/4K4 b - 1", '0', kTargetSide1, true,
       TumeStart::kKingsDoubled, "\r先手玉が２枚あります！"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUpRecord(c.sfen, c.handicap);
    if (c.secondKing) {
      // Entry 11 is turned into a second side-1 king on 1九.
      PieceEntry& rook = kif_.pos.pieces[11];  // in the box in these positions
      rook.active = 1;
      rook.kind = kind::kKing;
      rook.location = 1;
      rook.rank = 9;
      // Refreshes the board grid from the piece entries, which the direct edit bypassed.
      kif_.RebuildBoard();
    }
    const auto before = Snapshot(kif_);
    // An answer is scripted so that any call would be recorded; the -1 checked below shows tumi_h
    // never ran.
    fake.Script(1, 105, 14);
    bridge.Park(MateOrigin::kReplay);
    // Start refuses before any worker starts, and gives a warning that names the missing or
    // doubled king.
    EXPECT_EQ(bridge.Start(c.target, 11), c.start);
    EXPECT_EQ(LastMessage(MessageKind::kWarning), c.expected);
    EXPECT_FALSE(bridge.Solving());
    ExpectSameRecord(Snapshot(kif_), before);
    std::array<signed char, kSolverBoardHanded> handed{};
    EXPECT_EQ(fake.LastCall(&handed), -1) << "no search";
  }
}

TEST_F(MateSolverBridgeTest, NoLibraryOrEntryMeansNoSearch) {
  // The paths are a missing file, a library without tumi_h, and a bare name, which is not an
  // absolute path. In each case Start still searches, and the outcome is the same as for no mate
  // within the limit.
  const char* kPaths[] = {"/nonexistent/libtume01.so", TUME01_NO_ENTRY, "libtume01.so"};
  for (const char* path : kPaths) {
    SCOPED_TRACE(path);
    Bridge(path);
    SetUpRecord("4k4/9/4P4/9/9/9/9/9/9 b G 1");
    const auto before = Snapshot(kif_);
    EXPECT_EQ(Search(kTargetSide2, 13), TumePoll::kNotMated);
    EXPECT_EQ(LastMessage(MessageKind::kInformation), "\r13手以内では詰みませんでした！");
    ExpectSameRecord(Snapshot(kif_), before);
  }
}

TEST_F(MateSolverBridgeTest, ParkOffersTheKingsAndUnparkRestores) {
  struct Case {
    MateOrigin origin;
    char handicap;
    int currentMove;
    const char* first;
    const char* second;
    int preselected;
  };
  // In replay, preselected follows the parity of the current move, and the handicap flips it. In
  // position editing it is 1 and the rows read 先手玉 and 後手玉 whatever the handicap.
  const Case kCases[] = {
      {MateOrigin::kReplay, '0', 4, "先手玉", "後手玉", 1},
      {MateOrigin::kReplay, '0', 5, "先手玉", "後手玉", 0},
      {MateOrigin::kReplay, '3', 4, "下手玉", "上手玉", 0},
      {MateOrigin::kReplay, '3', 5, "下手玉", "上手玉", 1},
      {MateOrigin::kPositionEditing, '0', 5, "先手玉", "後手玉", 1},
      {MateOrigin::kPositionEditing, '3', 4, "先手玉", "後手玉", 1},
  };
  MateSolverBridge& bridge = Bridge(TUME01_LIBRARY);
  for (const Case& c : kCases) {
    SetUpRecord("4k4/9/9/9/9/9/9/9/4K4 b - 1", c.handicap);
    kif_.currentMove = static_cast<std::int16_t>(c.currentMove);
    const auto before = Snapshot(kif_);
    const TumeChoice choice = bridge.Park(c.origin);
    EXPECT_EQ(choice.firstRow, c.first);
    EXPECT_EQ(choice.secondRow, c.second);
    EXPECT_EQ(choice.preselected, c.preselected) << c.handicap << " " << c.currentMove;
    // Parking empties the move list and sets the current move to 0; Unpark brings both back.
    EXPECT_EQ(kif_.moveCount, 0);
    EXPECT_EQ(kif_.currentMove, 0);
    bridge.Unpark();
    ExpectSameRecord(Snapshot(kif_), before);
  }
  // After Unpark the bridge is no longer parked, so Start refuses.
  EXPECT_EQ(bridge.Start(kTargetSide2, 11), TumeStart::kNotParked);
}

}  // namespace
}  // namespace sorvi
