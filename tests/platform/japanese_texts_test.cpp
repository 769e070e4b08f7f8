// Qt's texts once the window's Japanese texts are installed, whatever the
// desktop's locale: Qt's own translation and the few words of our own that
// it lacks.
#include "platform/japanese_dialog_texts.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

class JapaneseTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           u"/qtbase_ja.qm"_s)) {
            GTEST_SKIP() << "qt6-translations-l10n is not installed";
        }
        InstallJapaneseTexts();
    }
};

// The input boxes' context menu: no item contains an English word. The
// shortcut after the tab is left out, because it is written in Latin letters.
TEST_F(JapaneseTexts, TheInputBoxesContextMenuIsJapanese) {
    QLineEdit edit(u"ABC"_s);
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QRegularExpression english(u"[A-Za-z]{2,}"_s);
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            items << action->text().section(u'\t', 0, 0);
        }
    }
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.filter(english).isEmpty()) << items.join(u" | "_s).toStdString();
    EXPECT_EQ(items.filter(u"コピー"_s).size(), 1) << items.join(u" | "_s).toStdString();
}

TEST_F(JapaneseTexts, DialogButtonsAreJapanese) {
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u"キャンセル"_s);
}

// A word that Qt's Japanese translation lacks and our own file supplies: the
// kind the save dialog's file list shows for a folder.
TEST_F(JapaneseTexts, TheFileListNamesAFolderInJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    const QFileIconProvider provider;
    EXPECT_EQ(provider.type(QFileInfo(dir.filePath(u"sub"_s))), u"フォルダ"_s);
    EXPECT_EQ(provider.type(QFileInfo(u"/"_s)), u"ドライブ"_s);
}

} // namespace
} // namespace honomitsu::platform
