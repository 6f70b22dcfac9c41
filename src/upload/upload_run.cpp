#include "upload/upload_run.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "model/sjis.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 10> kTextExtensions = {
    ".CGI", ".CSS", ".HTM", ".HTML", ".JAVA", ".JS", ".PL", ".SHTM", ".SHTML", ".TXT"};

// Failures after which the connection is gone: the rest of the destination would only
// wait for the same time-out again.
bool ConnectionLost(FtpError e) {
  return e == FtpError::kConnect || e == FtpError::kTimedOut || e == FtpError::kTls ||
         e == FtpError::kLoginRefused || e == FtpError::kCancelled;
}

std::string JoinRemote(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string JoinRelative(const std::string& relative, const std::string& name) {
  return relative.empty() ? name : relative + "/" + name;
}

// What one destination's walk needs to hand around.
struct Walk {
  FtpSession& session;
  UploadProgress& progress;
  DestinationReport& report;
  bool stopped = false;  // connection lost or cancelled

  void Stop(FtpError e) {
    stopped = true;
    report.connectError = e;
  }
};

struct Entry {
  std::string name;  // file-system bytes
  fs::path path;
  bool link = false;
  bool folder = false;
};

// The folder's entries in name order, so every run sends in the same order.
std::optional<std::vector<Entry>> ListFolder(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<Entry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::nullopt;
    Entry e;
    e.name = it->path().filename().string();
    e.path = it->path();
    e.link = it->is_symlink(ec);
    e.folder = !e.link && it->is_directory(ec);
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

void UploadFolder(Walk& walk, const fs::path& local, const std::string& remote,
                  const std::string& relative);

void SendFile(Walk& walk, const Entry& e, const std::string& relative) {
  const std::string shown = Utf8ToSjisLossy(e.name);
  walk.progress.Status(1, "\"" + shown + "\" transmitting.");
  const FtpError error = walk.session.Put(e.path.string(), e.name, TransferTypeOf(e.name));
  if (error == FtpError::kNone) {
    ++walk.report.sent;
    walk.progress.Status(1, "");
    return;
  }
  walk.progress.Status(1, " FTP PUT Error! (" + shown + ")");
  walk.report.failures.push_back({JoinRelative(relative, e.name), FileProblem::kPutFailed, error});
  if (ConnectionLost(error)) walk.Stop(error);
}

void UploadEntries(Walk& walk, const std::vector<Entry>& entries, const std::string& remote,
                   const std::string& relative) {
  for (const Entry& e : entries) {
    if (walk.stopped) return;
    if (walk.progress.Cancelled()) return walk.Stop(FtpError::kCancelled);
    const std::string path = JoinRelative(relative, e.name);
    if (e.link) {
      walk.report.failures.push_back({path, FileProblem::kSymbolicLink, FtpError::kNone});
    } else if (!IsSafeRemoteName(e.name)) {
      walk.report.failures.push_back({path, FileProblem::kUnsafeName, FtpError::kNone});
    } else if (e.folder) {
      UploadFolder(walk, e.path, JoinRemote(remote, e.name), path);
      if (walk.stopped) return;
      // Back in this folder for the entries after the subfolder.
      const FtpError back = walk.session.ChangeDir(remote);
      if (back != FtpError::kNone) {
        walk.report.refusedFolders.push_back(remote);
        if (ConnectionLost(back)) walk.Stop(back);
        return;
      }
    } else {
      SendFile(walk, e, relative);
    }
  }
}

void UploadFolder(Walk& walk, const fs::path& local, const std::string& remote,
                  const std::string& relative) {
  const FtpError changed = remote.find_first_of("\r\n") != std::string::npos
                               ? FtpError::kRemoteRefused
                               : walk.session.ChangeDir(remote);
  if (changed != FtpError::kNone) {
    walk.report.refusedFolders.push_back(remote);
    if (ConnectionLost(changed)) walk.Stop(changed);
    return;
  }
  const std::optional<std::vector<Entry>> entries = ListFolder(local);
  if (!entries) {
    walk.report.failures.push_back({relative.empty() ? local.string() : relative,
                                    FileProblem::kUnreadableFolder, FtpError::kLocalFile});
    return;
  }
  UploadEntries(walk, *entries, remote, relative);
}

std::string ErrorText(FtpError e) {
  switch (e) {
    case FtpError::kNone:
      return "";
    case FtpError::kAddress:
      return "アドレスが正しくありません";
    case FtpError::kConnect:
      return "接続できません";
    case FtpError::kLoginRefused:
      return "ユーザーIDかパスワードが違います";
    case FtpError::kTimedOut:
      return "応答がありません（時間切れ）";
    case FtpError::kTls:
      return "暗号化接続（FTPS）ができません";
    case FtpError::kRemoteRefused:
      return "サーバーが拒否しました";
    case FtpError::kLocalFile:
      return "ファイルを読めません";
    case FtpError::kCancelled:
      return "中止しました";
    case FtpError::kOther:
      return "転送エラー";
  }
  return "";
}

std::string FailureLine(const FileFailure& f) {
  const std::string name = Utf8ToSjisLossy(f.path);
  switch (f.problem) {
    case FileProblem::kPutFailed:
      return " FTP PUT Error! (" + name + ")  " + ErrorText(f.error);
    case FileProblem::kUnsafeName:
      return "\"" + name + "\" 名前にCR・LF・/があるため送りません";
    case FileProblem::kSymbolicLink:
      return "\"" + name + "\" シンボリックリンクは送りません";
    case FileProblem::kUnreadableFolder:
      return "\"" + name + "\" フォルダを読めません";
  }
  return name;
}

// Enough lines to see what happened without a message box taller than the screen.
constexpr std::size_t kMaxLinesPerDestination = 12;

}  // namespace

TransferType TransferTypeOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return TransferType::kBinary;
  std::string ext(fileName.substr(dot));
  for (char& c : ext) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return std::find(kTextExtensions.begin(), kTextExtensions.end(), ext) != kTextExtensions.end()
             ? TransferType::kAscii
             : TransferType::kBinary;
}

