/*
 * A Qt dialog that edits DiagramSettings on four tabs. The constructor has each page method create
 * its widgets and keep them in the public pointers and arrays, then Load copies the settings into
 * them. Chosen reads the widgets back onto a copy of result_. OK stores that copy and accepts,
 * while Cancel rejects and leaves result_ as it was passed in. Radio choices map to 1-based
 * setting numbers through Check and Checked, except size, which is 0-based. Texts are converted
 * between Shift-JIS and UTF-8.
 */
#include "printing/ui/ban_bmp_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

QString Text(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string Sjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }
QString U(const char8_t* text) { return QString::fromUtf8(text); }

template <std::size_t N>
void Group(QObject* owner, const std::array<QRadioButton*, N>& buttons) {
  // The group, owned by `owner`, makes its buttons exclusive among themselves even when they sit
  // in different layouts or group boxes.
  auto* group = new QButtonGroup(owner);
  for (QRadioButton* b : buttons) group->addButton(b);
}

template <std::size_t N>
int Checked(const std::array<QRadioButton*, N>& buttons, int fallback) {
  for (std::size_t i = 0; i < N; ++i) {
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  }
  return fallback;
}

template <std::size_t N>
void Check(const std::array<QRadioButton*, N>& buttons, int index) {
  // Any out-of-range index selects button 0, so a stored setting of 0 (index -1) shows the first
  // option.
  buttons[static_cast<std::size_t>(index >= 0 && index < static_cast<int>(N) ? index : 0)]->setChecked(true);
}

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// An indented row with a caption, into which the edit is reparented; the edit keeps its object
// name.
QWidget* Pair(QWidget* parent, const char8_t* caption, QLineEdit* edit) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(24, 0, 0, 0);
  layout->addWidget(new QLabel(U(caption), row));
  edit->setParent(row);
  layout->addWidget(edit);
  return row;
}

}  // namespace

TBanBmpDlg::TBanBmpDlg(const DiagramSettings& settings, QWidget* parent)
    : QDialog(parent), result_(settings) {
  setObjectName("TBanBmpDlg");
  setWindowTitle(U(u8"局面図作成オプション（文字モード）"));
  pages = new QTabWidget(this);
  pages->addTab(TitlePage(), U(u8"　タイトル　"));
  pages->addTab(NamePage(), U(u8"　対局者名　"));
  pages->addTab(BitmapPage(), U(u8"ビットマップ"));
  pages->addTab(OtherPage(), U(u8" その他 "));

  auto* ok = new QPushButton(U(u8"OK"), this);
  ok->setObjectName("OkBtn");
  auto* cancel = new QPushButton(U(u8"キャンセル"), this);
  cancel->setObjectName("CancelBtn");
  // OK goes through OkBtnClick so that result_ is updated before accept().
  connect(ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addLayout(buttons);
  Load(settings);
}

QWidget* TBanBmpDlg::TitlePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  static constexpr std::array<const char8_t*, 4> kNumbers{u8"１．", u8"２．", u8"３．", u8"４．"};
  // Creates `count` button/edit pairs at indices first..first+count-1, named Title1..Title6, and
  // puts the hints in a row below the edits.
  const auto rows = [&](QGroupBox* box, int first, int count, const QStringList& hints) {
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < count; ++i) {
      const auto at = static_cast<std::size_t>(first + i);
      titleChoice[at] = new QRadioButton(U(kNumbers[static_cast<std::size_t>(i)]), box);
      titleEdit[at] = new QLineEdit(box);
      titleEdit[at]->setObjectName(QStringLiteral("Title%1").arg(first + i + 1));
      grid->addWidget(titleChoice[at], i, 0);
      grid->addWidget(titleEdit[at], i, 1);
    }
    auto* hintRow = new QHBoxLayout;
    for (const QString& hint : hints) hintRow->addWidget(new QLabel(hint, box));
    hintRow->addStretch();
    grid->addLayout(hintRow, count, 1);
  };
  auto* replay = new QGroupBox(U(u8"棋譜再現画面用"), page);
  rows(replay, 0, 4, {U(u8"%i:手入力"), U(u8"%s:指し手"), U(u8"%n:手数"), U(u8"%d:デフォルト")});
  auto* editing = new QGroupBox(U(u8"局面作成画面用"), page);
  rows(editing, 4, 2, {U(u8"%i:手入力")});
  // Two separate groups: one of the four replay titles and one of the two editing titles can be
  // checked at the same time.
  Group(this, std::array{titleChoice[0], titleChoice[1], titleChoice[2], titleChoice[3]});
  Group(this, std::array{titleChoice[4], titleChoice[5]});
  layout->addWidget(replay);
  layout->addWidget(editing);
  layout->addStretch();
  return page;
}

