// QtBrowser with a recording URL opener in place of the desktop: what reaches
// the browser, and the private preview pages it writes.
#include "file_failures.h"
#include "platform/preview_page.h"
#include "platform/qt_browser.h"
#include "qt_printers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace honomitsu {
namespace {

using namespace Qt::StringLiterals;
using testing::ReadFile;
using testing::WriteFile;

// The initialisers run in the order of declaration: folder needs dir, and factory needs folder,
// while its opener reaches opened and opens through this. Nothing makes folder beforehand, so the
// first preview has to create it.
class QtBrowserTest : public ::testing::Test {
  protected:
    std::unique_ptr<platform::Browser> newBrowser() { return factory.create(); }
    QStringList pages() const {
        return QDir(folder).entryList({QStringLiteral("preview-*.html")}, QDir::Files);
    }

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("preview"));
    std::vector<QUrl> opened;
    bool opens = true;
    // Records the address first and then returns opens, so an attempt that is made to fail still
    // counts in opened.
    platform::QtBrowserFactory factory{[this](const QUrl& url) {
                                           opened.push_back(url);
                                           return opens;
                                       },
                                       folder};
};

TEST_F(QtBrowserTest, AboutMarkupReachesTheOpenedPageUnchanged) {
    // Holds an entity, kana and a character beyond U+FFFF: escaping the markup again or writing it
    // in code page 932 would change these bytes. An empty string from navigate means success.
    const QString markup =
        QStringLiteral("<b><font color=\"#FF0000\">テ</font><font color=\"#800080\">😀</font>"
                       "<font color=\"#0000FF\">&amp;ｱ</font></b>");
    const auto browser = newBrowser();
    browser->setVisible(true);
    EXPECT_EQ(browser->navigate(QStringLiteral("about:") + markup, {}), QString());

    ASSERT_EQ(opened.size(), 1U);
    ASSERT_TRUE(opened[0].isLocalFile());
    const QString page = opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(page).absolutePath(), QFileInfo(folder).absoluteFilePath());
    const QByteArray bytes = ReadFile(page);
    EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(bytes.contains("<body>\n" + markup.toUtf8() + "\n</body>"));
}

TEST_F(QtBrowserTest, PreviewPagesAndTheirFolderAreTheUsersAlone) {
    const auto browser = newBrowser();
    ASSERT_EQ(browser->navigate(QStringLiteral("about:<i>x</i>"), {}), QString());
    ASSERT_EQ(opened.size(), 1U);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask 07777 takes in the set-id and sticky bits along with the permissions, so 0700 here
    // and 0600 below are exact: no access for group or others.
    EXPECT_EQ(info.st_mode & 07777, 0700U);
    ASSERT_EQ(::stat(QFile::encodeName(opened[0].toLocalFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600U);
}

TEST_F(QtBrowserTest, EveryPreviewGetsANewPage) {
    EXPECT_EQ(newBrowser()->navigate(QStringLiteral("about:one"), {}), QString());
    EXPECT_EQ(newBrowser()->navigate(QStringLiteral("about:two"), {}), QString());
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(ReadFile(opened[0].toLocalFile()).contains("one"));
    EXPECT_TRUE(ReadFile(opened[1].toLocalFile()).contains("two"));
}

TEST_F(QtBrowserTest, PagesOlderThanADayAreRemoved) {
    ASSERT_EQ(newBrowser()->navigate(QStringLiteral("about:old"), {}), QString());
    ASSERT_EQ(newBrowser()->navigate(QStringLiteral("about:recent"), {}), QString());
    const QString old = opened[0].toLocalFile();
    const QString unrelated = folder + QStringLiteral("/keep.txt");
    WriteFile(unrelated, "not ours to remove");
    QFile oldPage(old);
    // Setting a file time needs an open file, and ReadWrite leaves the content in place.
    // Twenty-five hours is one past the limit of a day; the next navigation does the removal and
    // leaves two pages, the recent and the new one.
    ASSERT_TRUE(oldPage.open(QIODevice::ReadWrite));
    ASSERT_TRUE(oldPage.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-25 * 3600),
                                    QFileDevice::FileModificationTime));
    oldPage.close();

    ASSERT_EQ(newBrowser()->navigate(QStringLiteral("about:new"), {}), QString());
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(opened[1].toLocalFile()));
    EXPECT_TRUE(QFile::exists(opened[2].toLocalFile()));
    EXPECT_TRUE(QFile::exists(unrelated));
    EXPECT_EQ(pages().size(), 2);
}

