#include "platform/save_dialog_file_list.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QStyle>
#include <QTime>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <cmath>

namespace honomitsu::platform {

using namespace Qt::StringLiterals;

namespace {

// QFileSystemModel's columns.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The file system model with each file's size written by JapaneseFileSize,
// for the eye and for a screen reader alike. Folders keep their empty size.
class JapaneseSizes final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == kSizeColumn && role == Qt::DisplayRole) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QModelIndex source = mapToSource(index);
            if (files != nullptr && !files->isDir(source)) {
                return JapaneseFileSize(files->size(source));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The width a cell needs to show text whole: the text and the margins the
// style leaves on either side of an item's text.
int CellWidth(const QTreeView& view, const QString& text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.fontMetrics().horizontalAdvance(text) + 2 * margin;
}

// The widest texts a column can show, apart from file names and the kinds of
// files other than HTML, which the column width does not have to fit.
int WidestContent(const QTreeView& view, int column) {
    QStringList texts;
    if (column == kSizeColumn) {
        texts = {JapaneseFileSize(1023), JapaneseFileSize(1023 * 1024 + 900)};
    } else if (column == kTypeColumn) {
        // The list shows folders and the HTML files the dialog saves, whose
        // kind the system names ("HTML ドキュメント").
        texts = {QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                             "All other platforms"),
                 QMimeDatabase().mimeTypeForName(u"text/html"_s).comment()};
    } else if (column == kDateColumn) {
        // As QFileSystemModel writes a date, with wide digits, in every month
        // (a locale's month names differ in width).
        for (int month = 1; month <= 12; ++month) {
            texts << QLocale::system().toString(
                QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)), QLocale::ShortFormat);
        }
    }
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, CellWidth(view, text));
    }
    return widest;
}

} // namespace

QString JapaneseFileSize(qint64 bytes) {
    if (bytes < 1024) {
        return u"%1 バイト"_s.arg(bytes);
    }
    static constexpr std::array kUnits{"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    for (;; ++unit) {
        value /= 1024.0;
        // Stop at the first unit in which the size, rounded to one decimal,
        // is below 1,024.
        if (std::round(value * 10.0) < 10240.0 || unit + 1 == kUnits.size()) {
            break;
        }
    }
    return u"%1 %2"_s.arg(value, 0, 'f', 1).arg(QLatin1StringView(kUnits.at(unit)));
}

void ShowTheFileListInJapanese(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(u"treeView"_s);
    if (view == nullptr) {
        return;
    }
    QHeaderView* header = view->header();
    // Setting a new model resets the list's columns, so remember the widths
    // Qt chose first.
    QList<int> widths;
    for (int column = 0; column < header->count(); ++column) {
        widths << header->sectionSize(column);
    }
    dialog.setProxyModel(new JapaneseSizes(&dialog));
    for (int column = 0; column < header->count(); ++column) {
        const int chosen = column < widths.size() ? widths.at(column) : 0;
        header->resizeSection(column, std::max({chosen, header->sectionSizeHint(column),
                                                WidestContent(*view, column)}));
    }
}

} // namespace honomitsu::platform
