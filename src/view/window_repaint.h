// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace korvel {

class DrawingSurface;

// The repaints that the drawing surfaces of one window ask for between two
// of its paints, looked at together just before the window paints: when
// they fill most of the rectangle around them, as both boards redrawn whole
// do, the frames that hold them are repainted as that one rectangle. The
// window then sends one rectangle where the boards, cut into bands by the
// captions and labels of other heights beside them, went as two dozen, each
// one more request the X server handles on its own.
class WindowRepaint final : public QObject {
    Q_OBJECT

public:
    // Makes the surface's window look at the surface's repaints.
    static void Join(DrawingSurface& surface);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowRepaint(QWidget& window);
    void Merge();

    QWidget& window_;
    std::vector<QPointer<DrawingSurface>> surfaces_;
};

} // namespace korvel
