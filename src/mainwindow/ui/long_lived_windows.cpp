/*
 * Creates every long-lived window with `owner` as its Qt parent and returns their pointers
 * together. The returned struct owns nothing: the windows are deleted with `owner`, and copies of
 * the struct only copy pointers.
 */
#include "mainwindow/ui/long_lived_windows.h"

#include "interchange/ui/form2.h"
#include "interchange/ui/form_web.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/form_kensaku.h"
#include "listsearch/ui/form_kensaku2.h"
#include "listsearch/ui/form_ks_name.h"
#include "mainwindow/ui/form_comment.h"
#include "mainwindow/ui/form_input.h"
#include "printing/ui/ban_title_dlg.h"
#include "printing/ui/form_prev1.h"

namespace sorvi {

LongLivedWindows CreateLongLivedWindows(QWidget* owner) {
  LongLivedWindows w;
  w.itiran = new TFormItiran(owner);
  w.kensaku = new TFormKensaku(owner);
  w.prev1 = new TFormPrev1(owner);
  w.banTitle = new TBanTitleDlg(owner);
  w.web = new TFormWeb(owner);
  w.comment = new TFormComment(owner);
  w.input = new TFormInput(owner);
  w.kensaku2 = new TFormKensaku2(owner);
  w.ksName = new TFormKsName(owner);
  w.ftp = new TForm2(owner);
  return w;
}

}  // namespace sorvi
