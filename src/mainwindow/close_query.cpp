/*
 * Decides whether the main window may close by asking, in order, about a record being entered, an
 * unsaved record and a modified diagram book. A plain confirmation is asked only when none of
 * those questions was asked.
 */
#include "mainwindow/close_query.h"

namespace sorvi {

const char kRecordEntryCloseText[] = "棋譜入力中のため終了できません！\r\r強制終了する場合は「中止」をクリックして下さい。";
const char kUnsavedRecordText[] = "保存されていない棋譜が残っています。\r\r保存しますか？";
const char kReallyQuitText[] = "\r本当に終了してよろしいですか？";

bool MayClose(const CloseState& state, Questions& questions, const CloseActions& actions) {
  // Quitting, or a negative mode while closing after an operation, closes at once without any
  // question.
  if (state.quitting || state.mode < 0) return true;
  if (state.recordEntry) {
    // Only the abort answer closes while a record is being entered; OK keeps the window open.
    return questions.Ask(MessageKind::kWarning, Buttons::kOkAbort, kRecordEntryCloseText) ==
           Answer::kAbort;
  }
  bool asked = false;
  if (state.recordModified) {
    asked = true;
    const Answer answer =
        questions.Ask(MessageKind::kWarning, Buttons::kYesNoCancel, kUnsavedRecordText);
    if (answer == Answer::kCancel) return false;
    if (answer == Answer::kYes && actions.saveRecord) actions.saveRecord();
  }
  if (state.bookModified && actions.askBookSave) {
    asked = true;
    if (actions.askBookSave() == Answer::kCancel) return false;
  }
  // An answered question stands in for the final confirmation.
  if (!asked) {
    return questions.Ask(MessageKind::kWarning, Buttons::kYesNo, kReallyQuitText) == Answer::kYes;
  }
  return true;
}

}  // namespace sorvi
