#include "platform/qt_common_dialog.h"

#include "platform/japanese_dialog_texts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QStringList>

namespace honomitsu::platform {

using namespace Qt::StringLiterals;

namespace {

// The Windows flag that asks before replacing an existing file.
constexpr int kOverwritePromptFlag = 0x2;

} // namespace

QString QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        const QString suffix = u'(' + pattern + u')';
        filters << (description.endsWith(suffix) ? description : description + u" "_s + suffix);
    }
    return filters.join(u";;"_s);
}

int ColourValueOf(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

bool QtCommonDialog::ShowColor(QWidget* owner) {
    UseJapaneseDialogTexts();
    const int value = Color & 0xFFFFFF;
    QColorDialog dialog(QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF), owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) {
        return false;
    }
    Color = ColourValueOf(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool QtCommonDialog::ShowSave(QWidget* owner) {
    UseJapaneseDialogTexts();
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    if ((Flags & kOverwritePromptFlag) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    const QStringList filters = QtNameFilters(Filter).split(u";;"_s, Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qsizetype chosen = FilterIndex >= 1 && FilterIndex <= filters.size() ? FilterIndex - 1 : 0;
        dialog.selectNameFilter(filters.at(chosen));
    }
    if (!FileName.isEmpty()) {
        dialog.selectFile(FileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.constFirst().isEmpty()) {
        return false;
    }
    FileName = files.constFirst();
    return true;
}

} // namespace honomitsu::platform
