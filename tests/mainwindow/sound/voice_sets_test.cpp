// The voice sets the build speaks into the program folder: every file a reading can
// name, in the format the player is given, with something to hear in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "mainwindow/sound/sound_sequences.h"

namespace sorvi {
namespace {

struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// The fmt and data chunks of a RIFF WAVE file; nullopt when it is not one.
std::optional<Wave> ReadWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  Wave wave;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = Le(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wave.format = static_cast<int>(Le(bytes, body, 2));
      wave.channels = static_cast<int>(Le(bytes, body + 2, 2));
      wave.rate = static_cast<int>(Le(bytes, body + 4, 4));
      wave.bits = static_cast<int>(Le(bytes, body + 14, 2));
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        wave.samples.push_back(static_cast<std::int16_t>(Le(bytes, body + i, 2)));
      }
    }
    at = body + size + (size & 1);
  }
  return wave;
}

// A tenth of full scale: a word or click that quiet has lost its sound.
constexpr int kAudiblePeak = 3277;
constexpr int kRate = 22050;

void ExpectPlayable(const std::string& path, double longestSeconds) {
  const std::optional<Wave> wave = ReadWave(path);
  ASSERT_TRUE(wave) << path << " is missing or not a WAV file";
  EXPECT_EQ(wave->format, 1) << path;  // PCM
  EXPECT_EQ(wave->channels, 1) << path;
  EXPECT_EQ(wave->rate, kRate) << path;
  EXPECT_EQ(wave->bits, 16) << path;
  ASSERT_FALSE(wave->samples.empty()) << path;
  int peak = 0;
  for (std::int16_t s : wave->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, kAudiblePeak) << path;
  const double seconds = static_cast<double>(wave->samples.size()) / kRate;
  EXPECT_GT(seconds, 0.03) << path;
  EXPECT_LT(seconds, longestSeconds) << path;  // silence left around a word
}

TEST(VoiceSets, HoldEveryWordAsAudibleMonoWav) {
  const std::string program = SORVI_PROGRAM_DIR;
  for (const char* set : {"WAV1", "WAV2", "WAV3"}) {
    for (const std::string& base : SoundVocabulary()) {
      const bool click = base == kClickSound;
      ExpectPlayable(program + "/" + set + "/" + base + ".wav", click ? 0.2 : 2.0);
    }
  }
  ExpectPlayable(program + "/VOLQUEN.WAV", 0.2);
}

// The sets differ audibly: the same word lasts differently long in each.
TEST(VoiceSets, AreDifferentVoices) {
  const std::string program = SORVI_PROGRAM_DIR;
  std::set<std::size_t> lengths;
  for (const char* set : {"WAV1", "WAV2", "WAV3"}) {
    const std::optional<Wave> wave = ReadWave(program + "/" + set + "/HidariA.wav");
    ASSERT_TRUE(wave);
    lengths.insert(wave->samples.size());
  }
  EXPECT_EQ(lengths.size(), 3u);
}

}  // namespace
}  // namespace sorvi
