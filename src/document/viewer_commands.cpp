/*
 * Carries out the preview, help and version commands. Preview and help first check that there is
 * something to show, then both go through OpenBrowserWindow, which creates a browser object and
 * sends it to an address; a check or launch that fails ends in a message box owned by the host's
 * window. The version command needs no browser.
 */
#include "document/viewer_commands.h"

#include "generator/generator_state.h"

#include <QFileInfo>

namespace honomitsu {

ViewerCommands::ViewerCommands(GeneratorState& state, DocumentHost& host, Services services)
    : state_(state), host_(host), services_(services) {}

void ViewerCommands::Preview_Click() {
    if (!TraitsOf(state_.Output.format).html) {
        // A browser would show BBCode or MiniMessage as plain text, not colours.
        services_.messageBoxes.show(host_.dialogOwner(),
                                    QStringLiteral("この出力の形式は HTML ではないので、"
                                                   "プレビューできません。\n"
                                                   "プレビューは font タグと span タグの形式で"
                                                   "使えます（出力メニュー）。"),
                                    platform::MessageIcon::Information);
        return;
    }
    const QString output = host_.text2();
    // The limit applies to TextLength from the shared state, not to the length of the output
    // placed in the address. A TextLength of exactly kMaxPreviewPositions still passes, and an
    // empty output gets the same message as one over the limit.
    if (!output.isEmpty() && state_.TextLength <= kMaxPreviewPositions) {
        OpenBrowserWindow(QStringLiteral("about:") + output);
    } else {
        services_.messageBoxes.show(host_.dialogOwner(), QStringLiteral("プレビューできません！"),
                                    platform::MessageIcon::Error);
    }
}

void ViewerCommands::Help_Click() {
    const QString path = services_.programFolder.path() + QStringLiteral("/readme.html");
    // ScratchText holds the result of the check: "readme.html" for an ordinary file, otherwise
    // empty. Each call overwrites what the shared state held there, and the browser is given the
    // full path rather than this name.
    state_.ScratchText = services_.programFolder.isOrdinaryFile(path)
                             ? QFileInfo(path).fileName().toStdU16String()
                             : std::u16string();
    if (!state_.ScratchText.empty()) {
        OpenBrowserWindow(path);
    } else {
        services_.messageBoxes.show(host_.dialogOwner(),
                                    QStringLiteral("ヘルプファイルがありません！"),
                                    platform::MessageIcon::Error);
    }
}

void ViewerCommands::Version_Click() {
    services_.messageBoxes.show(host_.dialogOwner(),
                                QStringLiteral("ホノミツ バージョン ") +
                                    QString::fromStdU16String(state_.VersionText),
                                platform::MessageIcon::Information);
    host_.moveText1CaretToEnd();
}

void ViewerCommands::OpenBrowserWindow(const QString& address) {
    // Every call opens a new browser window; the earlier one stays open on
    // its own.
    browserObject_ = services_.browsers.create();
    if (!browserObject_) {
        services_.messageBoxes.show(host_.dialogOwner(),
                                    QStringLiteral("ブラウザを起動できませんでした。"),
                                    platform::MessageIcon::Error);
        return;
    }
    // The callback captures this and reaches host_ and services_ through it, so this object must
    // still exist whenever a late failure is reported.
    browserObject_->setVisible(true);
    // The launcher reports a failure later, from the event loop; the window
    // does not wait for it.
    const QString reason = browserObject_->navigate(address, [this] {
        services_.messageBoxes.show(host_.dialogOwner(),
                                    QStringLiteral("ブラウザを起動できませんでした。"),
                                    platform::MessageIcon::Error);
    });
    // A reason returned here is a failure known by the time navigate returns, so it can be quoted;
    // the callback receives no reason and shows only the general message.
    if (!reason.isEmpty()) {
        services_.messageBoxes.show(
            host_.dialogOwner(), QStringLiteral("ブラウザを起動できませんでした:\n%1").arg(reason),
            platform::MessageIcon::Error);
    }
}

} // namespace honomitsu