bool IsSafeRemoteName(std::string_view name) {
  return !name.empty() &&
         name.find_first_of(std::string_view("\r\n/\0", 4)) == std::string_view::npos;
}

DestinationReport UploadDestination(int number, const FtpDestination& d,
                                    const std::string& commonSourceDir, FtpSession& session,
                                    UploadProgress& progress) {
  DestinationReport report;
  report.number = number;
  report.name = d.name;
  progress.Status(0, d.name + " connecting...");
  const FtpError connected = session.Connect({d.addr, SjisToUtf8(d.user), d.password, d.ftps});
  if (connected != FtpError::kNone) {
    progress.Status(0, d.name + " connect error.");
    report.connectError = connected;
    session.Disconnect();
    return report;
  }
  progress.Status(0, d.name + " connected.");
  const std::string& source = d.fdr2 && !d.dir2.empty() ? d.dir2 : commonSourceDir;
  Walk walk{session, progress, report};
  UploadFolder(walk, fs::path(SjisToUtf8(source)), SjisToUtf8(d.dir), "");
  session.Disconnect();
  progress.Status(0, "");
  return report;
}

std::vector<DestinationReport> RunTransfer(const MultiFtpSettings& settings, FtpSession& session,
                                           UploadProgress& progress) {
  std::vector<DestinationReport> reports;
  for (int n = 1; n <= kFtpDestinationCount; ++n) {
    const FtpDestination& d = settings.destinations[static_cast<std::size_t>(n - 1)];
    if (!d.trans) continue;
    if (progress.Cancelled()) break;
    reports.push_back(UploadDestination(n, d, settings.sourceDir, session, progress));
    if (reports.back().connectError == FtpError::kCancelled) break;
  }
  return reports;
}

std::string UploadProblemsText(const std::vector<DestinationReport>& reports) {
  std::string text;
  for (const DestinationReport& r : reports) {
    if (!r.Failed()) continue;
    std::vector<std::string> lines;
    if (r.connectError != FtpError::kNone) {
      lines.push_back(r.name + " connect error.  " + ErrorText(r.connectError));
    }
    for (const std::string& folder : r.refusedFolders) {
      lines.push_back("Server ChangeDir Error!  Dir=" + Utf8ToSjisLossy(folder));
    }
    for (const FileFailure& f : r.failures) lines.push_back(FailureLine(f));
    text += "\r【" + r.name + "】\r";
    for (std::size_t i = 0; i < lines.size() && i < kMaxLinesPerDestination; ++i) {
      text += lines[i] + "\r";
    }
    if (lines.size() > kMaxLinesPerDestination) {
      text += "ほか " + std::to_string(lines.size() - kMaxLinesPerDestination) + " 件\r";
    }
  }
  if (text.empty()) return text;
  return "\r転送できなかったものがあります。\r" + text;
}

}  // namespace sorvi
