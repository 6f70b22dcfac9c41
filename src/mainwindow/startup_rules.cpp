/*
 * Turns settings and the file system into start-up choices that need no window: the program
 * folder, file lookup without regard to case, the piece bitmap, the voice folder, the mate-depth
 * list, window clamping and the replay interval. Folders come back ending in '/' through
 * WithTrailingSlash, so callers append names directly, and every voice probe goes through
 * FindIgnoringCase.
 */
#include "mainwindow/startup_rules.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace sorvi {

namespace {

namespace fs = std::filesystem;

// The four-iterator std::equal also requires equal lengths; only ASCII A–Z is folded, so the bytes
// of multibyte names must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string ProgramFolder(std::string_view executablePath, const char* sorviHome) {
  // A sorviHome that is set but empty counts as unset.
  if (sorviHome != nullptr && *sorviHome != '\0') return WithTrailingSlash(sorviHome);
  fs::path folder = fs::path(executablePath).parent_path();
  // A bare executable name such as "sorvi" has an empty parent; "." makes the result "./" rather
  // than "/".
  if (folder.empty()) folder = ".";
  return WithTrailingSlash(folder.string());
}

std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view relative) {
  fs::path current(folder);
  std::error_code ec;
  // Each part is first tried as written; only when that fails is the folder listed, and a listing
  // error ends the scan with no match, giving nullopt.
  for (const fs::path& part : fs::path(relative)) {
    const fs::path exact = current / part;
    if (fs::exists(exact, ec)) {
      current = exact;
      continue;
    }
    std::optional<fs::path> found;
    for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
      if (EqualsIgnoringCase(it->path().filename().string(), part.string())) {
        found = it->path();
        break;
      }
    }
    if (!found) return std::nullopt;
    current = *found;
  }
  return current.string();
}

std::string ResolveKoma(std::string_view koma, int screenHeight) {
  if (koma.empty()) return screenHeight < 600 ? "KOMA1S.BMP" : "KOMA1L.BMP";
  if (EqualsIgnoringCase(koma, "KOMA1.BMP")) return "KOMA1L.BMP";
  if (EqualsIgnoringCase(koma, "KOMA2.BMP")) return "KOMA1S.BMP";
  return std::string(koma);
}

VoiceChoice ChooseVoiceFolder(int voiceType, const std::string& programFolder) {
  const auto voiceFolder = [](int n) { return "WAV" + std::to_string(n); };
  // The first of WAV1..WAV3 holding the click file wins; none found leaves 0, which the check
  // below rejects.
  if (voiceType == 0) {
    for (int n = 1; n <= 3; ++n) {
      if (FindIgnoringCase(programFolder, voiceFolder(n) + "/volquen.wav")) {
        voiceType = n;
        break;
      }
    }
  }
  // An unusable set falls back to voice type 0, sounds in the program folder and reading switched
  // off.
  if (voiceType < 1 || !FindIgnoringCase(programFolder, voiceFolder(voiceType) + "/11.wav")) {
    return {0, WithTrailingSlash(programFolder), true};
  }
  const auto folder = FindIgnoringCase(programFolder, voiceFolder(voiceType));
  return {voiceType, WithTrailingSlash(folder.value_or(programFolder)), false};
}

int NormalizeTumeTesu(int tumeTesu) {
  // For example 10 is not offered and becomes 11.
  return std::ranges::find(kTumeTesuChoices, tumeTesu) != std::end(kTumeTesuChoices) ? tumeTesu
                                                                                     : 11;
}

int TumeTesuIndex(int tumeTesu) {
  return int(std::ranges::find(kTumeTesuChoices, NormalizeTumeTesu(tumeTesu)) -
             std::begin(kTumeTesuChoices));
}

int TumeTesuOfIndex(int index) {
  constexpr int kCount = int(std::size(kTumeTesuChoices));
  // Indexes outside the list clamp to its ends: -1 gives 9, 99 gives 0 (no limit).
  return kTumeTesuChoices[std::clamp(index, 0, kCount - 1)];
}

// With extent 1024, 990 becomes 774, while 984 stays.
int ClampToScreen(int value, int extent) { return value > extent - 40 ? extent - 250 : value; }

void ClampWindowPositions(FormSettings& form, int screenWidth, int screenHeight) {
  form.left = ClampToScreen(form.left, screenWidth);
  form.top = ClampToScreen(form.top, screenHeight);
  form.comLeft = ClampToScreen(form.comLeft, screenWidth);
  form.comTop = ClampToScreen(form.comTop, screenHeight);
}

int ReplayIntervalMs(int speed) {
  const int s = std::clamp(speed, kMinSpeed, kMaxSpeed);
  // Speed 3 gives 900 ms, 7 gives 5000, 9 gives 15000, 10 gives 20000 and 12 gives 40000.
  if (s <= 6) return 300 * s;
  if (s <= 9) return (s - 6) * 10000 / 2;
  return (s - 8) * 10000;
}

std::string ReplayIntervalLabel(int speed) {
  const int ms = ReplayIntervalMs(speed);
  // Only tenths are shown: 900 ms gives "(0.9秒)", 5000 gives "(5秒)".
  const int tenths = (ms / 100) % 10;
  std::string label = "(" + std::to_string(ms / 1000);
  if (tenths != 0) label += "." + std::to_string(tenths);
  return label + "秒)";
}

}  // namespace sorvi
