#pragma once

#include <QLabel>

#include <functional>

namespace honomitsu::window {

/// A colour swatch: a label with a Click (a left-button press and release
/// over it; a disabled label gets no mouse events and so no Click) and a
/// single-line border in the button-text colour, whatever its text colour.
class ClickableLabel final : public QLabel {
public:
    explicit ClickableLabel(QWidget* parent) : QLabel(parent) {}
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace honomitsu::window
