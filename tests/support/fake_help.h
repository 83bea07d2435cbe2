// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help_service.h"

#include <vector>

namespace korvel {

// Records the topics asked for instead of opening any help.
class FakeHelp final : public HelpService {
public:
    void ShowContents() override { ++contents; }
    void ShowTopic(int contextNumber) override { topics.push_back(contextNumber); }
    void ShowWhatsThis(int contextNumber, const QPoint&) override {
        whatsThis.push_back(contextNumber);
    }
    void Quit() override { ++quits; }

    int contents = 0;
    std::vector<int> topics;
    std::vector<int> whatsThis;
    int quits = 0;
};

} // namespace korvel
