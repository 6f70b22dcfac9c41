/*
 * Loads the mate library with dlopen by absolute path and resolves its entry points; the handle
 * stays open for as long as the TumeLibrary object lives.
 */
#include "matesolver/tume_library.h"

#include <dlfcn.h>

namespace sorvi {

std::unique_ptr<TumeLibrary> TumeLibrary::Open(const std::string& absolutePath) {
  // dlopen searches the library path for a name without a slash; an absolute path never.
  if (absolutePath.empty() || absolutePath.front() != '/') return nullptr;
  // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails here
  // rather than during a search.
  void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  auto tumiH = reinterpret_cast<TumiHFunction>(dlsym(handle, "tumi_h"));
  if (tumiH == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  // tumi_stop may be null; the getter returns it as it is.
  auto tumiStop = reinterpret_cast<TumiStopFunction>(dlsym(handle, "tumi_stop"));
  return std::unique_ptr<TumeLibrary>(new TumeLibrary(handle, tumiH, tumiStop));
}

TumeLibrary::~TumeLibrary() { dlclose(handle_); }

std::string TumeLibraryPath(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  std::string path = programFolder;
  if (path.back() != '/') path += '/';
  return path + kTumeLibraryName;
}

}  // namespace sorvi
