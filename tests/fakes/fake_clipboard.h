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
    bool contentIsHtml = false; // set with setMarkup, which offers text/html beside it
    // "clear", "setMarkup", "setPlainText", "text", "textForInput" in call order
    std::vector<QString> calls;

    FakeClipboard() = default;
    bool clear() override {
        calls.emplace_back(QStringLiteral("clear"));
        if (failing) {
            return false;
        }
        content.clear();
        contentIsHtml = false;
        return true;
    }
    bool setMarkup(const QString& markup) override {
        calls.emplace_back(QStringLiteral("setMarkup"));
        if (failing || failingSetText) {
            return false;
        }
        content = markup;
        contentIsHtml = true;
        return true;
    }
    bool setPlainText(const QString& text) override {
        calls.emplace_back(QStringLiteral("setPlainText"));
        if (failing || failingSetText) {
            return false;
        }
        content = text;
        contentIsHtml = false;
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
