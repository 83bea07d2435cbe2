// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <cstdint>

namespace korvel {

class BoardAccessible;

// One cell of a board view in the accessibility tree. It has no widget of
// its own: the board's interface answers for it.
class BoardCellAccessible : public QAccessibleInterface {
public:
    BoardCellAccessible(const BoardAccessible& board, std::int16_t column, std::int16_t row);

    std::int16_t column() const { return column_; }
    std::int16_t row() const { return row_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

private:
    const BoardAccessible& board_;
    std::int16_t column_;
    std::int16_t row_;
};

} // namespace korvel
