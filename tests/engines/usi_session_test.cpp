// The session against a stand-in engine (fake_engine.py) that misbehaves on request:
// every failure must end in a reason and a stopped process, within the watchdog's time.
#include "engines/usi_session.h"

#include <gtest/gtest.h>

#include <time.h>

#include "engines/posix_engine_process.h"

namespace sorvi {
namespace {

const std::string kFake = std::string(SORVI_ENGINE_TEST_DIR) + "/fake_engine.py";

// Short limits keep each failing case under the 6-second bound checked in the misbehaviour test.
SessionTimeouts Quick() {
  SessionTimeouts t;
  t.handshakeMs = 1500;
  t.readyMs = 1500;
  t.stopMs = 1000;
  t.marginMs = 1000;
  t.maxGarbageLines = 50;
  return t;
}

// Seconds from the monotonic clock, so wall-clock changes cannot distort the elapsed times.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(UsiSession, AGoodEngineAnnouncesItselfAndSearches) {
  PosixEngineProcess process;
  UsiSession engine(process, Quick());
  ASSERT_TRUE(engine.Open("/usr/bin/python3", {kFake, "good"})) << engine.Error();
  EXPECT_EQ(engine.Identity().name, "Fake Engine 1.0");
  ASSERT_EQ(engine.Identity().options.size(), 4u);
  EXPECT_EQ(engine.Identity().options[3].name, "Ponder Off");
  // Values are checked against what the engine announced: beyond a spin's max, a name never
  // announced, and a value outside a combo's choices are all refused.
  EXPECT_TRUE(engine.SetOption("MultiPV", "2"));
  EXPECT_FALSE(engine.SetOption("MultiPV", "9"));      // beyond its max
  EXPECT_FALSE(engine.SetOption("Unknown", "1"));      // never announced
  EXPECT_FALSE(engine.SetOption("Style", "Crazy"));    // not a choice
  ASSERT_TRUE(engine.Ready()) << engine.Error();

  // The callback counts each info line passed on during the search and returns true every time.
  int infos = 0;
  std::optional<SearchResult> r = engine.Search(
      "position startpos", {SearchLimits::Kind::kTime, 100, 0}, [&](const UsiInfo&) {
        ++infos;
        return true;
      });
  ASSERT_TRUE(r) << engine.Error();
  EXPECT_EQ(r->bestMove, "7g7f");
  EXPECT_EQ(infos, 4);
  // Two lines come back because MultiPV was set to 2 above.
  ASSERT_EQ(r->lines.size(), 2u);
  EXPECT_EQ(r->lines[0].score->value, 42);
  EXPECT_EQ(r->lines[1].pv.front(), "2g2f");
  EXPECT_EQ(r->depth, 2);

  // A depth search is ended by us once the depth is reached.
  r = engine.Search("position startpos moves 7g7f", {SearchLimits::Kind::kDepth, 0, 2});
  ASSERT_TRUE(r) << engine.Error();
  EXPECT_TRUE(r->stoppedByUs);
  EXPECT_EQ(r->bestMove, "7g7f");

  // A position with a line break would smuggle a command in.
  EXPECT_FALSE(engine.Search("position startpos\ngo", {SearchLimits::Kind::kTime, 10, 0}));
}

// In both modes the search must still succeed, with the well-formed score of 42 intact.
TEST(UsiSession, MalformedInfoLinesAreDroppedAndAHugeLineIsSkipped) {
  for (const char* mode : {"malformed", "longline"}) {
    PosixEngineProcess process;
    UsiSession engine(process, Quick());
    ASSERT_TRUE(engine.Open("/usr/bin/python3", {kFake, mode})) << mode << engine.Error();
    ASSERT_TRUE(engine.Ready());
    const std::optional<SearchResult> r =
        engine.Search("position startpos", {SearchLimits::Kind::kTime, 100, 0});
    ASSERT_TRUE(r) << mode << engine.Error();
    EXPECT_EQ(r->lines[0].score->value, 42) << mode;
  }
}

// Each mode fails at a different stage. stall fails at Open, noready fails at Ready, and the
// others fail at Search. Every case must end in kFailed with the reason text and a stopped
// process, within 6 seconds.
TEST(UsiSession, MisbehavingEnginesAreStoppedWithAReason) {
  const struct {
    const char* mode;
    bool failsOpen;
    bool failsReady;
    const char* reason;
  } cases[] = {
      {"stall", true, false, "no usiok"},
      {"noready", false, true, "no readyok"},
      {"crash", false, false, "ended during a search"},
      {"garbage", false, false, "garbage"},
      {"flood", false, false, "no bestmove after stop"},
  };
  for (const auto& c : cases) {
    const double start = Now();
    PosixEngineProcess process;
    UsiSession engine(process, Quick());
    const bool opened = engine.Open("/usr/bin/python3", {kFake, c.mode});
    EXPECT_EQ(opened, !c.failsOpen) << c.mode;
    if (opened) {
      const bool ready = engine.Ready();
      EXPECT_EQ(ready, !c.failsReady) << c.mode;
      if (ready) {
        // Only modes that pass Open and Ready reach here, and for each of them the search itself
        // must fail.
        EXPECT_FALSE(engine.Search("position startpos", {SearchLimits::Kind::kTime, 200, 0}))
            << c.mode;
      }
    }
    EXPECT_EQ(engine.State(), SessionState::kFailed) << c.mode;
    EXPECT_NE(engine.Error().find(c.reason), std::string::npos) << c.mode << ": " << engine.Error();
    EXPECT_FALSE(process.Running()) << c.mode;
    EXPECT_LT(Now() - start, 6.0) << c.mode;
  }
}

// A mate search returns the mating moves, or a no-mate result when none is found. Parsing alone
// covers timeout and notimplemented, and a bare "checkmate" with no result word is refused.
TEST(UsiSession, MateSearchesGiveTheMovesOrNoMate) {
  PosixEngineProcess process;
  UsiSession engine(process, Quick());
  ASSERT_TRUE(engine.Open("/usr/bin/python3", {kFake, "good"}));
  ASSERT_TRUE(engine.Ready());
  std::optional<UsiCheckmate> c = engine.SearchMate("position sfen 8k/9/8P/9/9/9/9/9/K8 b G 1", 500);
  ASSERT_TRUE(c) << engine.Error();
  EXPECT_EQ(c->kind, UsiCheckmate::Kind::kMate);
  EXPECT_EQ(c->moves, std::vector<std::string>{"G*1b"});
  c = engine.SearchMate("position startpos", 500);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, UsiCheckmate::Kind::kNoMate);
  EXPECT_EQ(ParseCheckmate("checkmate timeout")->kind, UsiCheckmate::Kind::kTimeout);
  EXPECT_EQ(ParseCheckmate("checkmate notimplemented")->kind, UsiCheckmate::Kind::kNotImplemented);
  EXPECT_FALSE(ParseCheckmate("checkmate"));
}

// A program that cannot start leaves the session failed right after Open.
TEST(UsiSession, AMissingProgramFailsToOpen) {
  PosixEngineProcess process;
  UsiSession engine(process, Quick());
  EXPECT_FALSE(engine.Open("/nonexistent/engine"));
  EXPECT_EQ(engine.State(), SessionState::kFailed);
}

}  // namespace
}  // namespace sorvi
