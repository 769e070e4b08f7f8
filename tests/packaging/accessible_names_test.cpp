// What a screen reader hears of Form1: every control is reachable through the
// accessibility tree and says its tool tip (or, without one, its caption),
// so the input box, the output box, the swatches and the switches are told
// apart by ear.
#include "platform/qt_keystrokes.h"
#include "window/form1_fixture.h"

#include <QAccessible>
#include <QSet>
#include <map>

namespace honomitsu::testing {
namespace {

/// Every object reached from the window's accessible interface, with the
/// name and role it tells assistive technology.
struct Heard {
    QString name;
    QString description;
    QAccessible::Role role = QAccessible::NoRole;
};

void Walk(QAccessibleInterface* iface, std::map<QObject*, Heard>& heard) {
    if (iface == nullptr || !iface->isValid()) {
        return;
    }
    heard[iface->object()] = {iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                              iface->role()};
    for (int i = 0; i < iface->childCount(); ++i) {
        Walk(iface->child(i), heard);
    }
}

struct Spoken {
    const char16_t* objectName;
    const char16_t* name; // the tool tip, or the caption where there is none
    QAccessible::Role role;
};

class AccessibleNamesTest : public Form1Test {
  protected:
    std::map<QObject*, Heard> hearEverything() {
        // Label7 and the option buttons appear with the background switch;
        // switch it on so that the whole window is on the screen.
        click(check(QStringLiteral("Check3")));
        EXPECT_TRUE(label(QStringLiteral("Label7"))->isVisible());
        std::map<QObject*, Heard> heard;
        Walk(QAccessible::queryAccessibleInterface(form.get()), heard);
        return heard;
    }
};

TEST_F(AccessibleNamesTest, EachControlSaysItsToolTipOrCaption) {
    const Spoken table[] = {
        {u"Text1", u"入力場所", QAccessible::EditableText},
        {u"Text2", u"出力場所", QAccessible::EditableText},
        {u"Check2", u"リンクをＯＮ/ＯＦＦ", QAccessible::CheckBox},
        {u"Text3", u"ＵＲＬの入力", QAccessible::EditableText},
        {u"Label4", u"グラデの開始色", QAccessible::Button},
        {u"Label5", u"グラデの終了色", QAccessible::Button},
        {u"Frame1", u"文字飾りを指定", QAccessible::Grouping},
        {u"Check1_1", u"太字", QAccessible::CheckBox},
        {u"Check1_2", u"斜体", QAccessible::CheckBox},
        {u"Check1_3", u"下線", QAccessible::CheckBox},
        {u"Check1_4", u"取消", QAccessible::CheckBox},
        {u"Frame2", u"背景色を指定", QAccessible::Grouping},
        {u"Check3", u"背景色ををＯＮ/ＯＦＦ", QAccessible::CheckBox},
        {u"Option1_1", u"通常背景", QAccessible::RadioButton},
        {u"Option1_2", u"反転背景", QAccessible::RadioButton},
        {u"Label7", u"グラデの背景色", QAccessible::Button},
    };
    const auto heard = hearEverything();
    for (const Spoken& control : table) {
        const QString objectName = QString::fromUtf16(control.objectName);
        SCOPED_TRACE(objectName.toStdString());
        QWidget* widget = find(objectName);
        ASSERT_NE(widget, nullptr);
        const auto it = heard.find(widget);
        ASSERT_NE(it, heard.end()) << "not reachable through the accessibility tree";
        EXPECT_EQ(it->second.name.toStdString(), QString::fromUtf16(control.name).toStdString());
        EXPECT_EQ(it->second.role, control.role);
    }
}

TEST_F(AccessibleNamesTest, SizeListSaysWhatItIsForAndItsChoiceAsItsValue) {
    // Qt on Linux would speak a list's current entry as its name ("無し").
    const auto heard = hearEverything();
    const auto it = heard.find(combo1());
    ASSERT_NE(it, heard.end()) << "Combo1 is not reachable through the accessibility tree";
    EXPECT_EQ(it->second.role, QAccessible::ComboBox);
    EXPECT_EQ(it->second.name.toStdString(), "文字サイズ");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo1());
    EXPECT_EQ(list->text(QAccessible::Value).toStdString(), "無し");
    combo1()->setCurrentIndex(3);
    EXPECT_EQ(list->text(QAccessible::Value).toStdString(), "3");
    EXPECT_EQ(list->text(QAccessible::Name).toStdString(), "文字サイズ");
}

// Each cell tells its place, and within the text its character and colour,
// kept up to date as the text changes.
TEST_F(AccessibleNamesTest, PreviewCellsTellTheirPlaceCharacterAndColour) {
    auto heard = hearEverything();
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE(k);
        const auto it = heard.find(cell(k));
        ASSERT_NE(it, heard.end()) << "not reachable through the accessibility tree";
        EXPECT_EQ(it->second.role, QAccessible::StaticText);
        EXPECT_TRUE(it->second.name.endsWith(QString::number(k))) << it->second.name.toStdString();
    }
    const auto described = [&](int k) {
        return QAccessible::queryAccessibleInterface(cell(k))
            ->text(QAccessible::Description)
            .toStdString();
    };
    type(QStringLiteral("ABCD"));
    EXPECT_EQ(described(1), "1: A #FF0000");
    EXPECT_EQ(described(4), "4: D #0000FF");
    EXPECT_EQ(described(5), "5:");
    text1()->setText(QStringLiteral("AB"));
    EXPECT_EQ(described(2), "2: B #0000FF");
    EXPECT_EQ(described(3), "3:");
}

