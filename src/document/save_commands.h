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
    /// 新規保存 while there is none.
    void Save_Click(); // 上書保存

    /// Takes the output, asks for the title and the file, writes the document.
    void SaveDocumentAs();
    /// Writes the document to the known file name; a failure is shown, and
    /// an earlier file of that name is left as it was.
    void WriteDocument();

  private:
    GeneratorState& state_;
    DocumentHost& host_;
    Services services_;
};

/// The filter of the save dialog: two entries, *.htm and *.html.
inline constexpr char16_t kSaveFilter[] = u"HTMLファイル(*.htm)|*.htm|HTMLファイル(*.html)|*.html";
/// Hides the dialog's read-only check box; no other option.
inline constexpr int kSaveFlags = 4;

} // namespace honomitsu
