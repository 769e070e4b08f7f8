#include "platform/qt_common_dialog.h"

#include "platform/save_dialog_file_list.h"
#include "platform/screen_fit.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

namespace honomitsu::platform {

using namespace Qt::StringLiterals;

namespace {

// The Windows flag that asks before replacing an existing file.
constexpr int kOverwritePromptFlag = 0x2;

// While a path is typed, Qt 6.4's own file dialog selects in its file list
// every existing path the name field passes through ("/", "/home", the
// folder, the file). It clears that selection again only if the name field
// has the keyboard focus at that moment. Keys that arrive while it has not
// (the dialog's window is not yet active, as when the user keeps typing while
// it opens) leave the selection behind. The selection then wins over the
// typed text: the first selected folder is taken as the file, 保存 is
// disabled when that folder is the one shown, Return opens it instead of
// saving, and the dialog remembers it for the next save, which fails the same
// way. With the name field disconnected from the list, the typed text is
// always the file; a click in the list still fills the name field.
void KeepTheTypedName(QFileDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    if (field != nullptr &&
        dialog.metaObject()->indexOfSlot("_q_autoCompleteFileName(QString)") >= 0) {
        QObject::disconnect(field, SIGNAL(textChanged(QString)), &dialog,
                            SLOT(_q_autoCompleteFileName(QString)));
    }
}

// Qt's own dialogs on every desktop, never the desktop's: GTK's save and
// colour dialogs (GNOME, with qt6-gtk-platformtheme) or a portal's speak the
// desktop's language, not the window's Japanese, and neither the typed-name
// fix above nor the fit on the screen reaches into them. One dialog, the
// same on every desktop, is also the one the tests drive.
constexpr auto kQtFileDialog = QFileDialog::DontUseNativeDialog;
constexpr auto kQtColorDialog = QColorDialog::DontUseNativeDialog;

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

int ColourValueOf(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

bool QtCommonDialog::ShowColor(QWidget* owner) {
    const int value = Color & 0xFFFFFF;
    QColorDialog dialog(owner);
    // Set the option before the colour. A colour set while the dialog may
    // still be native goes to the platform's dialog helper (GTK's on GNOME);
    // Qt's own dialog then opens on black, and OK returns white.
    dialog.setOption(kQtColorDialog);
    dialog.setCurrentColor(QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    dialog.setWindowModality(Qt::ApplicationModal);
    FitOnScreen(dialog);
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
    QFileDialog dialog(owner);
    // This must come first: Qt creates the dialog's own widgets, the name
    // field among them, only once it knows that no native dialog is used.
    dialog.setOption(kQtFileDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    ShowTheFileListInJapanese(dialog);
    KeepTheTypedName(dialog);
    FitOnScreen(dialog);
    if ((Flags & kOverwritePromptFlag) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    const QStringList filters = QtNameFilters(Filter).split(u";;"_s, Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qsizetype chosen =
            FilterIndex >= 1 && FilterIndex <= filters.size() ? FilterIndex - 1 : 0;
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
