// Sending the source folders to every destination marked for transfer: each file of the
// folder and, recursively, of its subfolders goes to the destination's remote folder
// joined with the subfolder names. Status texts follow the window's status bar panels;
// what failed is collected per destination and per file for the report at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "upload/ftp_destinations.h"
#include "upload/ftp_session.h"

namespace sorvi {

// Receives status texts (Shift-JIS) as the transfer goes; may be called from a worker
// thread. Panel 0 names the destination, panel 1 the file being sent.
class UploadProgress {
 public:
  virtual ~UploadProgress() = default;
  virtual void Status(int panel, const std::string& text) = 0;
  virtual bool Cancelled() const { return false; }
};

// Text files (by extension, in any case) travel in ASCII mode, all others in binary.
TransferType TransferTypeOf(std::string_view fileName);

// A name the server gets as one path element: no CR or LF (they would end the FTP
// command) and no "/" (it would leave the folder).
bool IsSafeRemoteName(std::string_view name);

enum class FileProblem {
  kPutFailed,     // the server or the connection refused it (see error)
  kUnsafeName,    // CR, LF or "/" in the name
  kSymbolicLink,  // links are not followed
  kUnreadableFolder,
};

struct FileFailure {
  std::string path;  // relative to the source folder, "/" separated, file-system bytes
  FileProblem problem = FileProblem::kPutFailed;
  FtpError error = FtpError::kNone;
};

struct DestinationReport {
  int number = 0;
  std::string name;
  FtpError connectError = FtpError::kNone;  // login failed, or the connection was lost
  std::vector<std::string> refusedFolders;  // remote folders the server would not enter
  std::vector<FileFailure> failures;
  int sent = 0;
  bool Failed() const {
    return connectError != FtpError::kNone || !refusedFolders.empty() || !failures.empty();
  }
};

// Sends to every destination with `trans` set, in number order. Stops early only when
// the progress reports cancellation.
std::vector<DestinationReport> RunTransfer(const MultiFtpSettings& settings, FtpSession& session,
                                           UploadProgress& progress);

// One destination: connect, send its source folder, disconnect.
DestinationReport UploadDestination(int number, const FtpDestination& destination,
                                    const std::string& commonSourceDir, FtpSession& session,
                                    UploadProgress& progress);

// The message listing what could not be sent (Shift-JIS); empty when everything went.
std::string UploadProblemsText(const std::vector<DestinationReport>& reports);

}  // namespace sorvi
