// The yardstick for the game's start-up: an empty Qt main window, shown at once.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(600, 300);
    window.show();
    return QApplication::exec();
}
