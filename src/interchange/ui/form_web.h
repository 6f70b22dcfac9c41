// The page browser of the data menu; lives for the whole run. It shows static pages of
// the program folder; pages with scripts go to the desktop's browser instead.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

class QTextBrowser;

namespace sorvi {

class TFormWeb : public QWidget {
  Q_OBJECT
 public:
  explicit TFormWeb(QWidget* parent = nullptr);

  // Shows the page (a file-system path) under `caption` at `bounds`, restored when
  // minimised.
  void ShowPage(const QString& caption, const QString& fsPath, const QRect& bounds);
  QTextBrowser* Browser() const { return browser_; }
  // Closing the window hands its bounds back to be stored in the settings.
  std::function<void(const QRect&)> boundsClosed;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTextBrowser* browser_;
};

// Whether the embedded view can show the page: an HTML or text file without scripts,
// applets, embedded objects or frames.
bool IsStaticPage(const QString& fsPath);

}  // namespace sorvi
