// CommonDialog1's colour dialog on Qt: it opens on Color, OK stores the
// choice as a colour value, Cancel leaves Color alone.
#include "platform/qt_common_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace honomitsu::platform {
namespace {

/// Runs answer on the colour dialog once it is open and modal.
void whenTheDialogOpens(const std::function<void(QColorDialog&)>& answer) {
    // The timer has no parent, so nothing else deletes it. It has to be running before ShowColor
    // is called, because the dialog is answered from inside that call.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer, so no later tick can find a dialog and answer it a second
            // time.
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

struct Opened {
    QColor colour;
    QWidget* parent = nullptr;
    bool modal = false;
};

class ColourDialog : public ::testing::Test {
  protected:
    QWidget owner;
    QtCommonDialog dialog;
    Opened opened;

    void answerWith(const QColor& choice, bool ok) {
        whenTheDialogOpens([this, choice, ok](QColorDialog& shown) {
            // Copied out while the dialog is still open, so the test can check these values after
            // ShowColor has returned.
            opened = {shown.currentColor(), shown.parentWidget(), shown.isModal()};
            if (ok) {
                shown.setCurrentColor(choice);
                shown.accept();
            } else {
                shown.reject();
            }
        });
    }
};

TEST_F(ColourDialog, OpensOnColorAndOkStoresTheChoice) {
    dialog.Flags = 1;
    // 16711680 is 255 * 65536, so blue is 255 and red and green are 0, which is the QColor(0, 0,
    // 255) expected below.
    dialog.Color = 16711680; // blue
    answerWith(QColor(18, 52, 86), true);
    EXPECT_TRUE(dialog.ShowColor(&owner));
    EXPECT_EQ(opened.colour, QColor(0, 0, 255));
    EXPECT_EQ(opened.parent, &owner);
    EXPECT_TRUE(opened.modal);
    // 18 + 52 * 256 + 86 * 65536 = 5649426: red sits in the lowest byte, blue in the highest.
    EXPECT_EQ(dialog.Color, 5649426);
}

TEST_F(ColourDialog, CancelLeavesColorAsItWas) {
    dialog.Flags = 1;
    dialog.Color = 255;
    answerWith(QColor(18, 52, 86), false);
    EXPECT_FALSE(dialog.ShowColor(&owner));
    EXPECT_EQ(opened.colour, QColor(255, 0, 0));
    EXPECT_EQ(dialog.Color, 255);
}

TEST_F(ColourDialog, BlackAndWhiteAreTheEndsOfTheRange) {
    for (const auto& [choice, value] :
         {std::pair{QColor(0, 0, 0), 0}, std::pair{QColor(255, 255, 255), 16777215}}) {
        // 255 is neither of the expected results, so a value left over from before the dialog
        // cannot pass for a stored one.
        dialog.Color = 255;
        answerWith(choice, true);
        EXPECT_TRUE(dialog.ShowColor(&owner));
        EXPECT_EQ(dialog.Color, value);
    }
}

} // namespace
} // namespace honomitsu::platform
