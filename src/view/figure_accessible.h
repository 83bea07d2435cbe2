// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>

class QLabel;

namespace korvel {

// A label that shows a bare figure, such as the score: an assistive
// technology reads what the figure is as its name and the figure as its
// value, where a plain label would give the one or the other.
class FigureAccessible : public QAccessibleWidget {
public:
    explicit FigureAccessible(QLabel& figure);

    // From now on the tree reads figure as a value named `name`.
    static void Install(QLabel& figure, const QString& name);
    // Tells an assistive technology that the figure changed: a label with a
    // name of its own tells nothing. Costs nothing without one.
    static void FigureChanged(QLabel& figure);

    QString text(QAccessible::Text t) const override;

private:
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};

} // namespace korvel
