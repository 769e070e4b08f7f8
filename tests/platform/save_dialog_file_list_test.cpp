// The save dialog's file list: sizes as Japanese file managers write them, a
// folder's kind in Japanese, and columns that show their headers and cells
// whole.
#include "platform/japanese_dialog_texts.h"
#include "platform/no_settings_files.h"
#include "platform/qt_common_dialog.h"
#include "platform/save_dialog_file_list.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace honomitsu::platform {
namespace {

using namespace Qt::StringLiterals;

TEST(JapaneseFileSize, AsJapaneseFileManagersWriteIt) {
    constexpr qint64 kKilo = 1024;
    const struct {
        qint64 bytes;
        QString shown;
    } cases[] = {
        {0, u"0 バイト"_s},
        {46, u"46 バイト"_s},
        {1023, u"1023 バイト"_s},
        {kKilo, u"1.0 KB"_s},
        {13240, u"12.9 KB"_s}, // 12.93 KiB
        {kKilo * kKilo - 52, u"1023.9 KB"_s},
        // 1023.96 KB would be written 1024.0 KB: the next unit instead.
        {kKilo * kKilo - 40, u"1.0 MB"_s},
        {kKilo * kKilo, u"1.0 MB"_s},
        {5 * kKilo * kKilo * kKilo + kKilo * kKilo * 512, u"5.5 GB"_s},
        {kKilo * kKilo * kKilo * kKilo, u"1.0 TB"_s},
        {std::numeric_limits<qint64>::max(), u"8.0 EB"_s},
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(JapaneseFileSize(bytes).toStdString(), shown.toStdString()) << bytes;
    }
}

// One row of the file list as the dialog shows it.
struct Row {
    QString size;
    QString kind;
};

class SaveDialogFileList : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallJapaneseTexts();
        KeepNoSettingsFiles();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
        write(u"small.html"_s, 46);
        write(u"page.html"_s, 13240);
    }
    void write(const QString& name, qint64 bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(bytes, 'x')), bytes);
    }

    // Opens the save dialog in the folder and, once its list shows every
    // entry with its size, reads the rows and checks each column's width.
    std::map<QString, Row> openAndRead() {
        std::map<QString, Row> rows;
        QDeadlineTimer deadline(10000);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* view = files != nullptr ? files->findChild<QTreeView*>(u"treeView"_s) : nullptr;
            if (view == nullptr || view->model() == nullptr) {
                return;
            }
            const QModelIndex root = view->rootIndex();
            const QAbstractItemModel& model = *view->model();
            rows.clear();
            for (int row = 0; row < model.rowCount(root); ++row) {
                rows[model.index(row, 0, root).data().toString()] = {
                    model.index(row, 1, root).data().toString(),
                    model.index(row, 2, root).data().toString()};
            }
            const bool loaded = rows.size() == 3 && !rows[u"page.html"_s].size.isEmpty();
            if (!loaded && !deadline.hasExpired()) {
                return;
            }
            poll.stop();
            checkWidths(*view);
            files->reject();
        });
        poll.start(10);
        dialog.FileName = dir.filePath(u"new.html"_s);
        dialog.ShowSave(nullptr);
        return rows;
    }

    // Every header whole, and every size, kind and date: a folder's, and an
    // HTML file's as the system names it.
    static void checkWidths(const QTreeView& view) {
        const QHeaderView& header = *view.header();
        const QAbstractItemModel& model = *view.model();
        for (int column = 0; column < header.count(); ++column) {
            const QString title = model.headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
                << "the header " << title.toStdString();
            if (column == 0) {
                continue;
            }
            for (int row = 0; row < model.rowCount(view.rootIndex()); ++row) {
                const QModelIndex cell = model.index(row, column, view.rootIndex());
                EXPECT_GE(header.sectionSize(column), view.sizeHintForIndex(cell).width())
                    << title.toStdString() << ": " << cell.data().toString().toStdString();
            }
        }
    }

    QTemporaryDir dir;
    QtCommonDialog dialog;
};

TEST_F(SaveDialogFileList, ShowsSizesAndKindsInJapaneseAndWhole) {
    const std::map<QString, Row> rows = openAndRead();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows.at(u"page.html"_s).size.toStdString(), "12.9 KB");
    EXPECT_EQ(rows.at(u"small.html"_s).size.toStdString(), "46 バイト");
    EXPECT_EQ(rows.at(u"sub"_s).size.toStdString(), "");
    EXPECT_EQ(rows.at(u"sub"_s).kind.toStdString(), "フォルダ");
}

} // namespace
} // namespace honomitsu::platform
