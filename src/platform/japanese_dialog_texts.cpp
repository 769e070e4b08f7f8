#include "platform/japanese_dialog_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The resource with the words missing from Qt's translation lives in the
// platform library, and the linker keeps it only if something refers to it.
// Q_INIT_RESOURCE must be called outside any namespace.
static void LoadQtWordsResource() {
    Q_INIT_RESOURCE(qt_words);
}

namespace honomitsu::platform {

using namespace Qt::StringLiterals;

namespace {

// Installs the translation in FOLDER/NAME_ja.qm, or nothing if it is not
// there.
void Install(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), name, u"_"_s, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

void InstallJapaneseTexts() {
    auto* application = QCoreApplication::instance();
    if (application == nullptr || application->property("honomitsuJapaneseTexts").toBool()) {
        return;
    }
    application->setProperty("honomitsuJapaneseTexts", true);
    Install(u"qtbase"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt looks up the translator installed last first, so our few words
    // fill the gaps in Qt's own translation.
    LoadQtWordsResource();
    Install(u"qt_words"_s, u":/translations"_s);
}

} // namespace honomitsu::platform
