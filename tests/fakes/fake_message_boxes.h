#pragma once

#include "platform/message_boxes.h"

#include <QString>
#include <vector>

namespace honomitsu::testing {

/// Records every message box instead of showing it.
class FakeMessageBoxes final : public platform::MessageBoxes {
  public:
    struct Shown {
        QString text;
        platform::MessageIcon icon;
    };
    std::vector<Shown> shown;

    FakeMessageBoxes() = default;
    void show(QWidget* /*owner*/, const QString& text, platform::MessageIcon icon) override {
        shown.push_back({text, icon});
    }
};

} // namespace honomitsu::testing
