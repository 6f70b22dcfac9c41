// The list of an update: UpDate.LST beside the updater, one file per line, each the
// path of an installed file relative to the installation folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi::update {

inline constexpr char kListFileName[] = "UpDate.LST";

// The lines of the list as UTF-8 (the file is Shift-JIS; CR LF or LF line ends). A
// line that is not valid Shift-JIS is kept as its bytes, so it is reported and refused
// rather than silently dropped. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadUpdateList(const std::filesystem::path& listFile);

// A line as a path inside the installation folder: relative, '\' or '/' between
// folders, no ".." and no empty or "." parts (which would only hide where it goes).
// Nothing for any other line.
std::optional<std::filesystem::path> RelativeInstallPath(std::string_view line);

// True when path, with every link in it resolved, lies inside folder (also resolved).
// A path that does not exist yet is judged by its existing part.
bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace sorvi::update
