// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QStatusBar>
#include <QString>
#include <cstdint>

class QLabel;

namespace korvel {

// The status bar fStatB: four panels of equal width, found by key, for the
// score factor ("sf"), the free space in the Dump ("fc"), the live blocks in
// the Korvel ("fkorvel") and the best stored score ("hs"), which can show the
// record mark beside its text.
class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The text label of the panel of the key, or null for an unknown key.
    QLabel* Panel(const QString& key) const;

    void ShowFactorPanel(float scoreFactor);
    void ShowFreePanel(int freeSpace);
    void ShowLivePanel(int liveBlocks);
    void ShowBestPanel(std::int32_t bestScore);

    // The picture beside the "hs" text; a null pixmap removes it.
    void SetRecordMark(const QPixmap& mark);
    QLabel* recordMark() const { return recordMark_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddPanel(const QString& key, Qt::Alignment alignment, const QString& text);
    void ShowPanelText(const QString& key, const QString& text);

    // Shrinks the panels' font, down to a legible size, until every text fits
    // its panel: the panels are narrow at the window's smallest size. Only a
    // shown bar is fitted; showing it fits it.
    void FitTexts();

    QLabel* recordMark_ = nullptr;
};

} // namespace korvel
