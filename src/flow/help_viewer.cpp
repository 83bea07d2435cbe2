// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_viewer.h"

#include "window_utilities.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace korvel {

namespace {

// Shows one help topic at a time beside three ways of finding it: contents, index and search. The
// entries of all three lists carry a topic number under one item role, and a chosen entry or a
// topic link ends in ShowTopic, which records the topic left, draws the new one through Display
// and brings the window forward through Present. Back and Forward share Step, which moves numbers
// between two stacks and skips Present. Apart from this, the window keeps itself usable under
// modal boxes by changing its transient parent as they open and close.
constexpr int topicRole = Qt::UserRole;

// The item has no list yet; the list it is added to takes ownership of it.
QListWidgetItem* TopicItem(const QString& text, int contextNumber) {
    auto* item = new QListWidgetItem(text);
    item->setData(topicRole, contextNumber);
    return item;
}

// The index's entries that lead to more than one topic stand as a heading
// over their topics' titles, indented below it.
const QString indent = QStringLiteral("\u2003\u2003");

// The shortcut is set before the tool tip, since the tip's %1 is filled with the key read back
// from the action in the desktop's own notation. The action starts disabled because no history
// exists yet.
QAction* HistoryAction(QWidget& viewer, QStyle::StandardPixmap icon, const QString& text,
                       QKeySequence::StandardKey key, const QString& toolTip) {
    auto* action = new QAction(viewer.style()->standardIcon(icon), text, &viewer);
    action->setShortcut(key);
    action->setToolTip(toolTip.arg(action->shortcut().toString(QKeySequence::NativeText)));
    action->setEnabled(false);
    return action;
}

} // namespace

// The child widgets are made without a parent and get one from the tabs, layouts and splitter
// below. The two actions belong to the viewer from the start; its QWidget base is already built by
// then, so HistoryAction can ask it for its style.
HelpViewer::HelpViewer(HelpFile help, QWidget* parent)
    : QWidget(parent, Qt::Window), help_(std::move(help)), tabs_(new QTabWidget),
      contentsList_(new QListWidget), indexFilter_(new QLineEdit), indexList_(new QListWidget),
      searchField_(new QLineEdit), searchResults_(new QListWidget), browser_(new QTextBrowser),
      back_(HistoryAction(*this, QStyle::SP_ArrowBack, tr("Back"), QKeySequence::Back,
                          tr("Back to the topic shown before (%1)"))),
      forward_(HistoryAction(*this, QStyle::SP_ArrowForward, tr("Forward"), QKeySequence::Forward,
                             tr("Forward to the topic shown next (%1)"))) {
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
    // Filled once by hand with no filter, since the field's signal is connected further down and
    // fires only when its text changes.
    FillIndex({});

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchField_->setPlaceholderText(tr("Words to search for"));
    searchField_->setClearButtonEnabled(true);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(searchResults_);

    // The order of these tabs matters: ShowContents selects position 0, and FocusTabField knows
    // the index as 1 and the search as 2.
    tabs_->addTab(contentsList_, tr("Contents"));
    tabs_->addTab(indexPage, tr("Index"));
    tabs_->addTab(searchPage, tr("Search"));

    // Topic links are followed here; links to the web go to the desktop's browser.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::OpenLink);

    auto* history = new QToolBar;
    history->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    history->addAction(back_);
    history->addAction(forward_);
    connect(back_, &QAction::triggered, this, &HelpViewer::GoBack);
    connect(forward_, &QAction::triggered, this, &HelpViewer::GoForward);
    auto* topicPage = new QWidget;
    auto* topicLayout = new QVBoxLayout(topicPage);
    topicLayout->setContentsMargins(0, 0, 0, 0);
    topicLayout->setSpacing(0);
    topicLayout->addWidget(history);
    topicLayout->addWidget(browser_);

    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    // A shortcut works only for an action that belongs to a widget; being the viewer's child
    // object is not enough.
    addAction(close);
    // Backspace goes back as in a browser, wherever it types no text.
    for (QWidget* reader :
         QWidgetList{browser_, contentsList_, indexList_, searchResults_, tabs_->tabBar()}) {
        reader->installEventFilter(this);
    }

    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(topicPage);
    // When the window grows, the topic text takes the added width and the tabs keep theirs.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(760, 520);

    const auto openItem = [this](QListWidgetItem* item) {
        // An index heading carries no number. Without the check its empty data would read as 0 and
        // a click on it would turn the page.
        if (item != nullptr && item->data(topicRole).isValid()) {
            ShowTopic(item->data(topicRole).toInt());
        }
    };
    // Where a click also activates, one click runs openItem twice. The second call finds its topic
    // already shown, so the history gains no double entry.
    connect(contentsList_, &QListWidget::itemActivated, this, openItem);
    connect(contentsList_, &QListWidget::itemClicked, this, openItem);
    connect(indexList_, &QListWidget::itemActivated, this, openItem);
    connect(indexList_, &QListWidget::itemClicked, this, openItem);
    connect(searchResults_, &QListWidget::itemActivated, this, openItem);
    connect(searchResults_, &QListWidget::itemClicked, this, openItem);
    connect(indexFilter_, &QLineEdit::textChanged, this, &HelpViewer::FillIndex);
    connect(searchField_, &QLineEdit::textChanged, this, &HelpViewer::FillSearch);
    connect(tabs_, &QTabWidget::currentChanged, this, &HelpViewer::FocusTabField);
}

