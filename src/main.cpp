// ホノミツ: builds the Qt platform services and the window, and runs the loop.
#include "platform/qt_clipboard.h"
#include "platform/qt_common_dialog.h"
#include "platform/qt_keystrokes.h"
#include "platform/qt_message_boxes.h"
#include "platform/qt_program_folder.h"
#include "platform/qt_text_prompt.h"
#include "window/form1.h"

#include <QApplication>

namespace {

using namespace honomitsu;

// PLACEHOLDER until the document part brings the real file output and
// browser: both answer that they are not available yet, and the command
// that asked reports it in a message box.
class FileOutputNotYetAvailable final : public platform::FileOutput {
public:
    FileOutputNotYetAvailable() = default;
    QString replaceFile(const QString& /*path*/, const QByteArray& /*bytes*/) override {
        return QStringLiteral("保存はまだできません");
    }
};

class BrowserNotYetAvailable final : public platform::Browser {
public:
    BrowserNotYetAvailable() = default;
    void setVisible(bool /*visible*/) override {}
    QString navigate(const QString& /*address*/) override {
        return QStringLiteral("ブラウザはまだ使えません");
    }
};

class BrowsersNotYetAvailable final : public platform::BrowserFactory {
public:
    BrowsersNotYetAvailable() = default;
    std::unique_ptr<platform::Browser> create() override {
        return std::make_unique<BrowserNotYetAvailable>();
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("honomitsu"));

    platform::QtCommonDialog commonDialog;
    platform::QtClipboard clipboard;
    platform::QtKeystrokes keystrokes;
    platform::QtTextPrompt textPrompt;
    platform::QtMessageBoxes messageBoxes;
    FileOutputNotYetAvailable fileOutput;
    platform::QtProgramFolder programFolder;
    BrowsersNotYetAvailable browsers;
    platform::PlatformServices services{commonDialog, clipboard,  keystrokes,    textPrompt,
                                        messageBoxes, fileOutput, programFolder, browsers};

    window::Form1 form(services);
    form.load();
    return QApplication::exec();
}
