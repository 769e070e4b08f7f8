#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace honomitsu::platform {

/// One browser window under automation.
class Browser {
  public:
    virtual ~Browser() = default;
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    virtual void setVisible(bool visible) = 0;
    /// Shows address: a file path, or "about:" followed by markup. Returns an
    /// empty text once the browser is being started, else the reason it could
    /// not be. When the start fails later (the launcher ends with an error),
    /// launchFailed runs then, from the event loop, once.
    virtual QString navigate(const QString& address, std::function<void()> launchFailed) = 0;

  protected:
    Browser() = default;
};

/// Creates a new browser object for every preview or help.
class BrowserFactory {
  public:
    virtual ~BrowserFactory() = default;
    BrowserFactory(const BrowserFactory&) = delete;
    BrowserFactory& operator=(const BrowserFactory&) = delete;

    virtual std::unique_ptr<Browser> create() = 0;

  protected:
    BrowserFactory() = default;
};

} // namespace honomitsu::platform
