// The playing queue: what is heard, in which order, when steps come faster than the
// voice, and what a missing file or a machine without sound does.
#include "mainwindow/sound/sound_queue.h"

#include <gtest/gtest.h>

#include "mainwindow/sound/sound_sequences.h"
#include "temp_folder.h"

namespace sorvi {
namespace {

// Records what it is asked to play; the test ends each play.
class FakePlayer : public SoundPlayer {
 public:
  bool DeviceUsable() const override { return device; }
  void Play(const std::string& path) override {
    played.push_back(path.substr(path.find_last_of('/') + 1));
    playing = true;
  }
  void Stop() override {
    playing = false;
    ++stops;
  }
  bool device = true;
  bool playing = false;
  int stops = 0;
  std::vector<std::string> played;  // file names
};

struct QueueFixture : ::testing::Test {
  QueueFixture() {
    for (const std::string& base : SoundVocabulary()) voice.Write("WAV1/" + base + ".wav", "x");
    queue.SetFolder(voice.File("WAV1") + "/");
    queue.SetUsable(true);
  }
  // Ends plays until the queue falls quiet.
  void PlayToTheEnd() {
    for (int guard = 0; guard < 50 && player.playing; ++guard) {
      player.playing = false;
      queue.PlayEnded();
    }
  }
  sorvi::testing::TempFolder voice;
  FakePlayer player;
  SoundQueue queue{player};
};

const std::string kMove1 = MoveSounds("▲７六歩", false);
const std::string kMove2 = MoveSounds("△３四歩", false);
using Names = std::vector<std::string>;

TEST_F(QueueFixture, AMoveFromSilenceIsTheClickThenItsWords) {
  queue.MoveMade(true, kMove1);
  EXPECT_EQ(queue.Text(), "volquen.wav;sente.wav;76.wav;fu.wav;");
  EXPECT_EQ(player.played, Names{"volquen.wav"});
  EXPECT_FALSE(queue.Idle());
  PlayToTheEnd();
  EXPECT_EQ(player.played, (Names{"volquen.wav", "sente.wav", "76.wav", "fu.wav"}));
  EXPECT_EQ(queue.Text(), "");
  EXPECT_TRUE(queue.Idle());
}

TEST_F(QueueFixture, QuickStepsReadOnlyTheNewestMove) {
  queue.MoveMade(true, kMove1);
  player.playing = false;
  queue.PlayEnded();  // the click of move 1 has been heard; "sente" plays
  queue.MoveMade(true, kMove2);
  queue.MoveMade(true, MoveSounds("▲２六歩", false));
  // The running play goes on; nothing else starts meanwhile.
  EXPECT_EQ(player.played, (Names{"volquen.wav", "sente.wav"}));
  EXPECT_EQ(queue.Text(), "volquen.wav;sente.wav;26.wav;fu.wav;");
  PlayToTheEnd();
  EXPECT_EQ(player.played, (Names{"volquen.wav", "sente.wav", "volquen.wav", "sente.wav",
                                  "26.wav", "fu.wav"}));
}

TEST_F(QueueFixture, WithReadingOffEveryStepQueuesTheClickAlone) {
  queue.MoveMade(true, "");
  queue.MoveMade(true, "");
  EXPECT_EQ(queue.Text(), "volquen.wav;");
  // Reading on and the click off: the words of the newest move only.
  queue.MoveMade(false, kMove1);
  queue.MoveMade(false, kMove2);
  EXPECT_EQ(queue.Text(), kMove2);
}

TEST_F(QueueFixture, TheResultFollowsTheLastMoveOnce) {
  queue.MoveMade(true, kMove1);
  const std::string result = ResultSounds("1手まで先手勝ち", '1');
  queue.GameEnded(result);
  queue.GameEnded(result);  // stepping on at the end adds nothing more
  EXPECT_EQ(queue.Text(), "volquen.wav;" + kMove1 + result);
  PlayToTheEnd();
  EXPECT_EQ(player.played.back(), "Swin.wav");
  // From silence the result starts at once.
  queue.GameEnded(result);
  EXPECT_EQ(player.played.back(), "made.wav");
}

TEST_F(QueueFixture, ATakenBackMoveClicksOnlyWhenNothingIsRead) {
  queue.MoveMade(false, kMove1);
  queue.MoveTakenBack(true);
  EXPECT_EQ(queue.Text(), kMove1);
  PlayToTheEnd();
  queue.MoveTakenBack(false);
  EXPECT_TRUE(queue.Idle());
  queue.MoveTakenBack(true);
  EXPECT_EQ(player.played.back(), "volquen.wav");
}

TEST_F(QueueFixture, TheAuditionReadsItsLastEntryWithoutASemicolon) {
  queue.PlaySequence("sente.wav;76.wav;fu.wav");
  PlayToTheEnd();
  EXPECT_EQ(player.played, (Names{"sente.wav", "76.wav", "fu.wav"}));
  EXPECT_TRUE(queue.Idle());
}

TEST_F(QueueFixture, AMissingFileEndsTheSequence) {
  queue.PlaySequence("sente.wav;nothing.wav;fu.wav;");
  player.playing = false;
  queue.PlayEnded();
  EXPECT_EQ(player.played, Names{"sente.wav"});
  EXPECT_EQ(queue.Text(), "");
  // The next move starts a new one.
  queue.MoveMade(true, kMove2);
  EXPECT_EQ(player.played.back(), "volquen.wav");
}

TEST_F(QueueFixture, FourCharactersCountAsNothingQueued) {
  queue.PlaySequence("a.wa");
  EXPECT_TRUE(player.played.empty());
  queue.PlaySequence("sente.wav;a;b");
  player.playing = false;
  queue.PlayEnded();  // "a;b" is left: too short to name a file
  EXPECT_EQ(queue.Text(), "");
  EXPECT_EQ(player.played, Names{"sente.wav"});
}

TEST_F(QueueFixture, WithoutSoundNothingIsPlayedAndNothingPilesUp) {
  player.device = false;
  for (int i = 0; i < 5; ++i) queue.MoveMade(true, kMove1);
  EXPECT_TRUE(player.played.empty());
  EXPECT_EQ(queue.Text(), "volquen.wav;" + kMove1);
  player.device = true;
  queue.SetUsable(false);  // the click file could not be opened at start
  queue.Clear();
  queue.MoveMade(true, kMove1);
  EXPECT_TRUE(player.played.empty());
  EXPECT_TRUE(queue.Idle());
}

TEST_F(QueueFixture, ClearingLetsThePlayEndAndStoppingCutsIt) {
  queue.MoveMade(true, kMove1);
  queue.Clear();
  player.playing = false;
  queue.PlayEnded();
  EXPECT_EQ(player.played, Names{"volquen.wav"});
  EXPECT_TRUE(queue.Idle());
  queue.MoveMade(true, kMove1);
  queue.Stop();
  EXPECT_FALSE(player.playing);
  EXPECT_TRUE(queue.Idle());
  // Right after a stop the next step is heard at once.
  queue.MoveMade(true, kMove2);
  EXPECT_EQ(player.played.back(), "volquen.wav");
  EXPECT_TRUE(player.playing);
}

}  // namespace
}  // namespace sorvi
