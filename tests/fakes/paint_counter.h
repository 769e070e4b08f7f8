#pragma once

#include <QEvent>
#include <QObject>

namespace honomitsu::testing {

/// Counts the paint events of the widgets it is installed on: what the tests
/// and the benchmarks read to know a widget was painted, or was not.
class PaintCounter final : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace honomitsu::testing
