#include "document/save_commands.h"

#include "document/save_failure_texts.h"
#include "document_core/cp932_encoding.h"
#include "document_core/document_texts.h"
#include "generator/generator_state.h"
#include "platform/application_title.h"

#include <QDir>

namespace honomitsu {

SaveCommands::SaveCommands(GeneratorState& state, DocumentHost& host, Services services)
    : state_(state), host_(host), services_(services) {}

void SaveCommands::SaveAs_Click() {
    host_.moveText1CaretToEnd();
    SaveDocumentAs();
}

void SaveCommands::Save_Click() {
    host_.moveText1CaretToEnd();
    state_.DocContent = host_.text2().toStdU16String();
    if (!services_.commonDialog.FileName.isEmpty()) {
        WriteDocument();
    } else {
        SaveDocumentAs();
    }
}

void SaveCommands::SaveDocumentAs() {
    state_.DocContent = host_.text2().toStdU16String();
    const QString title = services_.textPrompt.ask(
        host_.dialogOwner(), platform::ApplicationTitle(), QStringLiteral("ＨＰのタイトル名は？"));
    state_.TitleLine = MakeTitleLine(title.toStdU16String());

    platform::CommonDialog& dialog = services_.commonDialog;
    dialog.FilterIndex = 2;
    dialog.Filter = QString::fromUtf16(kSaveFilter);
    dialog.Flags = kSaveFlags;
    // A cancelled dialog leaves FileName as it was; so does an empty name.
    if (!dialog.ShowSave(host_.dialogOwner()) || dialog.FileName.isEmpty()) {
        return;
    }
    WriteDocument();
}

void SaveCommands::WriteDocument() {
    const QString path = services_.commonDialog.FileName;
    const EncodedText encoded = EncodeCp932(ComposeDocument(state_));
    const QString reason =
        !encoded.error.isEmpty()
            ? EncodingFailureText(encoded.error)
            : SaveFailureText(services_.fileOutput.replaceFile(path, encoded.bytes));
    if (!reason.isEmpty()) {
        services_.messageBoxes.show(host_.dialogOwner(),
                                    QStringLiteral("ファイルを保存できませんでした:\n%1\n%2")
                                        .arg(QDir::toNativeSeparators(path), reason),
                                    platform::MessageIcon::Error);
    }
}

} // namespace honomitsu
