// The preview through the window with the real browser objects: a desktop
// without a browser, and many previews in one session.
#include "real_files_window.h"

#include <QTemporaryDir>
#include <QTest>

namespace honomitsu::testing {
namespace {

using PreviewFaultTest = RealFilesWindowTest;

QStringList previewPages(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("preview-*.html")}, QDir::Files | QDir::Hidden);
}

// PATH names an empty folder, so xdg-open cannot be found. (The offscreen
// platform cannot open addresses at all; either way the launcher fails.)
TEST_F(PreviewFaultTest, NoBrowserOnThePathGivesAMessageAndLeavesNoPage) {
    const QTemporaryDir emptyFolder;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyFolder.path()));
    browsers.target = &realLauncher;

    type(QStringLiteral("ABC"));
    menuItem(QStringLiteral("ブレビュー"))->trigger();
    menuItem(QStringLiteral("ブレビュー"))->trigger();
    qputenv("PATH", path);

    // The launcher's failure is known once it has tried, after the command.
    EXPECT_TRUE(QTest::qWaitFor([this] { return messages().size() >= 2U; }, 10000));
    ASSERT_EQ(messages().size(), 2U);
    for (const auto& shown : messages()) {
        EXPECT_EQ(shown.icon, platform::MessageIcon::Error);
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("ブラウザを起動できませんでした")))
            << shown.text.toStdString();
    }
    EXPECT_TRUE(previewPages(previewFolder).isEmpty()) << "pages nobody will read were left behind";

    // The window goes on, and a working browser shows the next preview.
    type(QStringLiteral("D"));
    EXPECT_TRUE(text2()->text().endsWith(QStringLiteral("\">D</font>")));
    browsers.target = &recordingBrowsers;
    menuItem(QStringLiteral("ブレビュー"))->trigger();
    EXPECT_EQ(messages().size(), 2U);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_TRUE(ReadFile(opened[0].toLocalFile()).contains("\">D</font>"));
}

// Every preview writes a page for the browser to read after the command has
// returned; a long session must not leave one page behind for each.
TEST_F(PreviewFaultTest, ManyPreviewsDoNotPileUpPages) {
    for (int i = 0; i < 200; ++i) {
        if (text1()->text().size() >= 30) {
            text1()->clear(); // keep the input short enough to be previewed
        }
        type(QString(QChar(u'a' + i % 26)));
        menuItem(QStringLiteral("ブレビュー"))->trigger();
    }
    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    ASSERT_EQ(opened.size(), 200U);
    const QStringList pages = previewPages(previewFolder);
    EXPECT_LE(pages.size(), 16) << pages.size() << " pages after 200 previews";
    // The latest preview's page is there for its browser, whole.
    const QByteArray last = ReadFile(opened.back().toLocalFile());
    EXPECT_TRUE(last.contains(text2()->text().toUtf8()));
    EXPECT_TRUE(last.endsWith("</html>\n"));
}

} // namespace
} // namespace honomitsu::testing
