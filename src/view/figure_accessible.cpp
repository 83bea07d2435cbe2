// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_accessible.h"

#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <utility>

namespace korvel {

namespace {

// Lets an assistive technology read a label's figure as a value. Install files a callback for the
// label in a table shared by the process. Qt's accessibility layer then calls Create, which looks
// the object up there and builds an interface only for a label it finds. That interface asks its
// callback at each query and stores no figure, so FigureChanged has to be called for a change to
// be announced.
QHash<const QObject*, FigureAccessible::Figure>& Figures() {
    static QHash<const QObject*, FigureAccessible::Figure> figures;
    return figures;
}

} // namespace

FigureAccessible::FigureAccessible(QLabel& label, Figure figure)
    : QAccessibleWidget(&label, QAccessible::StaticText), figure_(std::move(figure)) {}

QAccessibleInterface* FigureAccessible::Create(const QString& /*className*/, QObject* object) {
    const auto found = Figures().constFind(object);
    if (found == Figures().cend()) {
        // Null tells Qt that this factory does not serve the object, and it goes on to the others.
        return nullptr;
    }
    return new FigureAccessible(*static_cast<QLabel*>(object), *found);
}

void FigureAccessible::Install(QLabel& label, const QString& name, Figure figure) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&FigureAccessible::Create);
        return true;
    }();
    static_cast<void>(factoryInstalled);
    Figures().insert(&label, std::move(figure));
    // The table is keyed by address. Without the removal, a later object at the same address would
    // be cast to QLabel in Create.
    QObject::connect(&label, &QObject::destroyed, [key = &label] { Figures().remove(key); });
    label.setAccessibleName(name);
}

void FigureAccessible::FigureChanged(QLabel& label) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&label);
    if (tree == nullptr || tree->valueInterface() == nullptr) {
        return;
    }
    QAccessibleValueChangeEvent event(&label, tree->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
}

QString FigureAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        const QVariant value = currentValue();
        return value.isValid() ? QString::number(value.toInt()) : QString();
    }
    return QAccessibleWidget::text(t);
}

void* FigureAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        // The cast moves the pointer to the second base; through void* nothing else would adjust
        // it.
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant FigureAccessible::currentValue() const {
    const std::optional<int> figure = figure_();
    return figure ? QVariant(*figure) : QVariant();
}

} // namespace korvel
