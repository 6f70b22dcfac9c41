#include <QApplication>
#include <QMainWindow>

#include "mainwindow/ui/board_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Sorvi for Win");
  QMainWindow window;
  window.setWindowTitle("Sorvi for Win");
  auto* board = new sorvi::BoardWidget(&window);
  window.setCentralWidget(board);
  window.resize(board->sizeHint());
  window.show();
  return QApplication::exec();
}
