#pragma once

#include "platform/clipboard.h"
#include "platform/message_boxes.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace honomitsu {
class GeneratorState;
}

namespace honomitsu::window {

/// What the edit commands may see of the window besides the input box Text1:
/// the output box Text2, the refresh and the owner of their message box.
/// Form1 implements it; tests fake it.
class EditCommandsHost {
  public:
    virtual ~EditCommandsHost() = default;
    EditCommandsHost(const EditCommandsHost&) = delete;
    EditCommandsHost& operator=(const EditCommandsHost&) = delete;

    /// The text of the output box Text2: the markup.
    [[nodiscard]] virtual QString text2() const = 0;
    /// Empties the output box Text2.
    virtual void emptyText2() = 0;
    /// Makes the markup again from the state: the refresh.
    virtual void refresh() = 0;
    /// The window the message box belongs to.
    [[nodiscard]] virtual QWidget* dialogOwner() = 0;

  protected:
    EditCommandsHost() = default;
};

/// The edit commands of the menu "編集(&E)": cut, cut with line break, copy,
/// paste and delete, on the system clipboard.
class EditCommands {
  public:
    struct Services {
        platform::Clipboard& clipboard;
        platform::MessageBoxes& messageBoxes;
    };

    EditCommands(GeneratorState& state, EditCommandsHost& host, QLineEdit& Text1, Services services)
        : state_(state), host_(host), Text1_(Text1), services_(services) {}

    void Cut_Click();          // 切り取り
    void CutWithBreak_Click(); // 改行切取
    void Copy_Click();         // コピー
    void Paste_Click();        // 貼り付け
    void Erase_Click();        // 削除

    /// The message for a clipboard that could not be used.
    void reportClipboardFailure();
    /// The message for a text too long to paste into the link box Text3.
    void reportLinkTooLong();

  private:
    /// Empties Text2 and Text1, sets TextLength to 0 and refreshes.
    void emptyInputAndOutput();
    /// The output on the clipboard, as HTML too when the format is HTML.
    bool putOnClipboard(const QString& output);
    void moveCaretToEnd();

    GeneratorState& state_;
    EditCommandsHost& host_;
    QLineEdit& Text1_;
    Services services_;
};

} // namespace honomitsu::window
