#include "platform/qt_browser.h"

#include "platform/preview_page.h"

#include <QDesktopServices>
#include <QFile>

namespace honomitsu::platform {

namespace {
const QString kAboutPrefix = QStringLiteral("about:");
} // namespace

QtBrowser::QtBrowser(UrlOpener opener, QString previewFolder)
    : opener_(std::move(opener)), previewFolder_(std::move(previewFolder)) {}

void QtBrowser::setVisible(bool visible) {
    visible_ = visible;
}

QString QtBrowser::navigate(const QString& address) {
    QString page = address;
    if (address.startsWith(kAboutPrefix)) {
        const QString folder = previewFolder_.isEmpty() ? DefaultPreviewFolder() : previewFolder_;
        const PreviewPage written = WritePreviewPage(folder, address.mid(kAboutPrefix.size()));
        if (!written.error.isEmpty()) {
            return written.error;
        }
        page = written.path;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    if (!opener_(url)) {
        if (page != address) {
            QFile::remove(page); // no browser will read this preview page
        }
        return QStringLiteral("既定のブラウザで %1 を開けませんでした（xdg-open）")
            .arg(url.toDisplayString());
    }
    return {};
}

QtBrowserFactory::QtBrowserFactory(UrlOpener opener, QString previewFolder)
    : opener_(opener ? std::move(opener) : UrlOpener(&QDesktopServices::openUrl)),
      previewFolder_(std::move(previewFolder)) {}

std::unique_ptr<Browser> QtBrowserFactory::create() {
    return std::make_unique<QtBrowser>(opener_, previewFolder_);
}

} // namespace honomitsu::platform
