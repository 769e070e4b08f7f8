// A program without a window system has no clipboard: the clipboard service
// refuses instead of taking the program down.
#include "platform/qt_clipboard.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

void expectRefusal() {
    QtClipboard clipboard;
    EXPECT_FALSE(clipboard.clear());
    EXPECT_FALSE(clipboard.setMarkup(u"<font color=\"#FF0000\">A</font>"_s));
    EXPECT_FALSE(clipboard.setPlainText(u"<#FF0000>A"_s));
    EXPECT_FALSE(clipboard.text().has_value());
}

TEST(QtClipboardWithoutGui, RefusesBeforeAnyApplicationExists) {
    expectRefusal();
}

TEST(QtClipboardWithoutGui, RefusesInAConsoleApplication) {
    int argc = 1;
    char name[] = "clipboard_without_gui_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    expectRefusal();
}

} // namespace
} // namespace honomitsu::platform
