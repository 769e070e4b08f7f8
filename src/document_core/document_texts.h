#pragma once

#include <string>

namespace honomitsu {

class GeneratorState;

/// Builds the fixed parts of the saved document, DocHead, DocBodyOpen and
/// DocTail, in that order. Runs once, at the end of start-up, after VersionText.
void BuildDocumentTexts(GeneratorState& state);

/// The title element line for a title typed at the prompt, taken unchanged.
std::u16string MakeTitleLine(const std::u16string& title);

/// The whole document: DocHead, TitleLine, DocBodyOpen, DocContent, DocTail.
std::u16string ComposeDocument(const GeneratorState& state);

} // namespace honomitsu
