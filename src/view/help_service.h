// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;

namespace korvel {

// The help a window can ask for: the help file's contents, a topic by its
// context number, and a topic as a small "What's this?" popup.
class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void ShowContents() = 0;
    virtual void ShowTopic(int contextNumber) = 0;
    virtual void ShowWhatsThis(int contextNumber, const QPoint& globalPosition) = 0;
    // The window that asked for help is closing: put the help away.
    virtual void Quit() {}
};

} // namespace korvel
