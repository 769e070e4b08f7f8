#pragma once

#include "platform/browser.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace honomitsu::testing {

/// What one fake browser object was told, kept by the factory so that it
/// outlives the object.
struct BrowserRecord {
    std::vector<bool> visibility;
    std::vector<QString> addresses;
    std::function<void()> launchFailed; ///< what navigate was told to run on a late failure
};

/// Every create() makes a new browser object and a new record. A non-empty
/// failure text is what each navigate answers (the browser cannot start).
class FakeBrowserFactory final : public platform::BrowserFactory {
  public:
    std::vector<std::shared_ptr<BrowserRecord>> created;
    QString failure;

    FakeBrowserFactory() = default;
    std::unique_ptr<platform::Browser> create() override;
};

} // namespace honomitsu::testing
