/*
 * Checks post-game analysis against an engine held in memory. ScriptedProcess answers each "go"
 * with the next queued score and best move. UsiSession drives it through the handshake and
 * searches, and AnalyseGame turns each side-to-move score into sente's view and marks large falls.
 * Further tests cover MoverLoss, Japanese variation text, replaying a position command, and the
 * analysis comment built from one MoveAnalysis.
 */
#include "engines/game_analysis.h"

#include <gtest/gtest.h>

#include <deque>

#include "engines/analysis_comments.h"
#include "engines/pv_text.h"

namespace sorvi {
namespace {

// An engine in memory: each "go" is answered by the next scripted score (side to move's
// view) and best move.
class ScriptedProcess : public EngineProcess {
 public:
  // One scripted reply. An empty score sends only the bestmove line, with no info line, so the
  // session gets a search with no score.
  struct Answer {
    std::string score;  // "cp 50", "mate 3", or "" for none
    std::string best;
  };
  explicit ScriptedProcess(std::vector<Answer> answers) : answers_(std::move(answers)) {}
  bool Start(const std::string&, const std::vector<std::string>&) override {
    running_ = true;
    return true;
  }
  // Every command is recorded in sent before any reply. Replies are queued here, at write time, so
  // a later ReadLine finds them without waiting.
  bool WriteLine(const std::string& line) override {
    sent.push_back(line);
    if (line == "usi") out_.push_back("usiok");
    if (line == "isready") out_.push_back("readyok");
    if (line.starts_with("go")) {
      // Once the script is used up, each further search gets "cp 0" and "resign". An extra search
      // still ends with a bestmove instead of a timeout.
      const Answer a = next_ < answers_.size() ? answers_[next_++] : Answer{"cp 0", "resign"};
      // The pv holds only the best move, so each scripted line is one move long.
      if (!a.score.empty()) out_.push_back("info depth 4 score " + a.score + " pv " + a.best);
      out_.push_back("bestmove " + a.best);
    }
    return true;
  }
  // The timeout argument is ignored. An empty queue reports kTimeout at once, which is how a
  // missing reply shows up here.
  ReadResult ReadLine(int) override {
    if (out_.empty()) return {ReadStatus::kTimeout, {}};
    ReadResult r{ReadStatus::kLine, out_.front()};
    out_.pop_front();
    return r;
  }
  void Stop(int) override { running_ = false; }
  bool Running() const override { return running_; }
  std::vector<std::string> sent;

