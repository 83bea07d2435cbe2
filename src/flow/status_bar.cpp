// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_bar.h"

#include "number_text.h"
#include "shaped_text_style.h"
#include "twips.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <qdrawutil.h>

namespace korvel {

namespace {

constexpr double panelMinimumWidth = 500;
constexpr qreal smallestPointSize = 6.5;
const QStringList panelKeys{QStringLiteral("sf"), QStringLiteral("fc"), QStringLiteral("fkorvel"),
                            QStringLiteral("hs")};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    AddPanel(QStringLiteral("sf"), Qt::AlignLeft, tr("Score factor"));
    AddPanel(QStringLiteral("fc"), Qt::AlignHCenter, QString());
    AddPanel(QStringLiteral("fkorvel"), Qt::AlignHCenter, QString());
    QLabel* best = AddPanel(QStringLiteral("hs"), Qt::AlignRight, QString());
    // The mark sits left of the right-aligned text, inside the same panel.
    auto* row = new QHBoxLayout(best);
    row->setContentsMargins(best->contentsMargins());
    recordMark_ = new QLabel(best);
    recordMark_->setObjectName(QStringLiteral("hsMark"));
    // A picture alone tells a screen reader nothing.
    recordMark_->setAccessibleName(tr("New high score"));
    recordMark_->hide();
    row->addWidget(recordMark_);
    row->addStretch(1);
}

QLabel* StatusBar::Panel(const QString& key) const {
    return findChild<QLabel*>(key, Qt::FindDirectChildrenOnly);
}

void StatusBar::ShowFactorPanel(float scoreFactor) {
    ShowPanelText(
        QStringLiteral("sf"),
        tr("Score factor : %1").arg(LocalNumberText(static_cast<double>(scoreFactor), 2)));
}

void StatusBar::ShowFreePanel(int freeSpace) {
    ShowPanelText(QStringLiteral("fc"), tr("Free space in Dump : %1").arg(freeSpace));
}

void StatusBar::ShowLivePanel(int liveBlocks) {
    ShowPanelText(QStringLiteral("fkorvel"), tr("Live blocks in Korvel : %1").arg(liveBlocks));
}

void StatusBar::ShowBestPanel(std::int32_t bestScore) {
    ShowPanelText(QStringLiteral("hs"), tr("High score : %1").arg(bestScore));
}

void StatusBar::ShowPanelText(const QString& key, const QString& text) {
    QLabel* panel = Panel(key);
    if (panel->text() == text) {
        return;
    }
    panel->setText(text);
    // At the bar's own font every other text fits already: a move measures
    // only the text it changed.
    if (isVisible() && panel->font() == font() &&
        QFontMetrics(panel->font()).horizontalAdvance(text) <= panel->contentsRect().width()) {
        return;
    }
    FitTexts();
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    FitTexts();
}

void StatusBar::showEvent(QShowEvent* event) {
    QStatusBar::showEvent(event);
    FitTexts();
}

void StatusBar::paintEvent(QPaintEvent* event) {
    QStatusBar::paintEvent(event);
    // Each figure in a sunken box of its own, since the common styles leave a
    // status bar's panels without edges and side by side the texts run
    // together. The box lies in the gap around the panel, so the texts keep
    // the panel's whole width.
    QPainter painter(this);
    for (const QString& key : panelKeys) {
        qDrawShadePanel(&painter, Panel(key)->geometry().adjusted(-1, -1, 1, 1), palette(), true);
    }
}

void StatusBar::SetRecordMark(const QPixmap& mark) {
    recordMark_->setPixmap(mark);
    recordMark_->setVisible(!mark.isNull());
}

void StatusBar::FitTexts() {
    // Until it is shown the bar has not laid out its panels: fitted to their
    // least widths, the texts would be measured at every size for nothing.
    QFont fitted = font();
    if (!isVisible() || fitted.pointSizeF() <= 0) {
        return;
    }
    const auto fits = [this](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (const QString& key : panelKeys) {
            const QLabel* panel = Panel(key);
            if (metrics.horizontalAdvance(panel->text()) > panel->contentsRect().width()) {
                return false;
            }
        }
        return true;
    };
    while (!fits(fitted) && fitted.pointSizeF() > smallestPointSize) {
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    for (const QString& key : panelKeys) {
        Panel(key)->setFont(fitted);
    }
}

QLabel* StatusBar::AddPanel(const QString& key, Qt::Alignment alignment, const QString& text) {
    auto* panel = new QLabel(text, this);
    panel->setObjectName(key);
    // The texts of the panels that stay are not shaped again at each move.
    panel->setStyle(&ShapedTextStyle::Shared());
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setMinimumWidth(ToPixels(panelMinimumWidth));
    // Ignoring the texts' own widths makes the four share the bar equally.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(panel, 1);
    return panel;
}

} // namespace korvel
