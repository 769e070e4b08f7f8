#pragma once

// Text that wraps at word boundaries where it can and anywhere else where it
// must, so that a long file name is shown whole instead of cut at the edge.
#include <QTextDocument>
#include <QWidget>

class QMessageBox;

namespace honomitsu::platform {

class WrappedText final : public QWidget {
  public:
    WrappedText(const QString& text, int widest, QWidget* parent);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void layOut(int width) const;

    mutable QTextDocument document_; // laid out anew for each width asked
    int widest_;
};

/// Shows box's text in a WrappedText, no wider at first than fits the screen
/// the box opens on, in place of the message box's own label: a QLabel breaks
/// only between words, and Qt cuts a word wider than the box. box.text()
/// stays the same text.
void WrapMessageText(QMessageBox& box);

} // namespace honomitsu::platform
