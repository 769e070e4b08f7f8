#pragma once

#include <QLabel>

#include <functional>

namespace honomitsu::window {

/// A label with a Click: a left-button press and release over it. A disabled
/// label gets no mouse events and so no Click.
class ClickableLabel final : public QLabel {
public:
    explicit ClickableLabel(QWidget* parent) : QLabel(parent) {}
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace honomitsu::window