TEST_F(QtBrowserTest, APlainPathIsOpenedAsAFileUrl) {
    // The file is not created, so navigate has to hand the path on without requiring that it
    // exists. The space needs encoding in a URL, which fromLocalFile takes care of.
    const QString help = dir.filePath(QStringLiteral("folder with space/readme.html"));
    EXPECT_EQ(newBrowser()->navigate(help, {}), QString());
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(help));
    EXPECT_TRUE(pages().isEmpty()) << "a help page needs no copy";
}

TEST_F(QtBrowserTest, ABrowserThatCannotStartGivesAReason) {
    opens = false;
    EXPECT_FALSE(newBrowser()->navigate(QStringLiteral("about:x"), {}).isEmpty());
    EXPECT_FALSE(newBrowser()->navigate(dir.filePath(QStringLiteral("readme.html")), {}).isEmpty());
    EXPECT_EQ(opened.size(), 2U);
}

// xdg-open stand-ins that end with a status, first on PATH; the real
// launcher runs them without waiting.
class LauncherStatusTest : public QtBrowserTest, public ::testing::WithParamInterface<int> {};

TEST_P(LauncherStatusTest, AFailingLauncherIsReportedLaterAndItsPageRemoved) {
    const int status = GetParam();
    int argc = 1;
    char name[] = "document_tests";
    char* argv[] = {name, nullptr};
    // qWaitFor and qWait process events with an application object in place, and the failure
    // report arrives after navigate has returned. argc and the argv array have to outlive app.
    QCoreApplication app(argc, argv);
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString launcher = bin + QStringLiteral("/xdg-open");
    WriteFile(launcher, QStringLiteral("#!/bin/sh\necho \"$1\" > %1/opened\nexit %2\n")
                            .arg(bin)
                            .arg(status)
                            .toUtf8());
    ASSERT_TRUE(QFile::setPermissions(launcher, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // In front of the old PATH, so the script is found before an installed xdg-open.
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);

    // With an empty opener the factory starts the real launcher.
    platform::QtBrowserFactory real{{}, folder};
    bool failed = false;
    EXPECT_EQ(real.create()->navigate(QStringLiteral("about:x"), [&] { failed = true; }),
              QString());
    ASSERT_EQ(pages().size(), 1) << "the page is there while the launcher runs";
    // With status 0 no report is expected, so the file written by the script is enough to end the
    // wait; with 3 the callback has to arrive too.
    const bool ended = QTest::qWaitFor(
        [&] { return QFile::exists(bin + u"/opened"_s) && (status == 0 || failed); }, 20000);
    QTest::qWait(200); // time for a wrong report to come
    qputenv("PATH", path);
    ASSERT_TRUE(ended);
    // Status 3 must give a report and leave no page; status 0 gives no report and the page stays.
    EXPECT_EQ(failed, status != 0);
    EXPECT_EQ(pages().size(), status != 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(ExitStatus, LauncherStatusTest, ::testing::Values(0, 3));

TEST_F(QtBrowserTest, AFolderOthersCanReadIsRefused) {
    ASSERT_TRUE(QDir().mkpath(folder));
    // Gives mode 0705, which differs from the accepted 0700 only in read and search for others.
    // The folder exists before the first preview and must be refused, with no page written into
    // it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    EXPECT_FALSE(newBrowser()->navigate(QStringLiteral("about:secret"), {}).isEmpty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(pages().isEmpty());
}

TEST_F(QtBrowserTest, AFileInPlaceOfTheFolderIsRefused) {
    WriteFile(folder, "not a folder");
    EXPECT_FALSE(newBrowser()->navigate(QStringLiteral("about:x"), {}).isEmpty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(QtBrowserTest, TheDefaultFolderIsAPrivateFolderOfTheUser) {
    const QString defaultFolder = platform::DefaultPreviewFolder();
    // Checks the path alone: it has to be absolute, as a relative one would move with the working
    // directory.
    EXPECT_TRUE(defaultFolder.contains(QStringLiteral("honomitsu-preview")));
    EXPECT_TRUE(QFileInfo(defaultFolder).isAbsolute());
}

} // namespace
} // namespace honomitsu
