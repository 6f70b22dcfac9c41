#include "mainwindow/sound/sound_queue.h"

#include "mainwindow/sound/sound_sequences.h"
#include "mainwindow/startup_rules.h"

namespace sorvi {

namespace {

// Fewer characters than the shortest entry ("11.wav") cannot name a file.
constexpr std::size_t kShortestQueue = 5;

std::string ClickEntry() { return std::string(kClickSound) + ".wav;"; }

}  // namespace

void SoundQueue::Clear() {
  queue_.clear();
  headPlaying_ = false;
}

void SoundQueue::Stop() {
  Clear();
  playing_ = false;
  player_.Stop();
}

void SoundQueue::MoveMade(bool click, const std::string& words) {
  queue_ = (click ? ClickEntry() : std::string()) + words;
  headPlaying_ = false;
  StartIfQuiet();
}

void SoundQueue::GameEnded(const std::string& words) {
  if (words.empty() || queue_.find(words) != std::string::npos) return;
  queue_ += words;
  StartIfQuiet();
}

void SoundQueue::MoveTakenBack(bool click) {
  if (!click || !Idle()) return;
  queue_ = ClickEntry();
  headPlaying_ = false;
  StartIfQuiet();
}

void SoundQueue::PlaySequence(const std::string& sequence) {
  queue_ = sequence;
  headPlaying_ = false;
  StartIfQuiet();
}

// A running play ends first; its end then starts what is queued now.
void SoundQueue::StartIfQuiet() {
  if (!playing_ && !queue_.empty()) PlayNext();
}

void SoundQueue::PlayNext() {
  if (queue_.size() < kShortestQueue || !player_.DeviceUsable()) {
    if (playing_) player_.Stop();
    playing_ = false;
    headPlaying_ = false;
    return;
  }
  if (queue_.front() == ';') queue_.erase(0, 1);
  const std::string head = queue_.substr(0, queue_.find(';'));
  const std::optional<std::string> file =
      usable_ && !head.empty() ? FindIgnoringCase(folder_, head) : std::nullopt;
  if (!file) {
    // A missing file ends the sequence; the next move starts a new one.
    Clear();
    return;
  }
  player_.Play(*file);
  playing_ = true;
  headPlaying_ = true;
}

void SoundQueue::PlayEnded() {
  playing_ = false;
  if (headPlaying_) {
    headPlaying_ = false;
    if (queue_.find(';') == std::string::npos || queue_.size() < kShortestQueue) {
      queue_.clear();
      return;
    }
    queue_.erase(0, queue_.find(';') + 1);
  }
  // Otherwise the queue was replaced during the play: its head has not been heard yet.
  if (queue_.size() < kShortestQueue) {
    queue_.clear();
    return;
  }
  PlayNext();
}

}  // namespace sorvi
