// The Qt implementations that can be checked without a person at the screen.
#include "platform/qt_clipboard.h"
#include "platform/qt_common_dialog.h"
#include "platform/qt_program_folder.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

TEST(QtNameFilters, TranslatesDescriptionPatternPairs) {
    // Qt reads a filter's patterns from its parentheses and separates filters with ";;". These
    // descriptions already end in their pattern, so it is not added a second time.
    EXPECT_EQ(QtNameFilters(u"HTMLファイル(*.htm)|*.htm|HTMLファイル(*.html)|*.html"_s),
              u"HTMLファイル(*.htm);;HTMLファイル(*.html)"_s);
    // Here the descriptions lack their pattern, so each gets it appended in parentheses.
    EXPECT_EQ(QtNameFilters(u"Text|*.txt|All|*.*"_s), u"Text (*.txt);;All (*.*)"_s);
    // A bar with nothing after it still makes a pair, with an empty pattern; without a bar there
    // is no pair, and the result is empty.
    EXPECT_EQ(QtNameFilters(u"odd|"_s), u"odd ()"_s);
    EXPECT_EQ(QtNameFilters(u"lonely"_s), QString());
    EXPECT_EQ(QtNameFilters(QString()), QString());
}

TEST(ColourValue, IsRedPlus256GreenPlus65536Blue) {
    EXPECT_EQ(ColourValueOf(255, 0, 0), 255);
    EXPECT_EQ(ColourValueOf(0, 0, 255), 16711680);
    // Three different bytes show a swapped order: 0x12 + 0x34 * 256 + 0x56 * 65536 = 0x563412, so
    // red is the lowest byte.
    EXPECT_EQ(ColourValueOf(0x12, 0x34, 0x56), 0x563412);
}

TEST(QtClipboard, RoundTripsPlainText) {
    QtClipboard clipboard;
    // The emoji lies outside the BMP and takes two UTF-16 units, so the round trip also covers
    // surrogate pairs.
    ASSERT_TRUE(clipboard.setMarkup(u"<font color=\"#FF0000\">あ</font>😀"_s));
    EXPECT_EQ(clipboard.text(), u"<font color=\"#FF0000\">あ</font>😀"_s);
    ASSERT_TRUE(clipboard.clear());
    // text() returns an optional: an emptied clipboard must give an empty string, since a missing
    // value would not equal QString().
    EXPECT_EQ(clipboard.text(), QString());
    ASSERT_TRUE(clipboard.setMarkup(QString()));
    EXPECT_EQ(clipboard.text(), QString());
}

TEST(QtClipboard, OffersTheMarkupAsHtmlBesideThePlainText) {
    QtClipboard clipboard;
    const QString markup = u"<b><font color=\"#FF0000\">あ</font></b>"_s;
    ASSERT_TRUE(clipboard.setMarkup(markup));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), markup);
    // Only the HTML form carries the charset tag; the plain text stays exactly the markup.
    EXPECT_EQ(data->html(), u"<meta charset=\"utf-8\">"_s + markup);
    EXPECT_EQ(clipboard.textForInput(255, PasteSource::Clipboard), markup);
}

// The markup of BBCode or MiniMessage is not HTML: an editor offered it as
// HTML would render "<#FF0000>" away. It goes as plain text alone, and no
// text/html of an earlier copy stays beside it.
TEST(QtClipboard, OffersPlainTextWithoutHtml) {
    QtClipboard clipboard;
    // Puts HTML on the clipboard first; otherwise the hasHtml check below would pass even if
    // setPlainText left older formats in place.
    ASSERT_TRUE(clipboard.setMarkup(u"<b>earlier</b>"_s));
    const QString markup = u"<#FF0000>あ<#0000FF>\\<b"_s;
    ASSERT_TRUE(clipboard.setPlainText(markup));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), markup);
    EXPECT_FALSE(data->hasHtml());
    EXPECT_EQ(clipboard.text(), markup);
    ASSERT_TRUE(clipboard.setPlainText(QString()));
    EXPECT_EQ(clipboard.text(), QString());
}

TEST(QtProgramFolder, IsTheExecutablesFolderWithoutTrailingSlash) {
    const QtProgramFolder folder;
    EXPECT_EQ(folder.path(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(folder.path().endsWith(u'/'));
}

TEST(QtProgramFolder, OnlyVisibleRegularFilesCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(u"readme.html"_s);
    const QString hidden = dir.filePath(u".readme.html"_s);
    // Both files get the same content, so only the leading dot, which hides a file on Unix, can
    // explain the different answers.
    for (const QString& path : {plain, hidden}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.html"_s));
    const QtProgramFolder folder;
    EXPECT_TRUE(folder.isOrdinaryFile(plain));
    EXPECT_FALSE(folder.isOrdinaryFile(hidden));
    EXPECT_FALSE(folder.isOrdinaryFile(dir.filePath(u"folder.html"_s)));
    EXPECT_FALSE(folder.isOrdinaryFile(dir.filePath(u"missing.html"_s)));
    // This path exists and is no folder, but it is a device, so a check for existence alone would
    // wrongly accept it.
    EXPECT_FALSE(folder.isOrdinaryFile(u"/dev/null"_s));
}

} // namespace
} // namespace honomitsu::platform
