#include "matesolver/tume_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sorvi {
namespace {

TEST(TumeLibrary, LoadsOnlyByAbsolutePath) {
  const auto library = TumeLibrary::Open(TUME01_LIBRARY);
  ASSERT_TRUE(library);
  EXPECT_NE(library->TumiH(), nullptr);
  EXPECT_NE(library->TumiStop(), nullptr);

  // A bare name or a relative path would let the library search path or the working
  // folder decide which file runs.
  const std::filesystem::path path(TUME01_LIBRARY);
  EXPECT_FALSE(TumeLibrary::Open(path.filename().string()));
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(path.parent_path());
  EXPECT_FALSE(TumeLibrary::Open("./" + path.filename().string()));
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(TumeLibrary::Open(""));
}

TEST(TumeLibrary, MissingFileOrEntryIsNoLibrary) {
  EXPECT_FALSE(TumeLibrary::Open("/nonexistent/libtume01.so"));
  EXPECT_FALSE(TumeLibrary::Open(TUME01_NO_ENTRY));
}

TEST(TumeLibrary, PathInTheProgramFolder) {
  EXPECT_EQ(TumeLibraryPath("/opt/sorvi/bin"), "/opt/sorvi/bin/libtume01.so");
  EXPECT_EQ(TumeLibraryPath("/opt/sorvi/bin/"), "/opt/sorvi/bin/libtume01.so");
}

}  // namespace
}  // namespace sorvi
