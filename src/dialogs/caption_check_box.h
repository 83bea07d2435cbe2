// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QString>

namespace korvel {

// A check box whose caption stands left of the box and wraps over as many
// lines as its place allows. A click anywhere on it toggles the box.
class CaptionCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CaptionCheckBox(const QString& text, QWidget* parent = nullptr);

    // The room left of the box, and the part of it the wrapped caption's lines take.
    QRect CaptionRect() const;
    QRect CaptionTextRect() const;
    // Whether the wrapped caption fits that room.
    bool CaptionFits() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QRect IndicatorRect() const;

    static constexpr int captionFlags = int(Qt::AlignLeft) | int(Qt::AlignVCenter) |
                                        int(Qt::TextWordWrap) | int(Qt::TextShowMnemonic);
};

} // namespace korvel
