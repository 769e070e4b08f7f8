// HeldUserInput on the offscreen platform: input that reaches the window
// while a command waits is applied only once control is back in the loop
// that ran the command (not in a message box's loop inside it), in the order
// it came, without the repeats of the waiting command.
#include "platform/held_user_input.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

// Runs command inside an event loop, as a menu item's command runs, and
// returns once the loop has handled what the command left for it.
void runAsCommand(const std::function<void()>& command) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        command();
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

// Keys through the window system's path: the shortcut pass, then the window.
void type(QWindow* window, const char* letters) {
    for (const char* letter = letters; *letter != 0; ++letter) {
        QTest::keyClick(window, *letter);
    }
}

// A message box's loop inside the command: runs briefly, then returns.
void runNestedLoop() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// Does what the window's shortcut guard does: Ctrl+V in the line edit goes to
// the menu item, although the line edit would otherwise claim it for its own
// paste.
class MenuGetsCtrlV final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::ShortcutOverride &&
               static_cast<QKeyEvent*>(event)->keyCombination() ==
                   QKeyCombination(Qt::ControlModifier, Qt::Key_V);
    }
};

struct Window {
    QWidget widget;
    QLineEdit* box = new QLineEdit(&widget);
    QAction* paste = new QAction(&widget);
    QAction* quit = new QAction(&widget);
    int pastes = 0;
    int quits = 0;

    Window() {
        paste->setShortcut(QKeySequence(u"Ctrl+V"_s));
        quit->setShortcut(QKeySequence(u"Ctrl+Q"_s));
        widget.addAction(paste);
        widget.addAction(quit);
        QObject::connect(paste, &QAction::triggered, [this] { ++pastes; });
        QObject::connect(quit, &QAction::triggered, [this] { ++quits; });
        box->installEventFilter(new MenuGetsCtrlV(box));
        widget.show();
        widget.activateWindow();
        box->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    }
    QWindow* window() const { return widget.windowHandle(); }
};

TEST(HeldUserInput, AppliesWhatCameDuringTheWaitAfterTheCommandInItsOrder) {
    Window w;
    // What the line edit's own paste would put in, were Shift+Insert applied.
    QGuiApplication::clipboard()->setText(u"P"_s);
    QString duringMessage;
    runAsCommand([&] {
        {
            const HeldUserInput held(QKeySequence::keyBindings(QKeySequence::Paste));
            type(w.window(), "ab");
            // Repeats of the paste, dropped: Ctrl+V as the menu item's
            // shortcut, Shift+Insert as the line edit's own key.
            QTest::keyClick(w.window(), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(w.window(), Qt::Key_Insert, Qt::ShiftModifier);
            QTest::keyClick(w.window(), Qt::Key_Q, Qt::ControlModifier);
            type(w.window(), "c");
            EXPECT_EQ(w.box->text(), QString()) << "applied during the wait";
        }
        runNestedLoop(); // the message box shown after the wait
        duringMessage = w.box->text();
    });
    EXPECT_EQ(duringMessage, QString()) << "applied inside the message box's loop";
    EXPECT_EQ(w.box->text(), u"abc"_s);
    EXPECT_EQ(w.pastes, 0);
    EXPECT_EQ(w.quits, 1);
}

TEST(HeldUserInput, ClosesTheWindowAfterTheCommand) {
    Window w;
    runAsCommand([&] {
        const HeldUserInput held;
        QCloseEvent close;
        QCoreApplication::sendEvent(w.window(), &close); // as the window system sends it
        EXPECT_TRUE(w.widget.isVisible());
    });
    EXPECT_FALSE(w.widget.isVisible());
}

TEST(HeldUserInput, LeavesInputAloneOnceItHasEnded) {
    Window w;
    { const HeldUserInput held; }
    type(w.window(), "x");
    EXPECT_EQ(w.box->text(), u"x"_s);
}

} // namespace
} // namespace honomitsu::platform
