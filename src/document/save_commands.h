#pragma once

#include "document/document_host.h"
#include "platform/common_dialog.h"
#include "platform/message_boxes.h"
#include "platform/text_prompt.h"
#include "platform_files/file_output.h"

namespace honomitsu {

class GeneratorState;

/// The file menu's two save commands. The known file name is the FileName of
/// CommonDialog1 and lives there for the run.
///
/// An HTML format (font, span) is saved as today's Shift_JIS HTML 4.01
/// document, with its title prompt. Any other is saved as a UTF-8 text file
/// of the output and a final line feed, the line --print writes for the same
/// text: no title, a *.txt filter and a name ending in .txt offered.
class SaveCommands {
  public:
    struct Services {
        platform::TextPrompt& textPrompt;
        platform::CommonDialog& commonDialog;
        platform::FileOutput& fileOutput;
        platform::MessageBoxes& messageBoxes;
    };

    SaveCommands(GeneratorState& state, DocumentHost& host, Services services);

    /// Click of 新規保存 (Ctrl+N): always asks for a title and a file.
    void SaveAs_Click(); // 新規保存
    /// Click of 上書保存 (Ctrl+S): writes the known file again, or asks like
    /// 新規保存 while there is none, or while it was saved as the other kind
    /// (a document, a text file) than the chosen format makes.
    void Save_Click(); // 上書保存

    /// Takes the output, asks for the title and the file, writes the document.
    void SaveDocumentAs();
    /// Writes the document to the known file name; a failure is shown, and
    /// an earlier file of that name is left as it was.
    void WriteDocument();

  private:
    /// Whether the chosen format is saved as a text file, not a document.
    [[nodiscard]] bool savingText() const;

    GeneratorState& state_;
    DocumentHost& host_;
    Services services_;
    bool knownIsText_ = false; // the known file name was chosen for a text file
};

/// The filter of the save dialog: two entries, *.htm and *.html.
inline constexpr char16_t kSaveFilter[] = u"HTMLファイル(*.htm)|*.htm|HTMLファイル(*.html)|*.html";
/// The filter of the save dialog for a text file.
inline constexpr char16_t kTextSaveFilter[] = u"テキストファイル(*.txt)|*.txt";
/// The name a text file is offered under while no name is known.
inline constexpr char16_t kTextFileName[] = u"ホノミツ.txt";
/// Hides the dialog's read-only check box; no other option.
inline constexpr int kSaveFlags = 4;

} // namespace honomitsu