void HelpViewer::ShowContents() {
    tabs_->setCurrentIndex(0);
    const HelpTopic* contents = help_.Contents();
    // When there is no contents page, 0 is only a number to ask for; if no topic has it either,
    // ShowTopic returns and the window is not shown.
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
    if (topic->contextNumber != currentTopic_) {
        // Before the first topic the current number is -1, which must not enter the history. Going
        // from 90 to 208 puts 90 on the back list and empties the forward list, as that path no
        // longer follows from here.
        if (currentTopic_ >= 0) {
            backTopics_.append(currentTopic_);
            forwardTopics_.clear();
            UpdateHistoryActions();
        }
        Display(*topic);
    }
    Present();
}

void HelpViewer::GoBack() {
    Step(backTopics_, forwardTopics_);
}

void HelpViewer::GoForward() {
    Step(forwardTopics_, backTopics_);
}

void HelpViewer::Step(QList<int>& from, QList<int>& to) {
    if (!from.isEmpty()) {
        // The topic being left is saved first, because Display overwrites currentTopic_. With 90
        // on the back list and 208 shown, going back puts 208 on the forward list and shows 90.
        // The lookup needs no null check: the lists hold only numbers of topics already shown from
        // this same help.
        to.append(currentTopic_);
        Display(*help_.Topic(from.takeLast()));
        UpdateHistoryActions();
    }
}

void HelpViewer::Display(const HelpTopic& topic) {
    currentTopic_ = topic.contextNumber;
    browser_->setMarkdown(QStringLiteral("## ") + topic.title + QStringLiteral("\n\n") +
                          topic.markdown);
    // A reader learns which topic it is in, as a sighted player does from its heading.
    browser_->setAccessibleName(topic.title);
    // Keeps the contents in step with topics reached by link, index, search or history. Setting
    // the row emits neither itemClicked nor itemActivated, so this does not lead back into
    // ShowTopic.
    for (int row = 0; row < contentsList_->count(); ++row) {
        if (contentsList_->item(row)->data(topicRole).toInt() == currentTopic_) {
            contentsList_->setCurrentRow(row);
        }
    }
}

void HelpViewer::UpdateHistoryActions() {
    back_->setEnabled(!backTopics_.isEmpty());
    forward_->setEnabled(!forwardTopics_.isEmpty());
}

