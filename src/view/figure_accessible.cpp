// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_accessible.h"

#include <QAccessible>
#include <QLabel>
#include <QVariant>

namespace korvel {

namespace {

// Marks the labels this interface answers for.
constexpr char figureProperty[] = "accessibleFigure";

} // namespace

FigureAccessible::FigureAccessible(QLabel& figure)
    : QAccessibleWidget(&figure, QAccessible::StaticText) {}

// A null answer leaves the object to Qt's other factories, so labels without the mark keep their
// usual interface.
QAccessibleInterface* FigureAccessible::Create(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || !label->property(figureProperty).toBool()) {
        return nullptr;
    }
    return new FigureAccessible(*label);
}

void FigureAccessible::Install(QLabel& figure, const QString& name) {
    // A static's initialiser runs once, so the factory is registered once however many figures are
    // installed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&FigureAccessible::Create);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    // The mark goes on before the name: setting a name sends an accessibility event, which can
    // make Qt create and cache the label's interface, and without the mark that would be the plain
    // one.
    figure.setProperty(figureProperty, true);
    figure.setAccessibleName(name);
}

void FigureAccessible::FigureChanged(QLabel& figure) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The event carries the label's present text, so call this after setting the new figure.
    QAccessibleValueChangeEvent event(&figure, figure.text());
    QAccessible::updateAccessibility(&event);
}

QString FigureAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return static_cast<const QLabel*>(object())->text();
    }
    return QAccessibleWidget::text(t);
}

} // namespace korvel
