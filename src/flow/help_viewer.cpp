// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_viewer.h"

#include "window_utilities.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace korvel {

namespace {

constexpr int topicRole = Qt::UserRole;

QListWidgetItem* TopicItem(const QString& text, int contextNumber) {
    auto* item = new QListWidgetItem(text);
    item->setData(topicRole, contextNumber);
    return item;
}

} // namespace

HelpViewer::HelpViewer(HelpFile help, QWidget* parent)
    : QWidget(parent, Qt::Window), help_(std::move(help)), tabs_(new QTabWidget),
      contentsList_(new QListWidget), indexFilter_(new QLineEdit), indexList_(new QListWidget),
      searchField_(new QLineEdit), searchResults_(new QListWidget), browser_(new QTextBrowser) {
    setWindowTitle(tr("Korvel Help"));
    setObjectName(QStringLiteral("helpViewer"));

    for (const HelpTopic& topic : help_.topics()) {
        contentsList_->addItem(TopicItem(topic.title, topic.contextNumber));
    }

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexFilter_->setPlaceholderText(tr("Type a word to find it in the index"));
    indexFilter_->setClearButtonEnabled(true);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(indexList_);
    FillIndex({});

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchField_->setPlaceholderText(tr("Words to search for"));
    searchField_->setClearButtonEnabled(true);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(searchResults_);

    tabs_->addTab(contentsList_, tr("Contents"));
    tabs_->addTab(indexPage, tr("Index"));
    tabs_->addTab(searchPage, tr("Search"));

    // Topic links are followed here; links to the web go to the desktop's browser.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::OpenLink);

    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(760, 520);

    const auto openItem = [this](QListWidgetItem* item) {
        if (item != nullptr) {
            ShowTopic(item->data(topicRole).toInt());
        }
    };
    connect(contentsList_, &QListWidget::itemActivated, this, openItem);
    connect(contentsList_, &QListWidget::itemClicked, this, openItem);
    connect(indexList_, &QListWidget::itemActivated, this, openItem);
    connect(indexList_, &QListWidget::itemClicked, this, openItem);
    connect(searchResults_, &QListWidget::itemActivated, this, openItem);
    connect(searchResults_, &QListWidget::itemClicked, this, openItem);
    connect(indexFilter_, &QLineEdit::textChanged, this, &HelpViewer::FillIndex);
    connect(searchField_, &QLineEdit::textChanged, this, &HelpViewer::FillSearch);
}

void HelpViewer::ShowContents() {
    tabs_->setCurrentIndex(0);
    const HelpTopic* contents = help_.Contents();
    ShowTopic(contents != nullptr ? contents->contextNumber : 0);
}

void HelpViewer::ShowTopic(int contextNumber) {
    const HelpTopic* topic = help_.Topic(contextNumber);
    if (topic == nullptr) {
        topic = help_.Contents();
    }
    if (topic == nullptr) {
        return;
    }
    currentTopic_ = topic->contextNumber;
    browser_->setMarkdown(QStringLiteral("## ") + topic->title + QStringLiteral("\n\n") +
                          topic->markdown);
    for (int row = 0; row < contentsList_->count(); ++row) {
        if (contentsList_->item(row)->data(topicRole).toInt() == currentTopic_) {
            contentsList_->setCurrentRow(row);
        }
    }
    Present();
}

QString HelpViewer::TopicHtml(const HelpFile& help, int contextNumber) {
    const HelpTopic* topic = help.Topic(contextNumber);
    if (topic == nullptr) {
        return {};
    }
    QTextDocument document;
    document.setMarkdown(QStringLiteral("**") + topic->title + QStringLiteral("**\n\n") +
                         topic->markdown);
    return document.toHtml();
}

bool HelpViewer::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        FollowModalWindow();
    }
    return QWidget::event(event);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == followedModal_ && event->type() == QEvent::Hide) {
        FollowModalWindow();
    }
    return QWidget::eventFilter(watched, event);
}

// A modal box blocks every window that is not its own transient child. So the
// viewer becomes a transient child of the newest open box, and of the next one
// when that box closes: it keeps taking input, and the box does too, since the
// viewer itself is never modal.
void HelpViewer::FollowModalWindow() {
    QWindow* viewer = windowHandle();
    QWindow* modal = QGuiApplication::modalWindow();
    // A box the viewer opened over itself blocks it, as a box should, and the
    // viewer keeps following the box below for when this one closes.
    if (modal != nullptr && viewer->isAncestorOf(modal, QWindow::IncludeTransients)) {
        return;
    }
    if (followedModal_ != nullptr) {
        followedModal_->removeEventFilter(this);
    }
    followedModal_ = modal;
    if (modal != nullptr) {
        modal->installEventFilter(this);
    }
    viewer->setTransientParent(modal);
}

void HelpViewer::Present() {
    // A compositor grants activation to no client that asks for it unbidden,
    // but a window shown afresh comes to the front.
    if (UnderWaylandCompositor() && isVisible() && !isActiveWindow()) {
        hide();
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::FillIndex(const QString& filter) {
    indexList_->clear();
    for (const auto& [entry, number] : help_.Index()) {
        if (filter.isEmpty() || entry.contains(filter, Qt::CaseInsensitive)) {
            indexList_->addItem(TopicItem(entry, number));
        }
    }
}

void HelpViewer::FillSearch(const QString& query) {
    searchResults_->clear();
    for (const int number : help_.Search(query)) {
        searchResults_->addItem(TopicItem(help_.Topic(number)->title, number));
    }
}

void HelpViewer::OpenLink(const QUrl& url) {
    if (url.scheme() == QLatin1String("topic")) {
        ShowTopic(url.path().toInt());
    } else if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
        QDesktopServices::openUrl(url);
    }
}

} // namespace korvel
