/*
 * Builds the web settings dialog: two on/off choices and nine path rows. Each row has a browse
 * button, and some rows also have an edit button that opens the file in the configured editor. The
 * kRows table drives the layout and the browsing. Fill copies the settings into the edits and
 * Store copies them back, both through a pointer list in the same order as kRows. When set, the
 * hooks replace the modal file dialog and the program start.
 */
#include "interchange/ui/form_web_inf.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "interchange/ui/start_program.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Converts Shift-JIS settings to QString and back; S drops what Shift-JIS cannot hold.
QString Q(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string S(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

// Filters in "description|pattern|…" form, which NameFilters turns into Qt filters.
constexpr char8_t kExeFilter[] = u8"実行ﾌｧｲﾙ(*.exe)|*.exe|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char8_t kKfFilter[] = u8"棋譜ﾌｧｲﾙ(*.kf)|*.kf|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char8_t kBmpFilter[] = u8"BMPﾌｧｲﾙ(*.bmp)|*.bmp|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char8_t kTemplateFilter[] = u8"HTMLﾌｧｲﾙ(*.html;*.htm)|*.html;*.htm|すべてのﾌｧｲﾙ(*.*)|*.*";
constexpr char8_t kPageFilter[] = u8"HTMLPﾌｧｲﾙ(*.html;*.htm)|*.html;*.htm|すべてのﾌｧｲﾙ(*.*)|*.*";

// startInProgramFolder opens the file dialog in the program folder, nameOnly keeps only the chosen
// file name instead of its full path, and editButton adds an edit button.
struct Row {
  const char8_t* label;
  const char8_t* filter;
  bool startInProgramFolder;
  bool nameOnly;
  bool editButton;
};

// The row order is the Field order and also the order of the pointer lists in Fill and Store; a
// row moved in one place must move in all three.
constexpr Row kRows[TFormWebInf::kFieldCount] = {
    {u8"２．画像変換ツール", kExeFilter, true, false, true},
    {u8"３．アプレット用棋譜", kKfFilter, false, false, false},
    {u8"４．盤面図BMP", kBmpFilter, false, false, false},
    {u8"５．棋譜雛形HTML", kTemplateFilter, true, true, true},
    {u8"６．棋譜出力HTML", kPageFilter, false, false, false},
    {u8"７．ｉ-mode雛形(昇順)", kPageFilter, false, true, true},
    {u8"８．ｉ-mode雛形(逆順)", kPageFilter, false, true, true},
    {u8"９．ｉ-mode棋譜(昇順)", kPageFilter, false, false, false},
    {u8"10．ｉ-mode棋譜(逆順)", kPageFilter, false, false, false},
};

QString U(const char8_t* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// "description|pattern|…" as Qt's name filters ("description (patterns)").
QStringList NameFilters(const char8_t* filter) {
  const QStringList parts = U(filter).split('|');
  QStringList filters;
  // Takes the parts in pairs and ignores a trailing unpaired part. The description loses its own
  // parenthesis and the patterns swap ';' for a space, e.g. "HTMLﾌｧｲﾙ(*.html;*.htm)" with
  // "*.html;*.htm" gives "HTMLﾌｧｲﾙ (*.html *.htm)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.truncate(description.indexOf('('));
    QString patterns = parts[i + 1];
    filters << description + " (" + patterns.replace(';', ' ') + ")";
  }
  return filters;
}

// Adds a labelled on/off pair on one grid row. Each pair gets its own button group, so it is
// exclusive on its own although both pairs share a parent; neither button is checked until Fill
// runs.
QPair<QRadioButton*, QRadioButton*> Choice(QWidget* parent, QGridLayout* grid, int row,
                                           const char8_t* label) {
  grid->addWidget(new QLabel(U(label), parent), row, 0);
  auto* on = new QRadioButton(U(u8"する"), parent);
  auto* off = new QRadioButton(U(u8"しない"), parent);
  auto* group = new QButtonGroup(parent);
  group->addButton(on);
  group->addButton(off);
  auto* box = new QHBoxLayout;
  box->addWidget(on);
  box->addWidget(off);
  box->addStretch();
  grid->addLayout(box, row, 1, 1, 3);
  return {on, off};
}

}  // namespace

TFormWebInf::TFormWebInf(QWidget* parent, std::string programFolder, const std::string& editor)
    : QDialog(parent), programFolder_(std::move(programFolder)), editor_(Q(editor)) {
  setObjectName("TFormWebInf");
  setWindowTitle(U(u8"WEB用設定"));
  auto* grid = new QGridLayout(this);
  std::tie(autoOn_, autoOff_) = Choice(this, grid, 0, u8"１．ＦＴＰ自動転送");
  // The edit buttons only when the editor names a program that can be started.
  const bool editorUsable = IsExecutableFile(editor_);
  for (int f = 0; f < kFieldCount; ++f) {
    const Row& row = kRows[f];
    // The path rows take grid rows 1 to kFieldCount, between the two choices, with the edit button
    // in column 3.
    grid->addWidget(new QLabel(U(row.label), this), f + 1, 0);
    edits_[f] = new QLineEdit(this);
    edits_[f]->setMinimumWidth(320);
    grid->addWidget(edits_[f], f + 1, 1);
    browse_[f] = new QPushButton(U(u8"参照"), this);
    grid->addWidget(browse_[f], f + 1, 2);
    // f is captured by value, so each button browses its own row.
    connect(browse_[f], &QPushButton::clicked, this, [this, f] { BrowseFor(Field(f)); });
    if (row.editButton) {
      editButtons_[f] = new QPushButton(U(u8"編集"), this);
      // The button is hidden rather than left out, so EditButton still returns it when the editor
      // cannot be started.
      editButtons_[f]->setVisible(editorUsable);
      grid->addWidget(editButtons_[f], f + 1, 3);
      connect(editButtons_[f], &QPushButton::clicked, this, [this, f] { EditFile(Field(f)); });
    }
  }
  std::tie(useTimeOn_, useTimeOff_) = Choice(this, grid, kFieldCount + 1, u8"1１．消費時間出力");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Cancel)->setText(U(u8"キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Row kFieldCount + 2 holds the dialog buttons across all four columns.
  grid->addWidget(buttons, kFieldCount + 2, 0, 1, 4);
}

QPushButton* TFormWebInf::EditButton(Field field) const { return editButtons_[field]; }

void TFormWebInf::Fill(const DialogOwnedSettings& d) {
  (d.ftpAuto ? autoOn_ : autoOff_)->setChecked(true);
  (d.ftpUseTime ? useTimeOn_ : useTimeOff_)->setChecked(true);
  const std::array<const std::string*, kFieldCount> values = {
      &d.gixConv,  &d.javaOutPathAp, &d.iBmpPath[1], &d.source[0], &d.outPath[0],
      &d.iHtml[1], &d.iHtml[2],      &d.iPath[1],    &d.iPath[2]};
  // Each edit shows its setting converted from Shift-JIS; the index order must match kRows.
  for (int f = 0; f < kFieldCount; ++f) edits_[f]->setText(Q(*values[f]));
}

void TFormWebInf::Store(DialogOwnedSettings& d) const {
  d.ftpAuto = autoOn_->isChecked();
  d.ftpUseTime = useTimeOn_->isChecked();
  const std::array<std::string*, kFieldCount> values = {
      &d.gixConv,  &d.javaOutPathAp, &d.iBmpPath[1], &d.source[0], &d.outPath[0],
      &d.iHtml[1], &d.iHtml[2],      &d.iPath[1],    &d.iPath[2]};
  // The text is stored untrimmed; EditFile trims it before use.
  for (int f = 0; f < kFieldCount; ++f) *values[f] = S(edits_[f]->text());
}

void TFormWebInf::BrowseFor(Field field) {
  const Row& row = kRows[field];
  QFileDialog dialog(this);
  // Qt's own dialog is used instead of the platform one, so a browseDialogHook can act on it in
  // place of exec.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(NameFilters(row.filter));
  if (row.startInProgramFolder) dialog.setDirectory(QString::fromStdString(programFolder_));
  if (browseDialogHook) {
    browseDialogHook(dialog);
  } else {
    dialog.exec();
  }
  // A cancelled dialog or an empty selection leaves the edit unchanged.
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QFileInfo chosen(dialog.selectedFiles().front());
  edits_[field]->setText(row.nameOnly ? chosen.fileName() : chosen.absoluteFilePath());
}

void TFormWebInf::EditFile(Field field) {
  const QString value = edits_[field]->text().trimmed();
  if (value.isEmpty()) return;
  QString file;
  // The converter row opens ConvFile.txt in the converter's folder. Every other row is taken as
  // relative to the program folder, which is prefixed as it is and so needs its trailing
  // separator: "/p/" and "tmpl\a.html" give "/p/tmpl/a.html".
  if (field == kGixConv) {
    // The converter's own settings file beside it.
    file = QFileInfo(value).absolutePath() + "/ConvFile.txt";
  } else {
    QString relative = value;
    relative.replace('\\', '/');
    file = QString::fromStdString(programFolder_) + relative;
  }
  // When set, startHook replaces the real program start.
  if (startHook) {
    startHook(editor_, {file});
    return;
  }
  StartProgram(editor_, {file});
}

}  // namespace sorvi
