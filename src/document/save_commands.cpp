#include "document/save_commands.h"

#include "document/save_failure_texts.h"
#include "document_core/cp932_encoding.h"
#include "document_core/document_texts.h"
#include "generator/generator_state.h"
#include "platform/application_title.h"

#include <QDir>
#include <QFileInfo>

namespace honomitsu {

namespace {

// The name the save dialog offers when the known name was chosen for the
// other kind of file: the same name with this kind's own ending. This keeps a
// hasty Return from overwriting page.html with a text file.
QString nameForKind(const QString& known, bool text) {
    if (known.isEmpty()) {
        return text ? QString::fromUtf16(kTextFileName) : QString();
    }
    const QFileInfo info(known);
    const QString name =
        info.completeBaseName() + (text ? QStringLiteral(".txt") : QStringLiteral(".html"));
    return info.dir().filePath(name); // the dialog works with full paths
}

} // namespace

SaveCommands::SaveCommands(GeneratorState& state, DocumentHost& host, Services services)
    : state_(state), host_(host), services_(services) {}

void SaveCommands::SaveAs_Click() {
    host_.moveText1CaretToEnd();
    SaveDocumentAs();
}

void SaveCommands::Save_Click() {
    host_.moveText1CaretToEnd();
    state_.DocContent = host_.text2().toStdU16String();
    if (!services_.commonDialog.FileName.isEmpty() && knownIsText_ == savingText()) {
        WriteDocument();
    } else {
        SaveDocumentAs();
    }
}

void SaveCommands::SaveDocumentAs() {
    state_.DocContent = host_.text2().toStdU16String();
    const bool text = savingText();
    if (!text) {
        const QString title =
            services_.textPrompt.ask(host_.dialogOwner(), platform::ApplicationTitle(),
                                     QStringLiteral("ＨＰのタイトル名は？"));
        state_.TitleLine = MakeTitleLine(title.toStdU16String());
    }

    platform::CommonDialog& dialog = services_.commonDialog;
    dialog.FilterIndex = text ? 1 : 2;
    dialog.Filter = QString::fromUtf16(text ? kTextSaveFilter : kSaveFilter);
    dialog.Flags = kSaveFlags;
    const QString known = dialog.FileName;
    if (text != knownIsText_ || known.isEmpty()) {
        dialog.FileName = nameForKind(known, text);
    }
    // A cancelled dialog leaves the known name as it was; so does an empty name.
    if (!dialog.ShowSave(host_.dialogOwner()) || dialog.FileName.isEmpty()) {
        dialog.FileName = known;
        return;
    }
    knownIsText_ = text;
    WriteDocument();
}

void SaveCommands::WriteDocument() {
    const QString path = services_.commonDialog.FileName;
    // A text file ends in a line feed, as each line of --print does.
    const EncodedText encoded =
        savingText()
            ? EncodedText{(QString::fromStdU16String(state_.DocContent) + u'\n').toUtf8(), {}}
            : EncodeCp932(ComposeDocument(state_));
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

bool SaveCommands::savingText() const {
    return !TraitsOf(state_.Output.format).html;
}

} // namespace honomitsu
