// "棋譜印刷形式": asks which form a game record is printed in.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "printing/record_print_input.h"

class QRadioButton;

namespace sorvi {

class TFormPrint : public QDialog {
 public:
  explicit TFormPrint(QWidget* parent = nullptr);

  // The checked form (日本将棋連盟形式 when the dialog opens).
  RecordSheetKind Kind() const;

  QRadioButton* typeBtn1 = nullptr;  // 日本将棋連盟形式
  QRadioButton* typeBtn2 = nullptr;  // 簡略形式１
  QRadioButton* typeBtn3 = nullptr;  // 簡略形式２(先後２手組)
};

// Runs the dialog modally, centred on `parent`; nullopt unless closed with OK. `hook`,
// when set, answers the shown dialog in place of the user (tests).
std::optional<RecordSheetKind> AskRecordSheetKind(QWidget* parent,
                                                  const std::function<void(TFormPrint&)>& hook = {});

}  // namespace sorvi
