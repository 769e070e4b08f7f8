#pragma once

#include "platform/clipboard.h"

#include <QString>
#include <vector>

namespace honomitsu::testing {

/// An in-memory clipboard. Set failing to make every call refuse, as a
/// clipboard held by another program would; failingSetText to refuse only
/// the text that would be set.
class FakeClipboard final : public platform::Clipboard {
  public:
    QString content;
    bool failing = false;
    bool failingSetText = false;
    std::vector<QString> calls; // "clear", "setText", "text" in call order

    FakeClipboard() = default;
    bool clear() override {
        calls.emplace_back(QStringLiteral("clear"));
        if (failing) {
            return false;
        }
        content.clear();
        return true;
    }
    bool setText(const QString& text) override {
        calls.emplace_back(QStringLiteral("setText"));
        if (failing || failingSetText) {
            return false;
        }
        content = text;
        return true;
    }
    std::optional<QString> text() override {
        calls.emplace_back(QStringLiteral("text"));
        if (failing) {
            return std::nullopt;
        }
        return content;
    }
};

} // namespace honomitsu::testing
