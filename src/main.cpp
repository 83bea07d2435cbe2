#include "artwork.h"
#include "qt_prompts.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Qt takes its own options (-platform, -display, ...); the game itself
    // reads no arguments and ignores whatever is left.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setWindowIcon(korvel::Artwork::Icon(QStringLiteral("korvel"), 64));
    korvel::QtPrompts prompts;
    return korvel::Main(prompts);
}
