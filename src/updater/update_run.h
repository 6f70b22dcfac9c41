// Putting the files of an update into the installation, all or none: every new file is
// first written beside its target, a journal names what is about to change, and only
// then are the files renamed into place. A failure takes back what was replaced; a run
// cut off by a crash is taken back when the updater next starts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sorvi::update {

// The journal of a run in progress, in the installation folder.
inline constexpr char kJournalFileName[] = "UpDate.jn$";

enum class LineProblem {
  kMissingFile,  // the list names a file that is not beside the updater
  kRefusedPath,  // the line leads outside the installation folder
  kNotReplaced,  // writing or renaming failed; the whole update was taken back
};

// The window's side of a run: questions and per-line warnings.
class UpdateDialogue {
 public:
  virtual ~UpdateDialogue() = default;
  // Whether an existing installed file may be replaced.
  virtual bool ConfirmReplace(const std::string& line) = 0;
  virtual void Report(LineProblem problem, const std::string& line) = 0;
};

// Tests stop a run at a chosen change to the disk: kFail makes that change fail as an
// error would, kCrash stops the run there as if the process had died (thrown as
// UpdateCrash, leaving the disk as it is).
enum class FaultAction { kGo, kFail, kCrash };
using FaultHook = std::function<FaultAction()>;
struct UpdateCrash {};

struct UpdateResult {
  bool failed = false;     // some line was reported
  bool takenBack = false;  // nothing of this run was kept
  int replaced = 0;        // files put in place
};

// Runs the update of installFolder with the new files of updaterFolder named by lines.
UpdateResult RunUpdate(const std::filesystem::path& updaterFolder,
                       const std::filesystem::path& installFolder,
                       const std::vector<std::string>& lines, UpdateDialogue& dialogue,
                       const FaultHook& fault = {});

// Finishes or takes back a run that a crash cut off, by its journal. True when there was
// such a run and the installation is whole again (the old one, or the new one when the
// crash came after every file was in place).
bool RecoverInterruptedUpdate(const std::filesystem::path& installFolder,
                              const FaultHook& fault = {});

}  // namespace sorvi::update
