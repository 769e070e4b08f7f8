#pragma once

#include "generator/generator_host.h"
#include "platform/platform_services.h"
#include "window/colour_choice.h"
#include "window/edit_commands.h"
#include "window/form1_controls.h"
#include "window/input_handlers.h"
#include "window/output_choice.h"
#include "window/preview_strip.h"

#include <QMainWindow>
#include <memory>

namespace honomitsu {
class GeneratorState;
}

namespace honomitsu::window {

class DocumentPart;

/// The program's only window. It owns the controls, the menus, the one
/// GeneratorState and the parts that handle the events, each of which sees
/// only what it needs: InputHandlers, PreviewStrip, ColourChoice,
/// EditCommands, OutputChoice and DocumentPart. Form1 makes them, has the menu bar made
/// with their commands (form1_menus.cpp) and is the host they call back.
class Form1 final : public QMainWindow,
                    public GeneratorHost,
                    private ColourChoiceHost,
                    private EditCommandsHost,
                    private InputHandlersHost,
                    private OutputChoiceHost {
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

    // What the generator sees of the window.
    void setOutputEnabled(bool enabled) override;
    [[nodiscard]] std::u16string backgroundCaption() const override;
    [[nodiscard]] std::u16string linkText() const override;
    void outputStep(const std::u16string& outputText) override;

  private:
    // form1_wiring.cpp
    void connectHandlers();
    void guardShortcuts();

    // What the parts see of the window.
    void moveText1CaretToEnd() override;
    void refresh() override;
    void clearPreviewBackgrounds() override { previewStrip_.clearBackgrounds(); }
    [[nodiscard]] QWidget* dialogOwner() override { return this; }
    [[nodiscard]] QString text2() const override;
    void emptyText2() override;

    platform::PlatformServices& platform_;
    std::unique_ptr<GeneratorState> state_;
    Form1Controls ui_;
    PreviewStrip previewStrip_{*state_, ui_.Label6};
    std::unique_ptr<ColourChoice> colourChoice_; // made with the swatches
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<InputHandlers> inputHandlers_;
    std::unique_ptr<OutputChoice> outputChoice_;
    DocumentPart* document_ = nullptr; // a child of the window
};

} // namespace honomitsu::window
