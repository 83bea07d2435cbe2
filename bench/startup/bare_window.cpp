// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the game's figures: a plain Qt main window with a
// toolbar of sixteen checkable buttons with small pictures, a status bar of
// four panels and an 8 x 8 grid painted by a widget of its own, and none of
// the game. A right-button drag carries a 2 x 2 mark over the grid and a left
// click fills a 2 x 2 square, each repainting only the squares that changed,
// so that the latency measurement has something to compare with.
//
// With "move" or "whole", a second grid stands beside the first, as the
// game's two boards do, and a left click shades squares a step darker: with
// "move" the 4 x 4 around the click on the first grid and the 2 x 2 at the
// same place on the second, the cells a timed move changes; with "whole"
// every square of both, each grid repainted as one rectangle, as a strategy
// move does. They are the pixels of the game's moves, without the game.
//
// Usage: korvel-bench-bare-window [WIDTHxHEIGHT] [move|whole]
// Once the grid is first painted, prints "board=X,Y,SIDE": the first grid's
// square in the window's own pixels.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr int cells = 8;

// What a left click does.
enum class Click { Fill, Move, Whole };

class Grid final : public QWidget {
public:
    Grid(QWidget* parent, Click click) : QWidget(parent), click_(click) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        const int side = Side();
        for (int grid = 0; grid < Grids(); ++grid) {
            painter.save();
            painter.translate(grid * side, 0);
            for (int row = 0; row < cells; ++row) {
                for (int column = 0; column < cells; ++column) {
                    const QRect square = Square(column, row);
                    if (!event->rect().intersects(square.translated(grid * side, 0))) {
                        continue;
                    }
                    const int shade = shades_[Index(grid, column, row)];
                    if (shade > 0) {
                        painter.fillRect(square, click_ == Click::Fill ? QColor(0xC0, 0x20, 0x20)
                                                                       : QColor(shade, 0, 0));
                    }
                    if (grid == 0 && InMark(column, row)) {
                        painter.fillRect(square.adjusted(2, 2, -2, -2), QColor(0x20, 0x40, 0xC0));
                    }
                }
            }
            painter.setPen(Qt::black);
            for (int i = 0; i <= cells; ++i) {
                const int at = i * side / cells;
                painter.drawLine(at, 0, at, side);
                painter.drawLine(0, at, side, at);
            }
            painter.restore();
        }
        if (!reported_) {
            reported_ = true;
            const QPoint origin = mapTo(window(), QPoint(0, 0));
            std::printf("board=%d,%d,%d\n", origin.x(), origin.y(), side);
            std::fflush(stdout);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPoint corner = CornerAt(event->position().toPoint());
        if (event->button() == Qt::RightButton) {
            MoveMark(corner);
            return;
        }
        if (event->button() != Qt::LeftButton) {
            return;
        }
        switch (click_) {
        case Click::Fill:
            Shade(0, QRect(corner, QSize(2, 2)));
            break;
        case Click::Move: {
            // The 4 x 4 around the 2 x 2 group, kept on the grid.
            const QPoint around(std::clamp(corner.x() - 1, 0, cells - 4),
                                std::clamp(corner.y() - 1, 0, cells - 4));
            Shade(0, QRect(around, QSize(4, 4)));
            Shade(1, QRect(corner, QSize(2, 2)));
            break;
        }
        case Click::Whole:
            Shade(0, QRect(0, 0, cells, cells));
            Shade(1, QRect(0, 0, cells, cells));
            break;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::RightButton) {
            MoveMark(CornerAt(event->position().toPoint()));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton && mark_.x() >= 0) {
            update(Area(QRect(mark_, QSize(2, 2))));
            mark_ = QPoint(-1, -1);
        }
    }

private:
    int Grids() const { return click_ == Click::Fill ? 1 : 2; }
    int Side() const { return std::min(width() / Grids(), height()); }

    static std::size_t Index(int grid, int column, int row) {
        return static_cast<std::size_t>((grid * cells + row) * cells + column);
    }

    QRect Square(int column, int row) const {
        const int side = Side();
        const int left = column * side / cells;
        const int top = row * side / cells;
        return {left, top, (column + 1) * side / cells - left, (row + 1) * side / cells - top};
    }

    // The 2 x 2 group whose upper-left square is under the point.
    QPoint CornerAt(QPoint point) const {
        const int side = std::max(Side(), 1);
        return {std::clamp(point.x() * cells / side, 0, cells - 2),
                std::clamp(point.y() * cells / side, 0, cells - 2)};
    }

    // The pixels of the squares, in the first grid's place.
    QRect Area(QRect squares) const {
        return Square(squares.left(), squares.top())
            .united(Square(squares.right(), squares.bottom()))
            .adjusted(0, 0, 1, 1);
    }

    // Each square a step darker, and the squares repainted as one rectangle.
    void Shade(int grid, QRect squares) {
        for (int row = squares.top(); row <= squares.bottom(); ++row) {
            for (int column = squares.left(); column <= squares.right(); ++column) {
                int& shade = shades_[Index(grid, column, row)];
                shade = shade > 16 ? shade - 16 : 255;
            }
        }
        update(Area(squares).translated(grid * Side(), 0));
    }

    bool InMark(int column, int row) const {
        return mark_.x() >= 0 && column >= mark_.x() && column < mark_.x() + 2 &&
               row >= mark_.y() && row < mark_.y() + 2;
    }

    void MoveMark(QPoint corner) {
        if (corner == mark_) {
            return;
        }
        if (mark_.x() >= 0) {
            update(Area(QRect(mark_, QSize(2, 2))));
        }
        mark_ = corner;
        update(Area(QRect(mark_, QSize(2, 2))));
    }

    const Click click_;
    // 0 for a white square, else the red of a filled one.
    std::array<int, 2 * cells * cells> shades_{};
    QPoint mark_{-1, -1};
    bool reported_ = false;
};

QIcon Picture(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromHsv(index * 360 / 16, 160, 220));
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QSize size(601, 300);
    const Click click = argc < 3                             ? Click::Fill
                        : std::strcmp(argv[2], "move") == 0  ? Click::Move
                        : std::strcmp(argv[2], "whole") == 0 ? Click::Whole
                                                             : Click::Fill;
    if (argc > 1) {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            size = QSize(width, height);
        }
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(16, 16));
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 0) {
            toolbar->addSeparator();
        }
        toolbar->addAction(Picture(i), QStringLiteral("Button %1").arg(i + 1))->setCheckable(true);
    }
    for (int i = 0; i < 4; ++i) {
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Panel %1 : 0").arg(i + 1)), 1);
    }
    window.setCentralWidget(new Grid(&window, click));
    window.resize(size);
    window.show();
    return QApplication::exec();
}
