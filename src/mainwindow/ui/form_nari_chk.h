// The promotion question ("成/不成 選択"): the piece unpromoted on the left and promoted
// on the right, drawn from the current piece set; a click on one answers.
#pragma once

#include <QDialog>
#include <QImage>

namespace sorvi {

class TFormNariChk : public QDialog {
 public:
  TFormNariChk(const QImage& unpromoted, const QImage& promoted, QWidget* parent = nullptr);

  // '+' for 成, ' ' for 不成.
  char Choice() const { return choice_; }
  void Choose(char choice);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void reject() override {}  // no close box: one of the pictures answers

 private:
  QImage unpromoted_, promoted_;
  int rightX_ = 76;
  char choice_ = ' ';
};

}  // namespace sorvi