TEST_F(AccessibleNamesTest, NoTwoControlsSoundAlike) {
    // Whatever a user can reach or read on the window: boxes, switches,
    // lists, swatches, cells and frames. Menus are named by their captions.
    const QSet<QAccessible::Role> controls = {QAccessible::EditableText, QAccessible::CheckBox,
                                              QAccessible::RadioButton,  QAccessible::ComboBox,
                                              QAccessible::StaticText,   QAccessible::Grouping,
                                              QAccessible::Button};
    std::map<QString, QString> owner; // spoken name -> objectName
    int counted = 0;
    for (const auto& [object, heardOf] : hearEverything()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr || !controls.contains(heardOf.role) ||
            widget->objectName().isEmpty()) {
            continue;
        }
        ++counted;
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_FALSE(heardOf.name.trimmed().isEmpty());
        const auto [it, fresh] = owner.emplace(heardOf.name, widget->objectName());
        EXPECT_TRUE(fresh) << "sounds like " << it->second.toStdString();
    }
    // 3 text boxes, 6 check boxes, 2 option buttons, the list, 3 swatches,
    // 30 cells, 2 frames.
    EXPECT_GE(counted, 47);
}

TEST_F(AccessibleNamesTest, EachSwatchIsAButtonWhosePressIsItsClick) {
    struct Case {
        const char16_t* swatch;
        int preset; // the colour its dialog opens on
    };
    const Case cases[] = {{u"Label4", 255}, {u"Label5", 255 * 65536}, {u"Label7", 0}};
    // Through the real keystroke service, as a click goes.
    platform.keystrokes.deliver = [](const QString& keys) {
        return platform::QtKeystrokes().send(keys);
    };
    hearEverything(); // the background on, so Label7 is in use
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.swatch).toStdString());
        QAccessibleInterface* swatch =
            QAccessible::queryAccessibleInterface(label(QString::fromUtf16(c.swatch)));
        ASSERT_NE(swatch, nullptr);
        QAccessibleActionInterface* actions = swatch->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        platform.commonDialog.colourOpenings.clear();
        platform.commonDialog.colourAnswers = {0x563412};
        actions->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_EQ(platform.commonDialog.colourOpenings.size(), 1U);
        EXPECT_EQ(platform.commonDialog.colourOpenings[0].color, c.preset);
        EXPECT_EQ(label(QString::fromUtf16(c.swatch))->text(), QStringLiteral("123456"));
    }
    // In the inverse mode the background swatch is greyed: pressing it does nothing.
    click(option1(2));
    platform.commonDialog.colourOpenings.clear();
    QAccessible::queryAccessibleInterface(label(QStringLiteral("Label7")))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(platform.commonDialog.colourOpenings.empty());
}

} // namespace
} // namespace honomitsu::testing
