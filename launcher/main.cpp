#include "shared/qt_ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QtUi realUi;
  installUi(&realUi);
  return 0;
}
