// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <optional>

class QRect;
class QWidget;

namespace korvel {

// A compositor that sets the size of a maximised or full-screen window itself,
// and ends a client that draws any other (Wayland's), even for a window whose
// title bar offers no maximise. The toolkit holds a top-level window to the
// limits its widget keeps, so every window of the game lifts them where the
// compositor decides, and keeps its own size some other way.
class CompositorStates : public QObject {
    Q_OBJECT

public:
    // Whether the compositor sets those sizes: on Wayland.
    static bool SizesImposed();
    // Whether window is now in a state whose size the compositor sets.
    static bool SizeGiven(const QWidget& window);
    // The window's platform window takes any size from now on, whatever
    // limits the widget keeps for its normal state. Nothing where the sizes
    // are not imposed.
    static void Unclamp(QWidget& window);
    // Unclamp, and: in a given size the window's contents keep the size the
    // window had before, centred; in the normal state the window comes back to
    // that size, and keeps within its widget's limits. For the dialogs.
    static void Follow(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CompositorStates(QWidget& window, bool follow);
    static CompositorStates* Of(QWidget& window, bool follow);
    // Lifts the platform window's limits where the widget has set them.
    void Lift();
    void FitToState();
    // The contents at the place given, in the window's own pixels.
    void PlaceContents(const QRect& place);

    QWidget& window_;
    bool follow_;
    QPoint offset_;
    // The window's size before the compositor gave it one, while it does.
    std::optional<QSize> normalSize_;
};

} // namespace korvel
