#pragma once

#include "document/document_host.h"

#include <QString>

namespace honomitsu::testing {

/// Text1 and Text2 as plain texts, with the selection start of Text1.
class FakeDocumentHost final : public DocumentHost {
  public:
    QString text1;
    qsizetype text1SelectionStart = 0;
    qsizetype text1SelectionLength = 0;
    QString output;

    FakeDocumentHost() = default;
    void moveText1CaretToEnd() override {
        text1SelectionStart = text1.size();
        text1SelectionLength = 0;
    }
    [[nodiscard]] QString text2() const override { return output; }
    [[nodiscard]] QWidget* dialogOwner() const override { return nullptr; }

    /// Text1 with the caret somewhere other than the end and a selection.
    void typeInput(const QString& text) {
        text1 = text;
        text1SelectionStart = 0;
        text1SelectionLength = text.size() > 1 ? 1 : 0;
    }
    [[nodiscard]] bool caretAtEnd() const {
        return text1SelectionStart == text1.size() && text1SelectionLength == 0;
    }
};

} // namespace honomitsu::testing
