// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_desk.h"

#include "announcement_accessible.h"
#include "help_viewer.h"
#include "prompts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QWhatsThis>
#include <QWhatsThisClickedEvent>
#include <functional>

namespace korvel {

namespace {

// The popup Qt shows for "What's this?" is a window of its own without a
// role or a text for assistive tools, so a screen reader passes it by. As a
// notification it is read out the moment it shows.
QAccessibleInterface* HelpPopupInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QWhatsThat") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

// The reader asks for the text only once the event loop runs again, by then
// the shown popup carries it.
void NameShownPopup(const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QWhatsThat") && window->isVisible()) {
            window->setAccessibleName(text);
        }
    }
}

// Hands the link of a clicked "What's this?" popup on.
class PopupLinkTarget final : public QWidget {
public:
    explicit PopupLinkTarget(std::function<void(const QString&)> follow)
        : follow_(std::move(follow)) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WhatsThisClicked) {
            follow_(static_cast<QWhatsThisClickedEvent*>(event)->href());
            return true;
        }
        return QWidget::event(event);
    }

private:
    std::function<void(const QString&)> follow_;
};

} // namespace

HelpDesk::HelpDesk(QString path, Prompts& prompts)
    : path_(std::move(path)), prompts_(prompts),
      linkTarget_(std::make_unique<PopupLinkTarget>(
          [this](const QString& href) { FollowPopupLink(href); })) {
    static const bool installed = [] {
        QAccessible::installFactory(HelpPopupInterface);
        return true;
    }();
    static_cast<void>(installed);
}

HelpDesk::~HelpDesk() {
    // An open popup would tell the window about to go of a click.
    QWhatsThis::hideText();
    if (spokenPopup_ != 0) {
        QAccessible::deleteAccessibleInterface(spokenPopup_);
    }
}

const HelpFile* HelpDesk::Help() {
    if (!help_) {
        QString error;
        help_ = HelpFile::Load(path_, &error);
        if (!help_) {
            prompts_.Critical(tr("Korvel Help"), error);
            return nullptr;
        }
    }
    return &*help_;
}

HelpViewer* HelpDesk::Viewer() {
    if (viewer_ == nullptr) {
        const HelpFile* help = Help();
        if (help == nullptr) {
            return nullptr;
        }
        viewer_ = std::make_unique<HelpViewer>(*help);
        // An open help window must not keep the program alive once the game's
        // window has closed.
        viewer_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return viewer_.get();
}

void HelpDesk::ShowContents() {
    if (HelpViewer* viewer = Viewer()) {
        viewer->ShowContents();
    }
}

void HelpDesk::ShowTopic(int contextNumber) {
    if (HelpViewer* viewer = Viewer()) {
        viewer->ShowTopic(contextNumber);
    }
}

void HelpDesk::ShowWhatsThis(int contextNumber, const QPoint& globalPosition) {
    const HelpFile* help = Help();
    if (help == nullptr) {
        return;
    }
    QString text = HelpViewer::TopicHtml(*help, contextNumber);
    if (text.isEmpty()) {
        text = tr("The help file %1 has no topic %2.")
                   .arg(path_.toHtmlEscaped(), QString::number(contextNumber));
    }
    // The popup keeps to the screen of the window it is given.
    if (QScreen* screen = QGuiApplication::screenAt(globalPosition)) {
        linkTarget_->setScreen(screen);
    }
    QWhatsThis::showText(globalPosition, text, linkTarget_.get());
    const QString plain = QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    NameShownPopup(plain);
    SpeakPopup(plain);
}

// A reader passes by the popup, a window of its own: its text is told as
// the news of the window it was asked for in, as the game's moves are.
void HelpDesk::SpeakPopup(const QString& text) {
    QWidget* window = QApplication::activeWindow();
    if (!QAccessible::isActive() || window == nullptr) {
        return;
    }
    if (spokenPopup_ != 0) {
        QAccessible::deleteAccessibleInterface(spokenPopup_);
    }
    auto* news = new AnnouncementAccessible(*window);
    news->SetNews(text);
    spokenPopup_ = QAccessible::registerAccessibleInterface(news);
    QAccessibleEvent shown(news, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void HelpDesk::FollowPopupLink(const QString& href) {
    // A popup whose link was taken stays open unless put away.
    QWhatsThis::hideText();
    if (HelpViewer* viewer = Viewer()) {
        viewer->OpenLink(QUrl(href));
    }
}

void HelpDesk::Quit() {
    QWhatsThis::hideText();
    // Only the window goes; help_ stays loaded, so a later request opens a new window without
    // reading the file again.
    viewer_.reset();
}

} // namespace korvel