QWidget* TBanBmpDlg::NamePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  nameChoice[0] = new QRadioButton(U(u8"▲先手，△後手"), page);
  nameChoice[1] = new QRadioButton(U(u8"対局者の名前を表示"), page);
  nameChoice[2] = new QRadioButton(U(u8"詰将棋用持駒"), page);
  nameChoice[3] = new QRadioButton(U(u8"指定文字："), page);
  Group(this, nameChoice);
  mNameS = NamedEdit(page, "MNameS");
  mNameG = NamedEdit(page, "MNameG");
  tNameS = NamedEdit(page, "TNameS");
  tNameG = NamedEdit(page, "TNameG");
  layout->addWidget(nameChoice[0]);
  auto* note = new QLabel(U(u8"（駒落は▲下手，△上手）"), page);
  note->setContentsMargins(24, 0, 0, 0);
  layout->addWidget(note);
  layout->addWidget(nameChoice[1]);
  layout->addWidget(nameChoice[2]);
  layout->addWidget(Pair(page, u8"▲：", mNameS));
  layout->addWidget(Pair(page, u8"△：", mNameG));
  layout->addWidget(nameChoice[3]);
  layout->addWidget(Pair(page, u8"▲：", tNameS));
  layout->addWidget(Pair(page, u8"△：", tNameG));
  layout->addStretch();
  return page;
}

QWidget* TBanBmpDlg::BitmapPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Each call fills a three-button array and groups it, so size and colour are independent
  // choices.
  const auto choices = [&](const char8_t* caption, auto& buttons, std::array<const char8_t*, 3> texts) {
    layout->addWidget(new QLabel(U(caption), page));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 0, 0);
    for (std::size_t i = 0; i < 3; ++i) {
      buttons[i] = new QRadioButton(U(texts[i]), page);
      row->addWidget(buttons[i]);
    }
    row->addStretch();
    layout->addLayout(row);
    Group(this, buttons);
  };
  choices(u8"１．ビットマップの大きさ：", sizeChoice, {u8"小", u8"中", u8"大"});
  choices(u8"２．ビットマップの色数（ファイルモード）", colourChoice, {u8"２色", u8"１６色", u8"２５６色"});
  auto* note = new QLabel(U(u8"※盤面図は白黒の２色表示です。"), page);
  note->setContentsMargins(24, 0, 0, 0);
  layout->addWidget(note);
  layout->addWidget(new QLabel(U(u8"３．ビットマップの拡大出力："), page));
  // Item 0 is standard output, items 1..8 are two to nine times and item 9 is ten times, so
  // bmpZoom 1..10 maps to index 0..9.
  zoom = new QComboBox(page);
  zoom->setObjectName("BmpZoom");
  zoom->addItem(U(u8"標準出力"));
  static constexpr std::array<const char8_t*, 8> kTimes{u8"２倍", u8"３倍", u8"４倍", u8"５倍",
                                                        u8"６倍", u8"７倍", u8"８倍", u8"９倍"};
  for (const char8_t* t : kTimes) zoom->addItem(U(t));
  zoom->addItem(U(u8"10倍"));
  auto* zoomRow = new QHBoxLayout;
  zoomRow->setContentsMargins(24, 0, 0, 0);
  zoomRow->addWidget(zoom);
  zoomRow->addStretch();
  layout->addLayout(zoomRow);
  layout->addWidget(new QLabel(U(u8"４．盤面の駒形出力："), page));
  gaiji = new QCheckBox(U(u8"外字を使用する"), page);
  gaiji->setObjectName("KmGaiji");
  gaiji->setContentsMargins(24, 0, 0, 0);
  layout->addWidget(gaiji);
  layout->addStretch();
  return page;
}

