// What the upload asks of an FTP client: log in, change the remote folder, put files,
// log out. The program's client is libcurl (curl_ftp_session.h); tests use fakes.
#pragma once

#include <string>

namespace sorvi {

// Why a call failed, in the words the upload report uses.
enum class FtpError {
  kNone,
  kAddress,        // the address is not a host name or address with an optional port
  kConnect,        // no connection (refused, unknown host, network down)
  kLoginRefused,   // user name or password not accepted
  kTimedOut,       // no answer within the time-outs
  kTls,            // the encrypted session could not be set up or verified
  kRemoteRefused,  // the server refused the command (folder missing, no permission)
  kLocalFile,      // the local file could not be read
  kCancelled,      // the user closed the window
  kOther,
};

// How a file travels: text files are converted to the server's line ends.
enum class TransferType { kAscii, kBinary };

struct FtpLogin {
  std::string address;  // host or host:port
  std::string user;
  std::string password;  // never logged or shown
  bool explicitTls = false;
};

class FtpSession {
 public:
  virtual ~FtpSession() = default;
  // Connects and logs in.
  virtual FtpError Connect(const FtpLogin& login) = 0;
  // Makes `folder` the current remote folder (empty: the login folder). Paths are the
  // server's bytes, "/" separated.
  virtual FtpError ChangeDir(const std::string& folder) = 0;
  // Sends the local file as `remoteName` in the current remote folder, replacing a file
  // of that name.
  virtual FtpError Put(const std::string& localPath, const std::string& remoteName,
                       TransferType type) = 0;
  virtual void Disconnect() = 0;
};

}  // namespace sorvi
