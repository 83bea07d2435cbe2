#include "artwork.h"
#include "main_window.h"
#include "settings_store.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setWindowIcon(korvel::Artwork::Icon(QStringLiteral("korvel"), 64));
    korvel::SettingsStore store;
    korvel::MainWindow window;
    window.Load(store);
    window.show();
    return QApplication::exec();
}
