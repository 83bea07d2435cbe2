// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_desk.h"

#include "help_viewer.h"
#include "prompts.h"

#include <QWhatsThis>

namespace korvel {

// Serves help requests from a file that is loaded only when first needed. Requests for the
// contents or a topic go through Viewer(), which builds the window once from what Help() has
// loaded; a popup asks Help() directly and opens no window. A failed load leaves both members
// empty, so the request ends there.
HelpDesk::HelpDesk(QString path, Prompts& prompts) : path_(std::move(path)), prompts_(prompts) {}

HelpDesk::~HelpDesk() = default;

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
        // Both values go in through one arg call, so a path that happens to contain "%2" is not
        // itself filled in.
        text = tr("The help file %1 has no topic %2.")
                   .arg(path_.toHtmlEscaped(), QString::number(contextNumber));
    }
    QWhatsThis::showText(globalPosition, text);
}

void HelpDesk::Quit() {
    QWhatsThis::hideText();
    // Only the window goes; help_ stays loaded, so a later request opens a new window without
    // reading the file again.
    viewer_.reset();
}

} // namespace korvel
