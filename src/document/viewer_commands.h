#pragma once

#include "document/document_host.h"
#include "platform/browser.h"
#include "platform/message_boxes.h"
#include "platform/program_folder.h"

#include <memory>

namespace honomitsu {

class GeneratorState;

/// The preview, the help and the version message. Keeps BrowserObject, the
/// browser created last, which the generator's state cannot hold.
class ViewerCommands {
  public:
    struct Services {
        platform::BrowserFactory& browsers;
        platform::ProgramFolder& programFolder;
        platform::MessageBoxes& messageBoxes;
    };

    ViewerCommands(GeneratorState& state, DocumentHost& host, Services services);

    /// Click of ブレビュー (Ctrl+P): the output rendered in a new browser
    /// window; for a format that is not HTML, a message that says why not.
    void Preview_Click(); // ブレビュー
    /// Click of ヘルプ (Ctrl+H): readme.html of the program's folder in a new
    /// browser window.
    void Help_Click(); // ヘルプ
    /// Click of バージョン: the version message, then the caret of Text1 to the end.
    void Version_Click(); // バージョン

    /// The browser created last; null until the first preview or help.
    [[nodiscard]] const platform::Browser* BrowserObject() const { return browserObject_.get(); }

    /// Inputs longer than this many positions are not previewed.
    static constexpr int kMaxPreviewPositions = 30;

  private:
    void OpenBrowserWindow(const QString& address);

    GeneratorState& state_;
    DocumentHost& host_;
    Services services_;
    std::unique_ptr<platform::Browser> browserObject_;
};

} // namespace honomitsu
