#pragma once

#include "platform/keystrokes.h"

#include <QString>
#include <functional>
#include <vector>

namespace honomitsu::testing {

/// Records the keys sent. When deliver is set it is called with them (a test
/// may hand them to QtKeystrokes or trigger the matching action itself) and
/// its answer is returned; otherwise send() answers with answer.
class FakeKeystrokes final : public platform::Keystrokes {
  public:
    std::vector<QString> sent;
    std::function<bool(const QString&)> deliver;
    bool answer = true;

    FakeKeystrokes() = default;
    bool send(const QString& keys) override {
        sent.push_back(keys);
        return deliver ? deliver(keys) : answer;
    }
};

} // namespace honomitsu::testing
