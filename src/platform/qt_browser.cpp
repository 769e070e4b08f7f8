#include "platform/qt_browser.h"

#include "platform/preview_page.h"

#include <QFile>
#include <QProcess>

namespace honomitsu::platform {

namespace {
const QString kAboutPrefix = QStringLiteral("about:");
} // namespace

XdgOpenLauncher::XdgOpenLauncher() : running_(std::make_unique<QObject>()) {}

XdgOpenLauncher::~XdgOpenLauncher() {
    // xdg-open may still be running, because it waits for the browser it
    // started. Killing it could take the browser window with it, so we
    // detach the process and let it finish on its own.
    for (QProcess* process : running_->findChildren<QProcess*>()) {
        process->disconnect();
        // running_ deletes its children, and the destructor of QProcess kills a process that still
        // runs; without a parent this one escapes both.
        process->setParent(nullptr);
    }
}

void XdgOpenLauncher::launch(const QUrl& url, std::function<void()> failed) {
    auto* process = new QProcess(running_.get());
    // The browser inherits these streams. Pipes that nobody reads would
    // block the browser once they are full, so they go to the null device.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto report = std::make_shared<std::function<void()>>(std::move(failed));
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0) && *report) {
                             std::exchange(*report, nullptr)();
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) {
                             return; // finished follows and reports any other error
                         }
                         if (*report) {
                             std::exchange(*report, nullptr)();
                         }
                         process->deleteLater();
                     });
    process->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

QtBrowser::QtBrowser(UrlOpener opener, XdgOpenLauncher& launcher, QString previewFolder)
    : opener_(std::move(opener)), launcher_(launcher), previewFolder_(std::move(previewFolder)) {}

void QtBrowser::setVisible(bool visible) {
    // Only recorded for visible(); no window is touched.
    visible_ = visible;
}

QString QtBrowser::navigate(const QString& address, std::function<void()> launchFailed) {
    QString page = address;
    if (address.startsWith(kAboutPrefix)) {
        const QString folder = previewFolder_.isEmpty() ? DefaultPreviewFolder() : previewFolder_;
        // "about:<b>x</b>" gives a page with the body "<b>x</b>"; "about:" alone gives an empty
        // body.
        const PreviewPage written = WritePreviewPage(folder, address.mid(kAboutPrefix.size()));
        if (!written.error.isEmpty()) {
            return written.error;
        }
        page = written.path;
    }
    // An address without the prefix is taken as a path on this machine, not as a web address.
    const QUrl url = QUrl::fromLocalFile(page);
    // page differs from address only when a preview was written, so a failed launch never removes
    // a file the caller named.
    const bool preview = page != address;
    if (!opener_) {
        launcher_.launch(url, [page, preview, launchFailed = std::move(launchFailed)] {
            if (preview) {
                QFile::remove(page); // no browser will read this preview page
            }
            if (launchFailed) {
                launchFailed();
            }
        });
        return {};
    }
    if (!opener_(url)) {
        if (preview) {
            QFile::remove(page);
        }
        return QStringLiteral("既定のブラウザで %1 を開けませんでした（xdg-open）")
            .arg(url.toDisplayString());
    }
    return {};
}

QtBrowserFactory::QtBrowserFactory(UrlOpener opener, QString previewFolder)
    : opener_(std::move(opener)), previewFolder_(std::move(previewFolder)) {}

std::unique_ptr<Browser> QtBrowserFactory::create() {
    return std::make_unique<QtBrowser>(opener_, launcher_, previewFolder_);
}

} // namespace honomitsu::platform
