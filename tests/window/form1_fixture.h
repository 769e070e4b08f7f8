#pragma once

#include "fakes/fake_platform.h"
#include "generator/generator_state.h"
#include "window/form1.h"
#include "window/preview_cell.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace honomitsu::testing {

/// The markup of "ABC" with the start-up colours, red to blue, and no option.
inline const QString kAbcBody = QStringLiteral("<font color=\"#FF0000\">A</font>"
                                               "<font color=\"#800080\">B</font>"
                                               "<font color=\"#0000FF\">C</font>");

/// The real Form1 on fake platform services, started up and active, as the
/// user meets it. Controls are found by their object names.
class Form1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<window::Form1>(platform.services);
        form->load();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override { form.reset(); }

    template <typename Widget = QWidget> Widget* find(const QString& name) const {
        auto* widget = form->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    QLineEdit* text1() const { return find<QLineEdit>(QStringLiteral("Text1")); }
    window::OutputBox* text2() const { return find<window::OutputBox>(QStringLiteral("Text2")); }
    /// The markup the output box shows.
    QString output() const { return text2()->text(); }
    QLineEdit* text3() const { return find<QLineEdit>(QStringLiteral("Text3")); }
    QCheckBox* check(const QString& name) const { return find<QCheckBox>(name); }
    QComboBox* combo1() const { return find<QComboBox>(QStringLiteral("Combo1")); }
    QRadioButton* option1(int i) const {
        return find<QRadioButton>(QStringLiteral("Option1_%1").arg(i));
    }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    window::PreviewCell* cell(int k) const {
        auto* found =
            dynamic_cast<window::PreviewCell*>(find<QLabel>(QStringLiteral("Label6_%1").arg(k)));
        EXPECT_NE(found, nullptr) << "Label6_" << k << " is a preview cell";
        return found;
    }
    QAction* action(const QString& name) const { return find<QAction>(name); }

    const GeneratorState& state() const { return form->state(); }

    /// Types text into Text1 key by key, as the keyboard would.
    void type(const QString& text) const { typeInto(text1(), text); }
    /// Types text into a box, one key per code point.
    static void typeInto(QWidget* target, const QString& text);
    /// Delivers one key event whose text is a whole character (an emoji
    /// arrives from the keyboard or the input method as one event).
    void typeCharacter(QWidget* target, const QString& character) const;

    /// Clicks a check box or option button with the mouse.
    static void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
    }

    FakePlatform platform;
    std::unique_ptr<window::Form1> form;
};

inline void Form1Test::typeInto(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.unicode() >= 0x20 && unit.unicode() < 0x7F) {
            QTest::keyClick(target, static_cast<char>(unit.unicode()));
            continue;
        }
        // QTest knows keys for ASCII only; other characters come as key text.
        const qsizetype length = unit.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

inline void Form1Test::typeCharacter(QWidget* target, const QString& character) const {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(target, &release);
}

/// The colour a label shows as its background and as its text: a swatch's
/// are its palette's, a preview cell's its own.
inline QColor BackgroundOf(const QLabel* label) {
    EXPECT_EQ(dynamic_cast<const window::PreviewCell*>(label), nullptr)
        << "a preview cell's colours are not its palette's";
    return label->palette().color(QPalette::Active, QPalette::Window);
}
inline QColor TextColourOf(const QLabel* label) {
    EXPECT_EQ(dynamic_cast<const window::PreviewCell*>(label), nullptr)
        << "a preview cell's colours are not its palette's";
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}
inline QColor BackgroundOf(const window::PreviewCell* cell) {
    return cell->background();
}
inline QColor TextColourOf(const window::PreviewCell* cell) {
    return cell->ink();
}
inline QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace honomitsu::testing
