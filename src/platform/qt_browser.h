#pragma once

#include "platform/browser.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace honomitsu::platform {

/// Hands a URL to the desktop; true once a browser process has been started.
using UrlOpener = std::function<bool(const QUrl&)>;

/// Starts xdg-open with the URL as its one argument (no shell), without
/// waiting for it, and runs failed if it cannot start or ends with an error.
/// Launchers still running when this object is destroyed keep running, but
/// their result is no longer reported.
class XdgOpenLauncher {
  public:
    XdgOpenLauncher();
    ~XdgOpenLauncher();
    XdgOpenLauncher(const XdgOpenLauncher&) = delete;
    XdgOpenLauncher& operator=(const XdgOpenLauncher&) = delete;

    void launch(const QUrl& url, std::function<void()> failed);

  private:
    std::unique_ptr<QObject> running_; // parent of the running launchers
};

/// The user's default browser, reached through xdg-open. Markup given as
/// "about:" followed by the markup is written to a private temporary page
/// first, and that page is opened; it is removed again when the launcher
/// fails.
class QtBrowser final : public Browser {
  public:
    /// Tests pass an opener, which opens the page instead of the launcher.
    QtBrowser(UrlOpener opener, XdgOpenLauncher& launcher, QString previewFolder);

    /// A desktop browser has no hidden mode: its window is always shown.
    void setVisible(bool visible) override;
    QString navigate(const QString& address, std::function<void()> launchFailed) override;

    [[nodiscard]] bool visible() const { return visible_; }

  private:
    UrlOpener opener_;
    XdgOpenLauncher& launcher_;
    QString previewFolder_;
    bool visible_ = false;
};

/// Makes a new QtBrowser for every preview or help.
class QtBrowserFactory final : public BrowserFactory {
  public:
    /// An empty opener means xdg-open, whose exit status tells whether it
    /// worked. An empty folder means DefaultPreviewFolder() (preview_page.h).
    explicit QtBrowserFactory(UrlOpener opener = {}, QString previewFolder = {});
    std::unique_ptr<Browser> create() override;

  private:
    UrlOpener opener_;
    XdgOpenLauncher launcher_;
    QString previewFolder_;
};

} // namespace honomitsu::platform
