// The FTP client of the program: libcurl's easy interface on one control connection per
// destination, passive data connections, no proxy.
#pragma once

#include <functional>
#include <string>

#include "upload/ftp_session.h"

typedef void CURL;

namespace sorvi {

struct FtpTimeouts {
  long connectMs = 20000;     // TCP, TLS, the greeting and the login together
  long responseSeconds = 30;  // the answer to any later command
  long stallSeconds = 60;     // a data transfer that moves no byte for this long
};

class CurlFtpSession : public FtpSession {
 public:
  // `cancelled` is polled during every call (from the calling thread) and ends the call
  // within about a second. `caFile`: certificates to trust for FTPS in place of the
  // system's (tests use a self-signed one).
  CurlFtpSession(FtpTimeouts timeouts, std::function<bool()> cancelled, std::string caFile = {});
  ~CurlFtpSession() override;
  CurlFtpSession(const CurlFtpSession&) = delete;
  CurlFtpSession& operator=(const CurlFtpSession&) = delete;

  FtpError Connect(const FtpLogin& login) override;
  FtpError ChangeDir(const std::string& folder) override;
  FtpError Put(const std::string& localPath, const std::string& remoteName,
               TransferType type) override;
  void Disconnect() override;

 private:
  static int OnProgress(void* self, long long, long long, long long, long long);
  void SetCommonOptions(const FtpLogin& login);
  FtpError Perform();

  FtpTimeouts timeouts_;
  std::function<bool()> cancelled_;
  std::string caFile_;
  CURL* curl_ = nullptr;
  std::string base_;       // "ftp://host:port/"
  std::string folderUrl_;  // base_ and the current remote folder, ending in "/"
};

// True for "host", "host:port", "[v6]" and "[v6]:port": nothing else goes into the URL.
bool IsFtpAddress(const std::string& address);

// Percent-encodes a remote path for an ftp:// URL; a leading "/" (an absolute folder)
// becomes "%2F" so that the server is asked for exactly that folder.
std::string EncodeFtpPath(const std::string& path);

}  // namespace sorvi
