/*
 * Wires the two USI copy items of the text-output menu: each puts the USI text of the window's
 * current record on the clipboard, and both follow the enabled state of the game-text clipboard
 * item. ConnectUsiOutput finds all three actions by object name and connects nothing if any one is
 * missing.
 */
#include "mainwindow/ui/main_window_usi_output.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "interchange/usi_text.h"
#include "mainwindow/ui/main_window.h"

namespace sorvi {

namespace {

void ToClipboard(const std::string& usi) {
  QGuiApplication::clipboard()->setText(QString::fromLatin1(usi.c_str()) + QLatin1Char('\n'));
}

}  // namespace

void ConnectUsiOutput(const TForm1& window, QMenu* textOutput) {
  QAction* position = textOutput->findChild<QAction*>(QString::fromLatin1(kUsiPositionItem));
  QAction* game = textOutput->findChild<QAction*>(QString::fromLatin1(kUsiGameItem));
  QAction* gameText = textOutput->findChild<QAction*>(QStringLiteral("gameTextClipboard"));
  if (position == nullptr || game == nullptr || gameText == nullptr) return;
  // The lambdas hold a reference to window, so it must outlive textOutput, the context of these
  // connections.
  QObject::connect(position, &QAction::triggered, textOutput,
                   [&window] { ToClipboard(UsiCurrentPosition(window.Kif())); });
  QObject::connect(game, &QAction::triggered, textOutput,
                   [&window] { ToClipboard(UsiPositionCommand(window.Kif())); });
  QObject::connect(gameText, &QAction::changed, textOutput, [=] {
    position->setEnabled(gameText->isEnabled());
    game->setEnabled(gameText->isEnabled());
  });
}

}  // namespace sorvi
