// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_service.h"

#include <QPoint>
#include <vector>

namespace korvel {

// Records the topics asked for instead of opening any help.
class FakeHelp final : public HelpService {
public:
    void ShowContents() override { ++contents; }
    void ShowTopic(int contextNumber) override { topics.push_back(contextNumber); }
    void ShowWhatsThis(int contextNumber, const QPoint& globalPosition) override {
        whatsThis.push_back(contextNumber);
        whatsThisAt.push_back(globalPosition);
    }
    void Quit() override { ++quits; }

    int contents = 0;
    std::vector<int> topics;
    std::vector<int> whatsThis;
    std::vector<QPoint> whatsThisAt;
    int quits = 0;
};

} // namespace korvel
