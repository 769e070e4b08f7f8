#pragma once

#include <QLabel>
#include <functional>

namespace honomitsu::window {

/// A colour swatch: a label with a Click and a single-line border in the
/// button-text colour, whatever its text colour. The Click comes from a
/// left-button press and release over it, from Space or Return while it has
/// the keyboard focus (it takes the focus from Tab, not from the mouse, so a
/// click leaves the focus where it was), and from assistive technology's
/// press action. A disabled or hidden swatch gets none of these. Assistive
/// technology meets it as a button.
class ClickableLabel final : public QLabel {
  public:
    explicit ClickableLabel(QWidget* parent);
    std::function<void()> onClick;

    /// Runs the Click when the swatch can be used.
    void activate();

    /// Gives the swatch its caption (see withoutTextDocument).
    void setCaption(const QString& caption);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    /// A QLabel that takes the focus gives its text a rich-text document
    /// when it is polished and on each new text, which a swatch's plain
    /// caption does not need; start-up would load and pay for three. Runs
    /// step as a label without focus. The document still comes when the
    /// swatch gets the focus, where the label's own key handling wants it.
    template <typename Step> auto withoutTextDocument(Step step);

    using QLabel::setText; // setCaption instead
};

} // namespace honomitsu::window
