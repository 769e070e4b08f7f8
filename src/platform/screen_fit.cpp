#include "platform/screen_fit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace honomitsu::platform {

namespace {

/// Fits the dialog at every Show, after Qt has placed it over its owner.
class ScreenFit final : public QObject {
  public:
    explicit ScreenFit(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            fit();
        }
        return false;
    }

  private:
    void fit() {
        QScreen* screen = dialog_.screen();
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return;
        }
        // The area in device-independent pixels is rounded from the screen's
        // own pixels, sometimes up (1280 / 3 gives 427), so leave one pixel
        // spare.
        const int spare = screen->devicePixelRatio() > 1.0 ? 1 : 0;
        const QRect area = screen->availableGeometry().adjusted(0, 0, -spare, -spare);
        // The window manager's frame, which is known once the dialog has been
        // shown.
        const QSize frame = dialog_.frameGeometry().size() - dialog_.geometry().size();
        const QSize room = area.size() - frame;
        const QSize size = dialog_.size().boundedTo(room).expandedTo(dialog_.minimumSize());
        if (size != dialog_.size()) {
            dialog_.resize(size);
        }
        const QSize outer = size + frame;
        const QPoint at = dialog_.frameGeometry().topLeft();
        const int x = std::clamp(at.x(), area.left(),
                                 std::max(area.left(), area.right() + 1 - outer.width()));
        const int y = std::clamp(at.y(), area.top(),
                                 std::max(area.top(), area.bottom() + 1 - outer.height()));
        if (QPoint(x, y) != at) {
            dialog_.move(x, y);
        }
    }

    QDialog& dialog_;
};

} // namespace

void FitOnScreen(QDialog& dialog) {
    new ScreenFit(dialog);
}

} // namespace honomitsu::platform
