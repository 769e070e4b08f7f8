#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

namespace honomitsu::window {

/// Keeps a text box from claiming the window's shortcuts. QLineEdit accepts
/// the ShortcutOverride of Ctrl+C always and of Ctrl+X/V unless read-only,
/// which would make those keys copy, cut and paste inside the box. Swallowing
/// the override, without accepting it, lets the window's action fire instead.
class ShortcutGuard final : public QObject {
  public:
    ShortcutGuard(QList<QKeySequence> windowShortcuts, QObject* parent)
        : QObject(parent), shortcuts_(std::move(windowShortcuts)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QKeySequence> shortcuts_;
};

} // namespace honomitsu::window
