// The windows that live as long as the main window, created once after it and shown
// and hidden as needed. The main window owns them through Qt's parent links.
#pragma once

#include <QWidget>

namespace sorvi {

class TFormItiran;
class TFormKensaku;
class TFormPrev1;
class TBanTitleDlg;
class TFormWeb;
class TFormComment;
class TFormInput;
class TFormKensaku2;
class TFormKsName;
class TForm2;

struct LongLivedWindows {
  TFormItiran* itiran = nullptr;
  TFormKensaku* kensaku = nullptr;
  TFormPrev1* prev1 = nullptr;
  TBanTitleDlg* banTitle = nullptr;
  TFormWeb* web = nullptr;
  TFormComment* comment = nullptr;
  TFormInput* input = nullptr;
  TFormKensaku2* kensaku2 = nullptr;
  TFormKsName* ksName = nullptr;
  TForm2* ftp = nullptr;
};

// Creates them in the program's fixed order, hidden, owned by `owner`.
LongLivedWindows CreateLongLivedWindows(QWidget* owner);

}  // namespace sorvi
