/*
 * Builds the About box text: the program title, its version and the libraries used with their
 * licences, as rich text.
 */
#include "mainwindow/ui/about_box.h"

#include <QtGlobal>

#include "mainwindow/ui/main_window.h"

namespace sorvi {

QString ProgramVersion() { return QStringLiteral(SORVI_VERSION); }

// %1 takes the title, %2 the version fixed at build time by SORVI_VERSION, %3 the Qt version found
// at run time.
QString AboutText() {
  // Only what the program links or draws with; the mate engine is the program's own.
  return QString::fromUtf8(
             u8"<h3>%1</h3>"
             u8"<p>バージョン %2</p>"
             u8"<p>将棋の棋譜データベース。本プログラムは無保証で提供されます。</p>"
             u8"<p><b>使用しているライブラリ</b></p>"
             u8"<ul>"
             u8"<li>Qt %3 (Core, Gui, Widgets, Network, PrintSupport) — "
             u8"GNU LGPL v3、共有ライブラリとして利用</li>"
             u8"<li>GNU C ライブラリ (Shift-JIS 変換の iconv を含む) — GNU LGPL v2.1</li>"
             u8"<li>GNU C++ 標準ライブラリ — GPL v3 (GCC ランタイムライブラリ例外付き)</li>"
             u8"<li>IPAex フォント (盤面と一覧の文字) — IPA フォントライセンス v1.0</li>"
             u8"</ul>")
      .arg(QString::fromUtf8(kApplicationTitle), ProgramVersion(), QString::fromLatin1(qVersion()));
}

}  // namespace sorvi
