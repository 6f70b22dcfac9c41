// The queue of sound files played one after another: the piece click and the words of
// a spoken move. One player plays the head entry; its end starts the next. Replay and
// record entry say what happened (a move made, taken back, the game's end) and the
// queue decides what is heard, cutting what the last step made stale so that quick
// steps never leave a backlog of moves to be read.
#pragma once

#include <cstddef>
#include <string>

namespace sorvi {

// What plays the files: the window's media player, a fake in tests.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // False when no audio output was recognised: nothing could be heard.
  virtual bool DeviceUsable() const = 0;
  // Starts playing `path` (a file-system path) and returns at once; any play still
  // running is cut without being reported. The end of this play is reported to
  // SoundQueue::PlayEnded.
  virtual void Play(const std::string& path) = 0;
  // Ends the running play, if any, without reporting it.
  virtual void Stop() = 0;
};

class SoundQueue {
 public:
  explicit SoundQueue(SoundPlayer& player) : player_(player) {}

  // The folder of the voice set (trailing '/'); the click is looked for there too.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& Folder() const { return folder_; }
  // Whether the click file could be opened at start; without it nothing is played.
  void SetUsable(bool usable) { usable_ = usable; }
  SoundPlayer& Player() const { return player_; }

  // The queued file names, each followed by ";" (the last one may lack it); the entry
  // being played stays at the head until its play has ended.
  const std::string& Text() const { return queue_; }
  std::size_t QueuedChars() const { return queue_.size(); }
  // At most one character queued: nothing is being read.
  bool Idle() const { return queue_.size() <= 1; }
  // Drops what is queued; a play already running goes on to its end.
  void Clear();
  // Stops playing and drops the queue (the program ends).
  void Stop();

  // A move was made with effects: `click` plays the piece click, `words` (a sequence of
  // MoveSounds, empty when reading is off) follows it. What an earlier step queued and
  // has not begun is dropped; a play that is running finishes first.
  void MoveMade(bool click, const std::string& words);
  // The step forward at the last move: the result's words join the queue once.
  void GameEnded(const std::string& words);
  // A move taken back: the click, when nothing is being read.
  void MoveTakenBack(bool click);
  // Plays `sequence` from its start (the voice audition).
  void PlaySequence(const std::string& sequence);

  // Starts playing the head entry (PlayNext).
  void PlayNext();
  // The player's end-of-play notification (MediaPlayer1Notify).
  void PlayEnded();

 private:
  void StartIfQuiet();

  SoundPlayer& player_;
  std::string folder_;
  bool usable_ = false;
  std::string queue_;
  bool playing_ = false;      // a play is running
  bool headPlaying_ = false;  // ... and it is the queue's head entry
};

}  // namespace sorvi