 private:
  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  std::deque<std::string> out_;
  bool running_ = false;
};

// Three moves need four searches, one per position including the last. Position 1 has gote to move
// at cp -50, which is sente +50 and becomes move 0's evaluation; 7g7f was the engine's own choice,
// so its loss is 0. After 8h2b+ gote mates in 3, so sente's view is mate -3. The move differs from
// 2g2f, the best move found at position 2, and is marked a mistake.
TEST(GameAnalysis, EvaluationsTurnToSenteAndBigFallsAreMistakes) {
  // Positions 0..3 of 7g7f 3c3d 8h2b+ ... the scores are the side to move's.
  ScriptedProcess process({{"cp 40", "7g7f"},     // sente to move: +40
                           {"cp -50", "3c3d"},    // gote to move: sente +50
                           {"cp 60", "2g2f"},     // sente to move: +60
                           {"mate 3", "2b3a"}});  // gote mates: sente lost
  UsiSession engine(process);
  ASSERT_TRUE(engine.Open("scripted"));
  ASSERT_TRUE(engine.Ready());
  const GameAnalysis a = AnalyseGame(engine, "position startpos", {"7g7f", "3c3d", "8h2b+"},
                                     {SearchLimits::Kind::kTime, 10, 0}, 300);
  ASSERT_TRUE(a.error.empty()) << a.error;
  ASSERT_EQ(a.moves.size(), 3u);
  EXPECT_EQ(a.moves[0].evalSente.value, 50);
  EXPECT_EQ(a.moves[0].loss, 0);  // the engine's own choice
  EXPECT_EQ(a.moves[1].evalSente.value, 60);
  EXPECT_EQ(a.moves[1].bestMove, "3c3d");
  EXPECT_FALSE(a.moves[1].mistake);
  EXPECT_TRUE(a.moves[2].evalSente.isMate);
  EXPECT_EQ(a.moves[2].evalSente.value, -3);
  EXPECT_TRUE(a.moves[2].mistake);
  EXPECT_EQ(a.moves[2].bestMove, "2g2f");
  // Each search sends a position and then a go, so the last position sent comes just before the
  // final go and holds all three moves.
  EXPECT_EQ(process.sent[process.sent.size() - 2], "position startpos moves 7g7f 3c3d 8h2b+");
}

// The mover is 1 for sente and 2 for gote. Sente falling from +100 to -300 costs sente 400, while
// the same fall costs gote nothing. Sente rising from -100 to +250 costs gote 350. Between mate 5
// and mate 7 the loss is the 2 extra moves.
TEST(GameAnalysis, LossesCountForTheMoverOnly) {
  EXPECT_EQ(MoverLoss({false, 100}, {false, -300}, 1), 400);
  EXPECT_EQ(MoverLoss({false, 100}, {false, -300}, 2), 0);
  EXPECT_EQ(MoverLoss({false, -100}, {false, 250}, 2), 350);
  EXPECT_EQ(MoverLoss({true, 5}, {true, 7}, 1), 2);  // still mating, only slower
  // A resign with no score counts as lost for the side to move. It lies below -20000 from sente's
  // view when sente moves and above +20000 when gote moves.
  SearchResult resigned;
  resigned.bestMove = "resign";
  EXPECT_LT(Centipawns(SenteScore(resigned, 1)), -20000);
  EXPECT_GT(Centipawns(SenteScore(resigned, 2)), 20000);
}

TEST(PvText, VariationsUseTheSameSquareWordAndDisambiguation) {
  const ExplorerPosition start = HandicapStart(0);
  EXPECT_EQ(JapaneseVariation(start, {"7g7f", "3c3d", "8h2b+", "3a2b"}),
            "▲７六歩△３四歩▲２二角成△同　銀");
  // Two golds can reach 5h: 左 / 右 tell them apart.
  EXPECT_EQ(JapaneseVariation(start, {"6i5h"}), "▲５八金左");
  // The variation stops at the first move that does not fit.
  EXPECT_EQ(JapaneseVariation(start, {"7g7f", "7g7f"}), "▲７六歩");
  // Replays the moves from the command. The bishop captured on 2b is in sente's hand and gote is
  // to move. A move from an empty square such as 5e gives no position.
  const std::optional<ExplorerPosition> p = PositionOfCommand("position startpos moves 7g7f 3c3d 8h2b+");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->sente[hand::kBishop], 1);
  EXPECT_EQ(p->toMove, 2);
  EXPECT_FALSE(PositionOfCommand("position startpos moves 7g7f 5e5d"));
}

// A ten-move best line must still fit in 256 bytes. The text shows the evaluation, the mistake
// mark with the loss negated, and the line's start in Japanese notation. Ordinary user text is not
// taken for an analysis comment.
TEST(AnalysisComments, TextFitsAndCarriesTheMark) {
  MoveAnalysis m;
  m.ply = 1;
  m.usiMove = "2g2f";
  m.evalSente = {false, -320};
  m.bestEvalSente = {false, 40};
  m.bestMove = "7g7f";
  m.bestLine = {"7g7f", "3c3d", "8h2b+", "3a2b", "2g2f", "8c8d", "2f2e", "8d8e", "6i7h", "4a3b"};
  m.loss = 360;
  m.mistake = true;
  const std::string text = AnalysisCommentText(m, HandicapStart(0));
  EXPECT_TRUE(IsAnalysisComment(text));
  EXPECT_LE(text.size(), 256u);
  EXPECT_NE(text.find("-320"), std::string::npos);
  EXPECT_NE(text.find("悪手 -360"), std::string::npos);
  EXPECT_NE(text.find("▲７六歩△３四歩"), std::string::npos);
  EXPECT_FALSE(IsAnalysisComment("角交換"));
}

}  // namespace
}  // namespace sorvi
