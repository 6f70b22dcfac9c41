#include "engines/analysis_comments.h"

#include "database/comment_editing.h"
#include "database/comment_file.h"
#include "database/move_storage.h"
#include "engines/pv_text.h"

namespace sorvi {

const char kAnalysisMark[] = "【解析】";

namespace {

constexpr const char* kEvaluationWord = "評価値 ";
constexpr const char* kBestWord = "最善 ";
constexpr const char* kMistakeWord = "悪手 ";

}  // namespace

bool IsAnalysisComment(const std::string& text) { return text.starts_with(kAnalysisMark); }

std::string AnalysisCommentText(const MoveAnalysis& move, const ExplorerPosition& before) {
  std::string text = std::string(kAnalysisMark) + kEvaluationWord + ScoreText(move.evalSente);
  if (move.mistake) text += std::string("  ") + kMistakeWord + "-" + std::to_string(move.loss);
  std::vector<std::string> line = move.bestLine;
  if (line.empty() && !move.bestMove.empty()) line.push_back(move.bestMove);
  if (!line.empty() && line.front() != move.usiMove) {
    const std::string head = "\r\n" + std::string(kBestWord) + ScoreText(move.bestEvalSente) + " ";
    // Fewer moves until the text fits: a comment holds 256 bytes.
    for (std::size_t most = 8; most > 0; --most) {
      const std::string pv = JapaneseVariation(before, line, most);
      if (pv.empty()) break;
      if (text.size() + head.size() + pv.size() <= static_cast<std::size_t>(kCommentSize)) {
        text += head + pv;
        break;
      }
    }
  }
  return text;
}

CommentSaveCount SaveAnalysisComments(const std::string& idxPath, std::int32_t n, int c,
                                      TKifData& game, const ExplorerPosition& start,
                                      const GameAnalysis& analysis,
                                      const std::function<bool(int, const std::string&)>& replaceUserComment,
                                      UserMessages& messages) {
  CommentSaveCount count;
  ExplorerPosition before = start;
  for (const MoveAnalysis& m : analysis.moves) {
    if (m.ply < 1 || m.ply > game.moveCount) break;
    const std::string text = AnalysisCommentText(m, before);
    if (const std::optional<ExplorerMove> played = ReadUsiMove(before, m.usiMove)) {
      PlayMove(before, *played);
    }
    MoveRecord& record = game.moves[static_cast<std::size_t>(m.ply)];
    const CommentRef current{record.commentFile, record.commentNumber};
    if (!current.IsEmpty()) {
      const std::optional<std::string> old =
          TryReadComment(idxPath, current.file, current.number, messages);
      if (!old) {
        ++count.failed;
        continue;
      }
      if (!old->empty() && !IsAnalysisComment(*old) &&
          !(replaceUserComment && replaceUserComment(m.ply, *old))) {
        ++count.keptUser;
        continue;
      }
    }
    const auto store = [&](CommentRef ref) {
      return SetMoveComment(idxPath, n, c, m.ply, game.handicap, static_cast<std::uint8_t>(ref.file),
                            static_cast<std::uint16_t>(ref.number), messages);
    };
    const CommentWriteResult r = UpdateStoredComment(idxPath, current, text, store, messages);
    record.commentFile = static_cast<std::uint8_t>(r.file);
    record.commentNumber = static_cast<std::uint16_t>(r.number);
    if (r.Ok()) {
      ++count.written;
    } else {
      ++count.failed;
      if (r.status == CommentStatus::kCommentsFull) break;
    }
  }
  return count;
}

}  // namespace sorvi
