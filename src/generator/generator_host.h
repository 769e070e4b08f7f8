#pragma once

#include <string>

namespace honomitsu {

/// What the generator may see of the window: the output box, the background
/// swatch's caption, the link box and the output step. The window implements
/// it; tests fake it.
class GeneratorHost {
  public:
    virtual ~GeneratorHost() = default;

    /// Enables or disables the output box Text2.
    virtual void setOutputEnabled(bool enabled) = 0;
    /// The caption of the background swatch Label7.
    [[nodiscard]] virtual std::u16string backgroundCaption() const = 0;
    /// The text of the link box Text3.
    [[nodiscard]] virtual std::u16string linkText() const = 0;
    /// Brings the preview strip up to date, then shows the output in Text2.
    virtual void outputStep(const std::u16string& outputText) = 0;

  protected:
    GeneratorHost() = default;
    GeneratorHost(const GeneratorHost&) = default;
    GeneratorHost& operator=(const GeneratorHost&) = default;
};

} // namespace honomitsu
