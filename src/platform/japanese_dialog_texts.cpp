/*
 * Installs a translator for Qt's base texts on the running application and marks that application
 * with a property, so that later calls return at once.
 */
#include "platform/japanese_dialog_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace honomitsu::platform {

using namespace Qt::StringLiterals;

void UseJapaneseDialogTexts() {
    auto* application = QCoreApplication::instance();
    if (application == nullptr || application->property("honomitsuJapaneseTexts").toBool()) {
        return;
    }
    // Set before loading, so that missing translation files are looked for only once per
    // application.
    application->setProperty("honomitsuJapaneseTexts", true);
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace honomitsu::platform
