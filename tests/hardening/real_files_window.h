#pragma once

// The real Form1 with the real file output and browser launcher; fakes stand
// in only for the dialogs, the prompt, the message boxes and the clipboard,
// which a test cannot answer for real.
#include "fail_device.h"
#include "fakes/fake_platform.h"
#include "file_failures.h"
#include "generator/generator_state.h"
#include "platform/qt_browser.h"
#include "platform_files/qt_file_output.h"
#include "qt_printers.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace honomitsu::testing {

/// Hands each create() to the factory a test has chosen.
class ForwardingBrowsers final : public platform::BrowserFactory {
  public:
    explicit ForwardingBrowsers(platform::BrowserFactory& target) : target(&target) {}
    platform::BrowserFactory* target;
    std::unique_ptr<platform::Browser> create() override { return target->create(); }
};

class RealFilesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<window::Form1>(services);
        form->load();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override { form.reset(); }

    QString at(const QString& name) const { return dir.filePath(name); }
    QLineEdit* text1() const { return form->controls().Text1; }
    window::OutputBox* text2() const { return form->controls().Text2; }
    /// A menu item by its name, as the menu bar names it.
    QAction* menuItem(const QString& name) const {
        auto* action = form->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action;
    }
    std::vector<FakeMessageBoxes::Shown>& messages() { return fakes.messageBoxes.shown; }

    /// Types text into Text1 key by key; each key event carries one whole
    /// character, as the keyboard or the input method delivers kana and emoji.
    void type(const QString& text) const {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            i += length - 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(text1(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(text1(), &release);
        }
    }
    /// 新規保存 with the title and the path answered at the prompt and dialog.
    void saveAs(const QString& path, const QString& title = QStringLiteral("タイトル")) {
        fakes.textPrompt.answers.push_back(title);
        fakes.commonDialog.saveAnswers.emplace_back(path);
        menuItem(QStringLiteral("新規保存"))->trigger();
    }
    void save() const { menuItem(QStringLiteral("上書保存"))->trigger(); }
    /// Every entry of folder, hidden ones included: a left-over temporary
    /// file shows up here.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString previewFolder = dir.filePath(QStringLiteral("preview"));
    std::vector<QUrl> opened;
    bool browserStarts = true;

    FakePlatform fakes;
    platform::QtFileOutput realFileOutput;
    FaultableFileOutput fileOutput{realFileOutput};
    /// The real browser objects: by default with a launcher that records what
    /// it would have opened; realLauncher hands addresses to the desktop.
    platform::QtBrowserFactory recordingBrowsers{[this](const QUrl& url) {
                                                     opened.push_back(url);
                                                     return browserStarts;
                                                 },
                                                 previewFolder};
    platform::QtBrowserFactory realLauncher{{}, previewFolder};
    ForwardingBrowsers browsers{recordingBrowsers};
    platform::PlatformServices services{
        fakes.commonDialog, fakes.clipboard, fakes.keystrokes,    fakes.textPrompt,
        fakes.messageBoxes, fileOutput,      fakes.programFolder, browsers};
    std::unique_ptr<window::Form1> form;
};

} // namespace honomitsu::testing
