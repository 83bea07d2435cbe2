// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon to a square PNG of the given size, for the icon theme's
// fixed-size folders. Raster painting needs no application object, so the build needs no display.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: render_icon <icon.svg> <size> <icon.png>\n";
        return EXIT_FAILURE;
    }
    bool sized = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sized);
    if (!sized || size < 1 || size > 4096) {
        err << "render_icon: bad size " << argv[2] << '\n';
        return EXIT_FAILURE;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        err << "render_icon: cannot read " << argv[1] << '\n';
        return EXIT_FAILURE;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        err << "render_icon: cannot write " << argv[3] << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
