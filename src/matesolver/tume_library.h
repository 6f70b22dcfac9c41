// The outside mate-search library, loaded at run time by absolute path only, so no
// library search path can put another file in its place.
#pragma once

#include <memory>
#include <string>

namespace sorvi {

// The library's file name in the program folder.
inline constexpr const char* kTumeLibraryName = "libtume01.so";

// board (100 bytes), target, depth in plies, origin, destination and promotion arrays;
// non-zero when a mate within depth was found.
using TumiHFunction = int (*)(const signed char*, int, int, int*, int*, int*);
// Optional: non-zero asks a running tumi_h to give up soon, 0 lowers the request.
using TumiStopFunction = void (*)(int);

class TumeLibrary {
 public:
  // Loads the file and looks up tumi_h (and tumi_stop when present). Nothing when the
  // path is not absolute, the file does not load or tumi_h is missing.
  static std::unique_ptr<TumeLibrary> Open(const std::string& absolutePath);
  ~TumeLibrary();
  TumeLibrary(const TumeLibrary&) = delete;
  TumeLibrary& operator=(const TumeLibrary&) = delete;

  TumiHFunction TumiH() const { return tumiH_; }
  TumiStopFunction TumiStop() const { return tumiStop_; }

 private:
  TumeLibrary(void* handle, TumiHFunction tumiH, TumiStopFunction tumiStop)
      : handle_(handle), tumiH_(tumiH), tumiStop_(tumiStop) {}
  void* handle_;
  TumiHFunction tumiH_;
  TumiStopFunction tumiStop_;
};

// <programFolder>/libtume01.so; empty when the folder is unknown.
std::string TumeLibraryPath(const std::string& programFolder);

}  // namespace sorvi