QWidget* TBanBmpDlg::OtherPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* counts = new QGroupBox(U(u8"持ち駒の複数枚数表記"), page);
  auto* countLayout = new QVBoxLayout(counts);
  countChoice[0] = new QRadioButton(U(u8"１．漢数字で表記　（例：二,三,･･･）"), counts);
  countChoice[1] = new QRadioButton(U(u8"２．算用数字で表記（例：2,3,･･･）"), counts);
  for (QRadioButton* b : countChoice) countLayout->addWidget(b);
  Group(this, countChoice);
  auto* empty = new QGroupBox(U(u8"持ち駒なしの場合の表記"), page);
  auto* emptyLayout = new QGridLayout(empty);
  emptyChoice[0] = new QRadioButton(U(u8"１．「なし」"), empty);
  emptyChoice[1] = new QRadioButton(U(u8"２．「ナシ」"), empty);
  emptyChoice[2] = new QRadioButton(U(u8"３．指定文字："), empty);
  emptyText = NamedEdit(empty, "MKChar");
  emptyLayout->addWidget(emptyChoice[0], 0, 0);
  emptyLayout->addWidget(emptyChoice[1], 1, 0);
  emptyLayout->addWidget(emptyChoice[2], 2, 0);
  emptyLayout->addWidget(emptyText, 2, 1);
  Group(this, emptyChoice);
  // toggled fires only on a change, so Load sets the field's starting state itself at the end.
  connect(emptyChoice[2], &QRadioButton::toggled, emptyText, &QWidget::setEnabled);
  layout->addWidget(counts);
  layout->addWidget(empty);
  layout->addStretch();
  return page;
}

void TBanBmpDlg::Load(const DiagramSettings& s) {
  for (std::size_t i = 0; i < titleEdit.size(); ++i) titleEdit[i]->setText(Text(s.titles[i]));
  // Title numbers are 1-based: titleNo 1..4 selects buttons 0..3, and titleNo2 1..2 selects
  // buttons 4..5.
  Check(std::array{titleChoice[0], titleChoice[1], titleChoice[2], titleChoice[3]}, s.titleNo - 1);
  Check(std::array{titleChoice[4], titleChoice[5]}, s.titleNo2 - 1);
  Check(nameChoice, s.tNameNo - 1);
  mNameS->setText(Text(s.mNameS));
  mNameG->setText(Text(s.mNameG));
  tNameS->setText(Text(s.tNameS));
  tNameG->setText(Text(s.tNameG));
  // Size is the only 0-based choice; the others subtract 1.
  Check(sizeChoice, s.size);
  Check(colourChoice, s.color - 1);
  // The clamp maps a stored 0 or less to standard output and anything above 10 to ten times.
  zoom->setCurrentIndex(std::clamp(s.bmpZoom, 1, 10) - 1);
  gaiji->setChecked(s.kmGaiji);
  Check(countChoice, s.mtKoma - 1);
  Check(emptyChoice, s.mkDisp - 1);
  emptyText->setText(Text(s.mkChar));
  emptyText->setEnabled(emptyChoice[2]->isChecked());
}

DiagramSettings TBanBmpDlg::Chosen() const {
  // Starting from result_ keeps every field the dialog does not show.
  DiagramSettings s = result_;
  for (std::size_t i = 0; i < titleEdit.size(); ++i) s.titles[i] = Sjis(titleEdit[i]->text());
  s.titleNo = Checked(std::array{titleChoice[0], titleChoice[1], titleChoice[2], titleChoice[3]}, 0) + 1;
  s.titleNo2 = Checked(std::array{titleChoice[4], titleChoice[5]}, 0) + 1;
  s.tNameNo = Checked(nameChoice, 0) + 1;
  s.mNameS = Sjis(mNameS->text());
  s.mNameG = Sjis(mNameG->text());
  s.tNameS = Sjis(tNameS->text());
  s.tNameG = Sjis(tNameG->text());
  // With nothing checked, size falls back to the middle button and colour to the second (color 2);
  // the other choices fall back to the first.
  s.size = Checked(sizeChoice, 1);
  s.color = Checked(colourChoice, 1) + 1;
  s.bmpZoom = zoom->currentIndex() + 1;
  s.kmGaiji = gaiji->isChecked();
  s.mtKoma = Checked(countChoice, 0) + 1;
  s.mkDisp = Checked(emptyChoice, 0) + 1;
  // Spaces are removed from the custom empty-hand text before it is stored.
  s.mkChar = RemoveSpaces(Sjis(emptyText->text()));
  return s;
}

void TBanBmpDlg::OkBtnClick() {
  result_ = Chosen();
  accept();
}

}  // namespace sorvi
