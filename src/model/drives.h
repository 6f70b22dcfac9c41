// Where removable media and the system drive are, for the commands that propose them
// as targets (backups, exports).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sorvi {

// Mount point of the first mounted removable medium, with a trailing '/' (the "A:\"
// of other systems); empty when there is none. A file-system path (UTF-8), not Shift-JIS.
std::string FirstRemovableDrive();

// The first removable entry of a mount table in /proc/mounts form. A mount counts when
// isRemovable says so of its device, or when it lies under /media/ or /run/media/.
// Separated from the file system for tests.
std::string FirstRemovableMount(std::string_view mountTable,
                                const std::function<bool(std::string_view device)>& isRemovable);

// The system drive. There are no drive letters here, so always "C:".
std::string WindowsDrive();

}  // namespace sorvi
