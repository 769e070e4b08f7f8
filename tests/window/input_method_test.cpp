// What the user's input method learns of each box when it holds the focus:
// the input composes (kana, kanji) while the link box and the read-only
// output take keys only as typed, whatever state the input method is in.
#include "form1_fixture.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <functional>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

class InputMethod : public Form1Test {
  protected:
    /// What an input method's plug-in asks of the focus before it composes
    /// (fcitx5's and Qt's own ask with this event).
    static bool composesInFocus() {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(QGuiApplication::focusObject(), &query);
        return query.value(Qt::ImEnabled).toBool();
    }
};

TEST_F(InputMethod, ComposesInTheInputOnly) {
    struct Case {
        const char* box;
        std::function<QWidget*()> focus; // brings the box about as the user would
        bool composes;
    };
    const Case cases[] = {
        {"input", [this] { return text1(); }, true},
        {"link box, link on",
         [this] {
             click(check(u"Check2"_s)); // enables and focuses the link box
             return text3();
         },
         false},
        {"output, holding markup",
         [this] {
             type(u"ABC"_s);
             return text2();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* box = c.focus();
        box->setFocus();
        ASSERT_EQ(QGuiApplication::focusObject(), box);
        EXPECT_EQ(composesInFocus(), c.composes);
    }
}

} // namespace
} // namespace honomitsu::testing
