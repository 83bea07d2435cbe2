// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the game's figures: a plain Qt main window with a
// toolbar of sixteen checkable buttons with small pictures, a status bar of
// four panels and an 8 x 8 grid painted by a widget of its own, and none of
// the game. A right-button drag carries a 2 x 2 mark over the grid and a left
// click fills a 2 x 2 square, each repainting only the squares that changed,
// so that the latency measurement has something to compare with.
//
// With "whole", a second grid stands beside the first, as the game's two
// boards do, and a left click shades every square of both a step darker and
// repaints each grid whole, as one rectangle: the pixels a strategy move
// changes, without the game.
//
// Usage: korvel-bench-bare-window [WIDTHxHEIGHT] [whole]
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

class Grid final : public QWidget {
public:
    Grid(QWidget* parent, bool whole) : QWidget(parent), grids_(whole ? 2 : 1) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        const int side = Side();
        for (int grid = 0; grid < grids_; ++grid) {
            painter.save();
            painter.translate(grid * side, 0);
            for (int row = 0; row < cells; ++row) {
                for (int column = 0; column < cells; ++column) {
                    const QRect square = Square(column, row);
                    if (!event->rect().intersects(square.translated(grid * side, 0))) {
                        continue;
                    }
                    if (grids_ > 1) {
                        painter.fillRect(square, QColor(shade_, 0, 0));
                    } else if (filled_[static_cast<std::size_t>(row * cells + column)]) {
                        painter.fillRect(square, QColor(0xC0, 0x20, 0x20));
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
        if (event->button() == Qt::LeftButton && grids_ > 1) {
            shade_ = shade_ > 16 ? shade_ - 16 : 255;
            for (int grid = 0; grid < grids_; ++grid) {
                update(grid * Side(), 0, Side() + 1, Side() + 1);
            }
        } else if (event->button() == Qt::LeftButton) {
            for (int row = corner.y(); row < corner.y() + 2; ++row) {
                for (int column = corner.x(); column < corner.x() + 2; ++column) {
                    filled_[static_cast<std::size_t>(row * cells + column)] = true;
                }
            }
            update(Area(corner));
        } else if (event->button() == Qt::RightButton) {
            MoveMark(corner);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::RightButton) {
            MoveMark(CornerAt(event->position().toPoint()));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton && mark_.x() >= 0) {
            update(Area(mark_));
            mark_ = QPoint(-1, -1);
        }
    }

private:
    int Side() const { return std::min(width() / grids_, height()); }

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

    QRect Area(QPoint corner) const {
        return Square(corner.x(), corner.y())
            .united(Square(corner.x() + 1, corner.y() + 1))
            .adjusted(0, 0, 1, 1);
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
            update(Area(mark_));
        }
        mark_ = corner;
        update(Area(mark_));
    }

    const int grids_;
    std::array<bool, cells * cells> filled_{};
    int shade_ = 255;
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
    const bool whole = argc > 2 && std::strcmp(argv[2], "whole") == 0;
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
    window.setCentralWidget(new Grid(&window, whole));
    window.resize(size);
    window.show();
    return QApplication::exec();
}
