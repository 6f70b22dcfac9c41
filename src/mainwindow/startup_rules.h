// The start-up rules that need no window: where the program lives, which piece set and
// voice folder to use, the mate-search depth, window placement and the replay interval.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/settings.h"

namespace sorvi {

// The program folder with a trailing '/': `sorviHome` when set and not empty, else the
// folder of the executable. A file-system (UTF-8) path.
std::string ProgramFolder(std::string_view executablePath, const char* sorviHome);

// `relative` ("WAV1/volquen.wav") inside `folder`, each part matched without regard to
// case, as files copied from other systems come in any case; nullopt when missing.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view relative);

// The piece bitmap to load: an empty `Koma` picks by screen height, and the names of
// older versions map to the current sets.
std::string ResolveKoma(std::string_view koma, int screenHeight);

struct VoiceChoice {
  int voiceType = 0;        // 1..3, or 0 when no voice set is usable
  std::string soundFolder;  // "WAV<n>/" in the program folder, or the program folder
  bool readingOff = false;  // move reading must be switched off
};
// `voiceType` 0 looks for WAV1..WAV3 holding volquen.wav; the set is usable when its
// folder holds 11.wav.
VoiceChoice ChooseVoiceFolder(int voiceType, const std::string& programFolder);

// The mate depths offered, in list order; 0 is "no limit".
inline constexpr int kTumeTesuChoices[] = {9, 11, 13, 15, 17, 19, 21, 25, 31, 41, 61, 0};
// Depths not offered become 11.
int NormalizeTumeTesu(int tumeTesu);

// A window coordinate beyond extent − 40 (off the screen) becomes extent − 250.
int ClampToScreen(int value, int extent);
// Left/Top and ComLeft/ComTop against the screen size.
void ClampWindowPositions(FormSettings& form, int screenWidth, int screenHeight);

inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 12;
// Milliseconds between automatic replay steps at speed step 1..12 (clamped into range).
int ReplayIntervalMs(int speed);
// "(0.9秒)" or "(5秒)": the interval as the speed slider's label shows it (Shift-JIS).
std::string ReplayIntervalLabel(int speed);

// The mate-depth list of the environment dialog: the index into kTumeTesuChoices.
int TumeTesuIndex(int tumeTesu);
int TumeTesuOfIndex(int index);

}  // namespace sorvi
