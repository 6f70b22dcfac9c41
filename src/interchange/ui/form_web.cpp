/*
 * Shows a local page or text file in its own window and decides which pages that window may show.
 * A page's bytes are read as UTF-8, or as Shift-JIS when they are not valid UTF-8, and closing the
 * window reports its bounds through boundsClosed.
 */
#include "interchange/ui/form_web.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "model/sjis.h"

namespace sorvi {

namespace {

// Only this much of the start of a file, 256 KiB, is searched for active content.
constexpr qint64 kLookedAtBytes = 256 * 1024;

// Pages of the program are Shift-JIS; newer ones may be UTF-8.
QString PageText(const QByteArray& bytes) {
  // A stateless decoder flags any invalid sequence. Plain ASCII decodes without error and stays on
  // this path; any error makes the bytes be read again as Shift-JIS.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromStdString(SjisToUtf8(bytes.toStdString()));
}

}  // namespace

TFormWeb::TFormWeb(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName("TFormWeb");
  setWindowTitle(QString::fromUtf8("Web"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(true);
}

void TFormWeb::ShowPage(const QString& caption, const QString& fsPath, const QRect& bounds) {
  setWindowTitle(caption);
  setGeometry(bounds);
  QFile file(fsPath);
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  // Set before the content so relative links and images resolve against the page's own folder; a
  // file that cannot be opened shows an empty page.
  browser_->document()->setBaseUrl(QUrl::fromLocalFile(fsPath));
  const QString text = PageText(bytes);
  const QString suffix = QFileInfo(fsPath).suffix().toLower();
  if (suffix == "html" || suffix == "htm") {
    browser_->setHtml(text);
  } else {
    browser_->setPlainText(text);
  }
  if (isMinimized()) showNormal();
  show();
  raise();
}

void TFormWeb::closeEvent(QCloseEvent* event) {
  if (boundsClosed) boundsClosed(geometry());
  QWidget::closeEvent(event);
}

bool IsStaticPage(const QString& fsPath) {
  const QString suffix = QFileInfo(fsPath).suffix().toLower();
  if (suffix != "html" && suffix != "htm" && suffix != "txt") return false;
  QFile file(fsPath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Lower-cased first so "<SCRIPT" and "<script" both match; any listed tag, even one inside text,
  // rejects the page.
  const QByteArray head = file.read(kLookedAtBytes).toLower();
  for (const char* active : {"<script", "<applet", "<object", "<embed", "<iframe", "<frameset"}) {
    if (head.contains(active)) return false;
  }
  return true;
}

}  // namespace sorvi
