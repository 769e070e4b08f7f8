/*
 * Stands in for a real browser by writing down what it is told. The factory and each browser share
 * one record, so a test can still read it after the browser is gone.
 */
#include "fakes/fake_browser.h"

namespace honomitsu::testing {

namespace {

class FakeBrowser final : public platform::Browser {
  public:
    FakeBrowser(std::shared_ptr<BrowserRecord> record, QString failure)
        : record_(std::move(record)), failure_(std::move(failure)) {}

    void setVisible(bool visible) override { record_->visibility.push_back(visible); }
    QString navigate(const QString& address, std::function<void()> launchFailed) override {
        record_->addresses.push_back(address);
        // Kept, not run: a test calls it to play a late failure. A second navigate replaces it.
        record_->launchFailed = std::move(launchFailed);
        return failure_;
    }

  private:
    std::shared_ptr<BrowserRecord> record_;
    QString failure_;
};

} // namespace

std::unique_ptr<platform::Browser> FakeBrowserFactory::create() {
    auto record = std::make_shared<BrowserRecord>();
    created.push_back(record);
    // The failure text is copied here, so changing it later affects only browsers created
    // afterwards.
    return std::make_unique<FakeBrowser>(record, failure);
}

} // namespace honomitsu::testing