// A tab with a field is opened to type into it.
void HelpViewer::FocusTabField(int tab) {
    if (tab == 1) {
        indexFilter_->setFocus(Qt::TabFocusReason);
    } else if (tab == 2) {
        searchField_->setFocus(Qt::TabFocusReason);
    }
}

QString HelpViewer::TopicHtml(const HelpFile& help, int contextNumber) {
    const HelpTopic* topic = help.Topic(contextNumber);
    if (topic == nullptr) {
        return {};
    }
    // A document of its own turns the Markdown into HTML, so no viewer has to exist. The blank
    // line after the bold title makes it a separate paragraph.
    QTextDocument document;
    document.setMarkdown(QStringLiteral("**") + topic->title + QStringLiteral("**\n\n") +
                         topic->markdown);
    return document.toHtml();
}

bool HelpViewer::event(QEvent* event) {
    // Qt sends this when a modal window starts to block the viewer, which is the moment to attach
    // to that window. The base class still gets the event.
    if (event->type() == QEvent::WindowBlocked) {
        FollowModalWindow();
    }
    return QWidget::event(event);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == followedModal_ && event->type() == QEvent::Hide) {
        FollowModalWindow();
    }
    // The filter also sits on the followed box's QWindow, which receives key presses too. The
    // widget check keeps a Backspace typed in that box from turning the help back.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier) {
            GoBack();
            return true;
        }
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
    // Only one box is watched at a time. The guarded pointer is null if the old box has been
    // destroyed meanwhile.
    if (followedModal_ != nullptr) {
        followedModal_->removeEventFilter(this);
    }
    followedModal_ = modal;
    if (modal != nullptr) {
        modal->installEventFilter(this);
    }
    // With no modal window left this passes null, and the viewer stands on its own again.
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
    const QList<QPair<QString, int>> entries = help_.Index();
    // Walks the sorted entries one group of equal words at a time. "Rules" for 90, "rules" for 90
    // and "rules" for 208 form one group with the numbers 90 and 208, headed by the first
    // spelling.
    for (qsizetype first = 0; first < entries.size();) {
        const QString& word = entries[first].first;
        QList<int> numbers;
        qsizetype next = first;
        for (; next < entries.size() && entries[next].first.compare(word, Qt::CaseInsensitive) == 0;
             ++next) {
            if (!numbers.contains(entries[next].second)) {
                numbers.append(entries[next].second);
            }
        }
        // Moved on before the filter is tested, so that skipping a word still advances the loop.
        // The reference to the word stays bound to the group's first entry.
        first = next;
        if (!filter.isEmpty() && !word.contains(filter, Qt::CaseInsensitive)) {
            continue;
        }
        if (numbers.size() == 1) {
            indexList_->addItem(TopicItem(word, numbers.first()));
            continue;
        }
        auto* heading = new QListWidgetItem(word);
        // Enabled but not selectable, so the heading is drawn as normal text yet can't be picked
        // as an entry.
        heading->setFlags(Qt::ItemIsEnabled);
        indexList_->addItem(heading);
        for (const int number : numbers) {
            indexList_->addItem(TopicItem(indent + help_.Topic(number)->title, number));
        }
    }
}

// Runs on every change of the field and rebuilds the list from nothing, keeping the order Search
// gives.
void HelpViewer::FillSearch(const QString& query) {
    searchResults_->clear();
    for (const int number : help_.Search(query)) {
        searchResults_->addItem(TopicItem(help_.Topic(number)->title, number));
    }
}

void HelpViewer::OpenLink(const QUrl& url) {
    if (url.scheme() == QLatin1String("topic")) {
        // In topic:208 the path is "208". A path that is no number reads as 0, and ShowTopic falls
        // back to the contents if no topic has that number. Links of other schemes do nothing.
        ShowTopic(url.path().toInt());
    } else if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
        QDesktopServices::openUrl(url);
    }
}

} // namespace korvel
