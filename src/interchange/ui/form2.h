// マルチＦＴＰクライアント: the ten upload destinations of MULTIFTP.INI and the transfer of
// the web output to every destination marked for it. Created once with the main window
// and reused; the transfer runs on a worker thread so the window stays responsive, and
// closing the window cancels it.
#pragma once

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "upload/ftp_destinations.h"
#include "upload/ftp_session.h"
#include "upload/password_store.h"
#include "upload/upload_run.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sorvi {

class UserMessages;

class TForm2 : public QDialog {
 public:
  // Makes the client of one transfer; called on the worker thread. `cancelled` is to be
  // polled by the session.
  using SessionFactory =
      std::function<std::unique_ptr<FtpSession>(std::function<bool()> cancelled)>;

  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // The folder of MULTIFTP.INI (UTF-8, with or without a trailing '/').
  void SetProgramFolder(const std::string& folder);
  // Replacements for tests; null restores the defaults (credential store, libcurl client,
  // message boxes).
  void SetPasswordStore(PasswordStore* store);
  void SetSessionFactory(SessionFactory factory);
  void SetMessages(UserMessages* messages);

  // Reads MULTIFTP.INI, fills the window, picks the compact layout when `automatic`
  // (live broadcast) and the full one otherwise, and centres it on the main window.
  void PrepareUpload(bool automatic);
  // Runs the transfer half a second later without blocking, as the send button does.
  void StartUpload();

  bool Transferring() const { return worker_.joinable(); }
  bool Compact() const { return compact_; }
  // What the last transfer could not send (empty before the first).
  const std::vector<DestinationReport>& LastReports() const { return reports_; }

  static constexpr int kExpandedHeight = 440;
  static constexpr int kCompactHeight = kExpandedHeight - 205;

 protected:
  void done(int result) override;

 private:
  void BuildControls();
  void SetCompact(bool compact);
  void ShowDestination(int n);
  void RegistBtnClick();
  void BrowseFolder(QLineEdit* field);
  void StartBtnClick();
  void TransferFinished();
  void CancelTransfer();
  void SaveAll();
  std::string IniPath() const;
  UserMessages& Messages();
  void WarnPasswordsNotKept(const std::u8string& lead);

  std::string programFolder_;
  PasswordStore* store_ = nullptr;
  std::unique_ptr<PasswordStore> ownStore_;
  std::unique_ptr<PasswordVault> vault_;
  SessionFactory sessionFactory_;
  UserMessages* messages_ = nullptr;
  std::unique_ptr<UserMessages> ownMessages_;

  MultiFtpSettings settings_;
  int shown_ = 1;
  bool compact_ = false;
  bool loaded_ = false;
  bool warnedNoStore_ = false;
  bool startAgain_ = false;

  QTimer startTimer_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::vector<DestinationReport> reports_;
  std::vector<DestinationReport> workerReports_;

  QComboBox* destinations_ = nullptr;
  QWidget* destinationPanel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* addr_ = nullptr;
  QLineEdit* dir_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* pass_ = nullptr;
  QCheckBox* trans_ = nullptr;
  QCheckBox* ftps_ = nullptr;
  QCheckBox* fdr2_ = nullptr;
  QLineEdit* dir2_ = nullptr;
  QPushButton* dir2Browse_ = nullptr;
  QPushButton* regist_ = nullptr;
  QLineEdit* orgDir_ = nullptr;
  QPushButton* orgBrowse_ = nullptr;
  QPushButton* start_ = nullptr;
  QLabel* panels_[2] = {nullptr, nullptr};
};

}  // namespace sorvi
