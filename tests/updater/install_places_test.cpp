#include "updater/install_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace sorvi::update {
namespace {

namespace fs = std::filesystem;

TEST(InstallPlacesTest, ExecPathIsTheFirstWordOfTheMainGroupsExecKey) {
  const std::pair<std::string, std::string> cases[] = {
      {"[Desktop Entry]\nName=x\nExec=/usr/lib/sorvi/SORVIWIN %f\n", "/usr/lib/sorvi/SORVIWIN"},
      {"[Desktop Entry]\r\nExec = \"/opt/my sorvi/SORVIWIN\" %f\r\n", "/opt/my sorvi/SORVIWIN"},
      {"[Desktop Entry]\nTryExec=/a\nExec=/b\n", "/b"},
      {"[Desktop Action New]\nExec=/other\n[Desktop Entry]\nName=x\n", ""},
      {"[Desktop Entry]\nExec=\"/unterminated\n", ""},
      {"Exec=/before/any/group\n", ""}};
  for (const auto& [entry, expected] : cases)
    EXPECT_EQ(ExecPathOfDesktopEntry(entry), expected) << entry;
}

TEST(InstallPlacesTest, FindsTheProgramThroughEntriesThenFolders) {
  testing::TempFolder temp;
  const std::string program = temp.Write("real/SORVIWIN", "program");
  fs::create_directories(temp.File("bin"));
  fs::create_symlink(program, temp.File("bin/SORVIWIN"));
  temp.Write("bin/launcher", "#!/bin/sh\n");
  const std::string userEntry = temp.File("user/sorviwin.desktop");
  const std::string systemEntry = temp.Write(
      "system/sorviwin.desktop", "[Desktop Entry]\nExec=" + temp.File("bin/SORVIWIN") + "\n");
  temp.Write("folder/SORVIWIN", "other");

  InstallPlaces places{{userEntry, systemEntry}, {temp.File("folder")}};
  // The user's entry is missing; the system's leads through the link to the program.
  EXPECT_EQ(FindInstalledProgram(places), fs::canonical(program));
  // A launcher script is not the program: the known folders come next.
  temp.Write("system/sorviwin.desktop",
             "[Desktop Entry]\nExec=" + temp.File("bin/launcher") + "\n");
  EXPECT_EQ(FindInstalledProgram(places), fs::canonical(temp.File("folder/SORVIWIN")));
  places.folders = {temp.File("nowhere")};
  EXPECT_FALSE(FindInstalledProgram(places));
  EXPECT_EQ(ProgramInFolder(temp.File("real")), fs::canonical(program));
  EXPECT_FALSE(ProgramInFolder(temp.File("bin/launcher")));
}

}  // namespace
}  // namespace sorvi::update
