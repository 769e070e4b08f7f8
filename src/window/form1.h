#pragma once

#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "platform/platform_services.h"
#include "window/colour_choice.h"
#include "window/edit_commands.h"
#include "window/form1_controls.h"
#include "window/preview_strip.h"

#include <QMainWindow>
#include <memory>

namespace honomitsu::window {

/// The program's only window. It owns the controls, the menus and the one
/// GeneratorState, and wires events to handlers, which live in their own
/// files by concern: input_handlers.cpp, document_wiring.cpp, and in parts
/// of their own that see only what they need: PreviewStrip, ColourChoice,
/// EditCommands.
class Form1 final : public QMainWindow,
                    public GeneratorHost,
                    private ColourChoiceHost,
                    private EditCommandsHost {
  public:
    explicit Form1(platform::PlatformServices& platform, QWidget* parent = nullptr);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    /// Start-up, the Load of the window: shows it, makes the preview cells,
    /// sets the colours, chooses the first size (the first refresh), sets the
    /// caption and builds the document texts.
    void load();

    [[nodiscard]] const GeneratorState& state() const { return *state_; }
    [[nodiscard]] const Form1Controls& controls() const { return ui_; }
    [[nodiscard]] const Form1Menus& menus() const { return menus_; }

    // What the generator sees of the window.
    void setOutputEnabled(bool enabled) override;
    [[nodiscard]] std::u16string backgroundCaption() const override;
    [[nodiscard]] std::u16string linkText() const override;
    void outputStep(const std::u16string& outputText) override;

  private:
    // form1_wiring.cpp
    void connectHandlers();
    void guardShortcuts();
    /// Makes the chosen mode button the group's only tab stop.
    void followChosenMode();

    // input_handlers.cpp
    void Text1_Change();
    void Text3_Change();
    void Check1_Click(int index);
    void Check2_Click();
    void Combo1_Click();
    void Check3_Click();
    void Option1_Click(int index);
    void runRefresh();
    void moveCaretToEnd();
    /// Gives Text1 a text, cut to the input limit without parting a pair;
    /// runs the Change of Text1 when the text differs.
    void assignInput(const QString& text);

    // What the parts see of the window.
    void moveText1CaretToEnd() override { moveCaretToEnd(); }
    void refresh() override { runRefresh(); }
    [[nodiscard]] QWidget* dialogOwner() override { return this; }
    [[nodiscard]] QString text2() const override;
    void emptyText2() override;

    // document_wiring.cpp
    void wireDocumentCommands();
    void buildDocumentTexts();

    // form1.cpp
    void Exit_Click();

    platform::PlatformServices& platform_;
    std::unique_ptr<GeneratorState> state_;
    Form1Controls ui_;
    Form1Menus menus_;
    PreviewStrip previewStrip_{*state_, ui_.Label6};
    std::unique_ptr<ColourChoice> colourChoice_; // made with the swatches
    std::unique_ptr<EditCommands> editCommands_;
};

} // namespace honomitsu::window
