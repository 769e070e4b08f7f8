#pragma once

#include "platform/clipboard.h"

#include <QString>
#include <vector>

namespace honomitsu::testing {

/// An in-memory clipboard. Set failing to make every call refuse, as a
/// clipboard held by another program would; failingSetText to refuse only
/// the markup that would be set. markedText is the text marked with the mouse.
class FakeClipboard final : public platform::Clipboard {
  public:
    QString content;
    QString markedText;
    bool failing = false;
    bool failingSetText = false;
    std::vector<QString> calls; // "clear", "setMarkup", "text", "textForInput" in call order

    FakeClipboard() = default;
    bool clear() override {
        calls.emplace_back(QStringLiteral("clear"));
        if (failing) {
            return false;
        }
        content.clear();
        return true;
    }
    bool setMarkup(const QString& markup) override {
        calls.emplace_back(QStringLiteral("setMarkup"));
        if (failing || failingSetText) {
            return false;
        }
        content = markup;
        return true;
    }
    std::optional<QString> text() override {
        calls.emplace_back(QStringLiteral("text"));
        if (failing) {
            return std::nullopt;
        }
        return content;
    }
    /// No more than the box asked for, as the real reader may stop there, so
    /// that a paste which asks for too few units is seen to lose text.
    std::optional<QString> textForInput(int maxUnits, platform::PasteSource source) override {
        calls.emplace_back(QStringLiteral("textForInput"));
        if (failing) {
            return std::nullopt;
        }
        return (source == platform::PasteSource::MarkedText ? markedText : content).left(maxUnits);
    }
};

} // namespace honomitsu::testing
