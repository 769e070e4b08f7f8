#pragma once

#include "platform/browser.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace honomitsu::platform {

/// Hands a URL to the desktop; true once a browser process has been started.
using UrlOpener = std::function<bool(const QUrl&)>;

/// The user's default browser, reached through QDesktopServices::openUrl
/// (xdg-open; no shell). Markup given as "about:" followed by the markup is
/// written to a private temporary page first, and that page is opened.
class QtBrowser final : public Browser {
  public:
    QtBrowser(UrlOpener opener, QString previewFolder);

    /// A desktop browser has no hidden mode: its window is always shown.
    void setVisible(bool visible) override;
    QString navigate(const QString& address) override;

    [[nodiscard]] bool visible() const { return visible_; }

  private:
    UrlOpener opener_;
    QString previewFolder_;
    bool visible_ = false;
};

/// Makes a new QtBrowser for every preview or help.
class QtBrowserFactory final : public BrowserFactory {
  public:
    /// An empty opener means QDesktopServices::openUrl; an empty folder means
    /// "honomitsu-preview" in the user's runtime directory, or in the temp
    /// directory when there is none.
    explicit QtBrowserFactory(UrlOpener opener = {}, QString previewFolder = {});
    std::unique_ptr<Browser> create() override;

  private:
    UrlOpener opener_;
    QString previewFolder_;
};

} // namespace honomitsu::platform
