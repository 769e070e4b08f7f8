#include "window/form1.h"

#include "document_core/document_texts.h"
#include "generator/compose_output.h"
#include "generator/generator_state.h"
#include "generator/switches.h"
#include "generator/version_text.h"
#include "text/utf16_text.h"
#include "window/clickable_label.h"
#include "window/form1_layout.h"
#include "window/form1_menus.h"
#include "window/window_fonts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace honomitsu::window {

Form1::Form1(platform::PlatformServices& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), state_(std::make_unique<GeneratorState>()) {
    setObjectName(QStringLiteral("Form1"));
    InstallFontSubstitutions();
    // The window's font first, so that the menu bar lays itself out once.
    setFont(FontOf(MinchoFace(), 9, FontUse::Caption));
    // The bar before the controls, as the window's first child; its menus
    // once the parts that run their commands exist.
    QMenuBar* bar = menuBar();
    Form1Layout(*this, ui_).createControls();
    connectHandlers();
    CreateMenus(*bar,
                MenuCommands{*this, *editCommands_, *colourChoice_, *document_, *outputChoice_});
    guardShortcuts();
}

Form1::~Form1() = default;

void Form1::load() {
    // 1. On the screen first, still captioned ホノミツ, while the rest runs.
    show();
    // 2. Cells 2..30 of the preview strip.
    Form1Layout(*this, ui_).createPreviewCells();
    // 3. Red to blue; the background colour is not touched.
    GeneratorState& state = *state_;
    SetColour(state, kStartRole, kStartUpStart);
    SetColour(state, kEndRole, kStartUpEnd);
    // 4. Choosing "無し" runs the Click of Combo1 and with it the first refresh.
    ui_.Combo1->setCurrentIndex(0);
    // 5. and 6. The version and the caption, with one blank at its end.
    state.VersionText = ProgramVersionText();
    state.WindowCaption = u"ホノミツ " + state.VersionText + u" ";
    setWindowTitle(QString::fromStdU16String(state.WindowCaption));
    // 7. The fixed texts of the saved document.
    BuildDocumentTexts(state);
}

void Form1::setOutputEnabled(bool enabled) {
    ui_.Text2->setEnabled(enabled);
}

std::u16string Form1::backgroundCaption() const {
    return ui_.Label7->text().toStdU16String();
}

std::u16string Form1::linkText() const {
    return ui_.Text3->text().toStdU16String();
}

void Form1::outputStep(const std::u16string& outputText) {
    previewStrip_.RefreshPreviewStrip();
    // The markup from its start, not its end where setText leaves the caret.
    ui_.Text2->showText(text::QStringOf(outputText));
}

void Form1::moveText1CaretToEnd() {
    // The insertion point after the last character, nothing selected, focus unmoved.
    ui_.Text1->setCursorPosition(static_cast<int>(ui_.Text1->text().size()));
}

void Form1::refresh() {
    Refresh(*state_, *this);
}

QString Form1::text2() const {
    return ui_.Text2->text();
}

void Form1::emptyText2() {
    ui_.Text2->setText(QString());
}

} // namespace honomitsu::window
