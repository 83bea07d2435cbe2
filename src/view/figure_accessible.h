// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QLabel;

namespace korvel {

// A label that stands for a figure, such as the score: an assistive
// technology reads what the figure is as its name and the figure as its
// value, where a plain label would give the one or the other.
class FigureAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The figure now, none while the label shows none.
    using Figure = std::function<std::optional<int>()>;

    FigureAccessible(QLabel& label, Figure figure);

    // From now on the tree reads label as the value `figure` gives, named `name`.
    static void Install(QLabel& label, const QString& name, Figure figure);
    // Tells an assistive technology that the figure changed: a label with a
    // name of its own tells nothing. Costs nothing without one.
    static void FigureChanged(QLabel& label);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    // The game alone sets its figures.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    Figure figure_;
};

} // namespace korvel
