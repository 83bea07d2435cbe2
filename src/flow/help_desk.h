// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_file.h"
#include "help_service.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace korvel {

class HelpViewer;
class Prompts;

// The program's help: one viewer window for the whole program, opened on the
// first request, and "What's this?" topics as popups at the pointer. The file
// is read on the first request; while it cannot be read, every request says
// so once, naming the path, and the next request tries the file again. A link
// in a popup opens the viewer at its topic.
class HelpDesk : public HelpService {
    Q_DECLARE_TR_FUNCTIONS(korvel::HelpDesk)

public:
    HelpDesk(QString path, Prompts& prompts);
    ~HelpDesk() override;

    void ShowContents() override;
    void ShowTopic(int contextNumber) override;
    void ShowWhatsThis(int contextNumber, const QPoint& globalPosition) override;
    void Quit() override;

    // Null until a request opened it, and again after Quit.
    HelpViewer* viewer() const { return viewer_.get(); }

private:
    const HelpFile* Help();
    HelpViewer* Viewer();
    void SpeakPopup(const QString& text);
    void FollowPopupLink(const QString& href);

    QString path_;
    // The news object that told a reader the last popup's text, or 0.
    QAccessible::Id spokenPopup_ = 0;
    Prompts& prompts_;
    std::optional<HelpFile> help_;
    std::unique_ptr<HelpViewer> viewer_;
    // The popup tells this never-shown window of a link clicked in it.
    std::unique_ptr<QWidget> linkTarget_;
};

} // namespace korvel
