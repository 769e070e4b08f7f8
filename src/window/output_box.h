#pragma once

#include <QLineEdit>

namespace honomitsu::window {

/// The read-only output box Text2. It holds the whole markup as its text, but
/// lays out and paints only the part that fits the box. A plain QLineEdit
/// lays out every character on each setText, which for the thousands of
/// characters of a full input's markup costs milliseconds per keystroke.
/// The caret still moves through the whole text (Home, End, arrows) and the
/// painted part follows it.
class OutputBox final : public QLineEdit {
  public:
    explicit OutputBox(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QRect textArea() const;
    qsizetype firstShown_ = 0; // first character painted
};

} // namespace honomitsu::window
