// The floor for start-up: the least a Qt Widgets program does to show a
// window of the main window's size, its client area and a menu bar with the
// same three menus, and nothing in it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (const char* menu : {"&File", "&Edit", "&Help"}) window.menuBar()->addMenu(QString::fromLatin1(menu));
  auto* client = new QWidget(&window);
  client->setFixedSize(516, 441);
  window.setCentralWidget(client);
  window.show();
  return QApplication::exec();
}
