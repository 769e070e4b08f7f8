/*
 * Keeps the saved HTML 4.01 page as pieces in GeneratorState and joins them on demand; composing
 * uses whatever the pieces hold at that moment, so the fixed ones must be built first.
 */
#include "document_core/document_texts.h"

#include "generator/generator_state.h"

namespace honomitsu {

namespace {
constexpr char16_t kLineEnd[] = u"\r\n";
} // namespace

void BuildDocumentTexts(GeneratorState& state) {
    state.DocHead =
        std::u16string(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") +
        kLineEnd + u"<html>" + kLineEnd + u"<head>" + kLineEnd +
        u"<meta http-equiv=\"Content-Type\" content=" + u"\"text/html; charset=Shift_JIS\">" +
        kLineEnd + u"<meta name=\"GENERATOR\" content=\"HONO Mitsu " + state.VersionText + u"\">" +
        kLineEnd;
    // Closes the head here rather than in DocHead, because TitleLine goes between the two.
    state.DocBodyOpen = std::u16string(u"</head>") + kLineEnd + u"<body>" + kLineEnd;
    // Starts with a line end, so DocContent needs none after its last line.
    state.DocTail = std::u16string(kLineEnd) + u"</body>" + kLineEnd + u"</html>";
}

std::u16string MakeTitleLine(const std::u16string& title) {
    return u"<title>" + title + u"</title>" + kLineEnd;
}

std::u16string ComposeDocument(const GeneratorState& state) {
    return state.DocHead + state.TitleLine + state.DocBodyOpen + state.DocContent + state.DocTail;
}

} // namespace honomitsu
