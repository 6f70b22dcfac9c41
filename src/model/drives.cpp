/*
 * Finds the mount point of the first removable medium. It reads the mount table line by line,
 * unescapes each device and mount point, and asks sysfs whether the device's disk is removable.
 * The table parsing takes the removability test as a function, so it works on any text in
 * /proc/mounts form.
 */
#include "model/drives.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sorvi {
namespace {

// /proc/mounts writes space, tab, newline and backslash as \ooo.
std::string Unescape(std::string_view field) {
  const auto isOctal = [&](std::size_t i) { return field[i] >= '0' && field[i] <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && isOctal(i + 1) && isOctal(i + 2) &&
        isOctal(i + 3)) {
      // Three octal digits form one byte, so "\040" gives 0*64 + 4*8 + 0 = 32, a space.
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      // Skips the three digits just consumed. A backslash without three octal digits after it is
      // copied as it is.
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A block device is removable when its disk says so; a partition asks its parent disk.
bool IsRemovableDevice(std::string_view device) {
  if (!device.starts_with("/dev/")) return false;
  std::error_code error;
  const auto name = std::filesystem::path(device).filename();
  // canonical follows the /sys/class/block link to the device's directory. For a partition, the
  // parent directory is the whole disk, so both are tried.
  const auto node = std::filesystem::canonical("/sys/class/block" / name, error);
  if (error) return false;
  for (const auto& dir : {node, node.parent_path()}) {
    // A missing or unreadable removable file does not start with '1', so it counts as not
    // removable.
    if (ReadFile(dir / "removable").starts_with('1')) return true;
  }
  return false;
}

}  // namespace

std::string FirstRemovableMount(std::string_view mountTable,
                                const std::function<bool(std::string_view device)>& isRemovable) {
  std::istringstream lines{std::string(mountTable)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    // Lines with fewer than two fields are skipped.
    if (!(fields >> device >> mountPoint)) continue;
    const std::string path = Unescape(mountPoint);
    const bool underMedia = path.starts_with("/media/") || path.starts_with("/run/media/");
    // Mounts under the media directories count without calling isRemovable at all.
    if (underMedia || isRemovable(Unescape(device))) {
      // "/media/usb" is returned as "/media/usb/".
      return path.ends_with('/') ? path : path + '/';
    }
  }
  return {};
}

std::string FirstRemovableDrive() {
  return FirstRemovableMount(ReadFile("/proc/mounts"), IsRemovableDevice);
}

std::string WindowsDrive() { return "C:"; }

}  // namespace sorvi
