// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_file.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QWindow;

namespace korvel {

// The window that shows the help file: contents, index and search beside the
// topic text. One viewer serves the whole program and stays open beside the
// game until the main window closes, taking input whatever dialog is open.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(HelpFile help, QWidget* parent = nullptr);

    void ShowContents();
    // Shows the topic; an unknown number shows the contents.
    void ShowTopic(int contextNumber);

    int currentTopic() const { return currentTopic_; }
    QTextBrowser* browser() const { return browser_; }

    // The topic as rich text for a "What's this?" popup; empty for an unknown number.
    static QString TopicHtml(const HelpFile& help, int contextNumber);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowModalWindow();
    void Present();
    void FillIndex(const QString& filter);
    void FillSearch(const QString& query);
    void OpenLink(const QUrl& url);

    HelpFile help_;
    int currentTopic_ = -1;
    QTabWidget* tabs_;
    QListWidget* contentsList_;
    QLineEdit* indexFilter_;
    QListWidget* indexList_;
    QLineEdit* searchField_;
    QListWidget* searchResults_;
    QTextBrowser* browser_;
    QPointer<QWindow> followedModal_;
};

} // namespace korvel
