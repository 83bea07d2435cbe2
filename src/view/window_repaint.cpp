// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_repaint.h"

#include "drawing_surface.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace korvel {

WindowRepaint::WindowRepaint(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

void WindowRepaint::Join(DrawingSurface& surface) {
    QWidget* window = surface.window();
    auto* repaint = window->findChild<WindowRepaint*>(QString(), Qt::FindDirectChildrenOnly);
    if (repaint == nullptr) {
        repaint = new WindowRepaint(*window);
    }
    auto& surfaces = repaint->surfaces_;
    std::erase_if(surfaces, [](const QPointer<DrawingSurface>& joined) { return joined.isNull(); });
    if (std::find(surfaces.begin(), surfaces.end(), &surface) == surfaces.end()) {
        surfaces.emplace_back(&surface);
    }
}

bool WindowRepaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::UpdateRequest) {
        Merge();
    }
    return false;
}

void WindowRepaint::Merge() {
    const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
    std::vector<DrawingSurface*> asking;
    qint64 whole = 0;
    QRect holders;
    for (const QPointer<DrawingSurface>& surface : surfaces_) {
        if (surface.isNull() || surface->window() != &window_ || !surface->isVisible() ||
            !surface->repaintPending()) {
            continue;
        }
        asking.push_back(surface);
        if (surface->wholeRepaintPending()) {
            whole += area(surface->contentsRect());
        }
        const QWidget* holder = surface->parentWidget();
        holders |= holder == &window_ || holder == nullptr
                       ? QRect(surface->mapTo(&window_, QPoint()), surface->size())
                       : QRect(holder->mapTo(&window_, QPoint()), holder->size());
    }
    // Views redrawn whole over two thirds of it: a timed move's few cells on
    // each board stay as they are. And no more than a small window's frames
    // besides: a request to the X server costs the same for any rectangle,
    // but the frames repainted around large views cost more than the
    // requests they save (at 2160 pixels high, twice the click).
    constexpr qint64 mostPixelsBesides = 64 * 1024;
    const qreal ratio = window_.devicePixelRatioF();
    if (asking.size() < 2 || whole * 3 < area(holders) * 2 ||
        static_cast<qreal>(area(holders) - whole) * ratio * ratio > mostPixelsBesides) {
        return;
    }
    window_.update(holders);
    // Each surface whole, its border too: the window leaves an opaque view it
    // holds to paint what that view asked for, and what it asked for would
    // cut the rectangle again.
    for (DrawingSurface* surface : asking) {
        surface->update();
    }
}

} // namespace korvel
