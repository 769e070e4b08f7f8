// ホノミツ's window: builds the Qt platform services and the window, and runs the loop.
#include "window/window_start.h"

#include "platform/after_event_loop.h"
#include "platform/japanese_dialog_texts.h"
#include "platform/no_settings_files.h"
#include "platform/qt_browser.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_common_dialog.h"
#include "platform/qt_keystrokes.h"
#include "platform/qt_message_boxes.h"
#include "platform/qt_program_folder.h"
#include "platform/qt_text_prompt.h"
#include "platform/wait_holding_input.h"
#include "platform_files/qt_file_output.h"
#include "window/form1.h"
#include "window/image_plugins.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

using namespace honomitsu;

namespace {

constexpr char kFailedPlatform[] = "honomitsu: the window's platform could not start (use --print "
                                   "or --document without a window)\n";

QtMessageHandler qtsHandler = nullptr;

// Qt ends the process with abort() when no platform can be started: a
// mistyped QT_QPA_PLATFORM or -platform, a framebuffer or DRM platform on a
// machine without the device. While the platform starts, Qt's reason is
// printed as Qt prints it, and then one line of ours and exit status 1, as
// for a display that cannot be opened.
void failedPlatformEnds(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    qtsHandler(type, context, message);
    if (type == QtFatalMsg) {
        std::fputs(kFailedPlatform, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int honomitsu_window_main(int argc, char* argv[], void (*platformStarted)()) {
    qtsHandler = qInstallMessageHandler(failedPlatformEnds);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtsHandler);
    // A platform that started without a screen (a framebuffer platform whose
    // device failed) would abort at the window's creation. It ends as the
    // fatal path does: nothing of the user's exists yet, and the platform
    // that half started (its input devices open) is not torn down.
    if (QGuiApplication::primaryScreen() == nullptr) {
        std::fputs(kFailedPlatform, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (platformStarted != nullptr) {
        platformStarted();
    }
    QApplication::setApplicationName(QStringLiteral("honomitsu"));
    // The name of the installed menu entry: a Wayland shell finds the
    // window's icon and name through it (the xdg-shell app id).
    QApplication::setDesktopFileName(QStringLiteral("jp.honomitsu.HonoMitsu"));
    // The style chosen (-style, the desktop's), with the menu bar's unused
    // extension icon read only when it is drawn (image_plugins.h).
    QApplication::setStyle(new window::DeferredExtensionIconStyle(QApplication::style()));
    window::PrimeFusionGroupBoxFrame();

    // Qt's own dialogs, never the desktop's (qt_common_dialog.cpp says why).
    // Each dialog asks for that too, but only once it is made, and by then
    // the GTK platform theme has already built GTK's file chooser behind it,
    // which makes folders in the user's home.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    platform::KeepNoSettingsFiles();
    // Before the window is made, so that even the input boxes' context
    // menus are Japanese from the first moment.
    platform::InstallJapaneseTexts();

    platform::QtCommonDialog commonDialog;
    platform::QtClipboard clipboard;
    platform::QtKeystrokes keystrokes;
    platform::QtTextPrompt textPrompt;
    platform::QtMessageBoxes messageBoxes;
    // A file another program holds locked: the window paints while it waits.
    platform::QtFileOutput fileOutput(
        [](const std::function<void()>& wait) { platform::RunHoldingUserInput(wait); });
    platform::QtProgramFolder programFolder;
    platform::QtBrowserFactory browsers;
    platform::PlatformServices services{commonDialog, clipboard,  keystrokes,    textPrompt,
                                        messageBoxes, fileOutput, programFolder, browsers};

    window::Form1 form(services);
    form.load();
    return platform::EndAfterEventLoop(QApplication::exec());
}
