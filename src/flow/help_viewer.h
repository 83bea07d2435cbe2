// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_file.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QWindow;

namespace korvel {

// The window that shows the help file: contents, index and search beside the
// topic text. One viewer serves the whole program and stays open beside the
// game until the main window closes, taking input whatever dialog is open.
// Back and Forward walk the topics shown since it opened, as a browser does.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(HelpFile help, QWidget* parent = nullptr);

    void ShowContents();
    // Shows the topic; an unknown number shows the contents.
    void ShowTopic(int contextNumber);
    void GoBack();
    void GoForward();
    // A topic: link opens its topic here, a web link the desktop's browser.
    void OpenLink(const QUrl& url);

    int currentTopic() const { return currentTopic_; }
    QTextBrowser* browser() const { return browser_; }
    QAction* backAction() const { return back_; }
    QAction* forwardAction() const { return forward_; }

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
    // Shows the topic without touching the history.
    void Display(const HelpTopic& topic);
    // Shows the last topic of from, the one shown going onto to.
    void Step(QList<int>& from, QList<int>& to);
    void UpdateHistoryActions();
    void FocusTabField(int tab);

    HelpFile help_;
    int currentTopic_ = -1;
    QList<int> backTopics_;
    QList<int> forwardTopics_;
    QTabWidget* tabs_;
    QListWidget* contentsList_;
    QLineEdit* indexFilter_;
    QListWidget* indexList_;
    QLineEdit* searchField_;
    QListWidget* searchResults_;
    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    QPointer<QWindow> followedModal_;
};

} // namespace korvel
