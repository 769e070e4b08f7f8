// Fuzzes the saved document's bytes: an arbitrary title and arbitrary content
// (any UTF-16 units, lone surrogates, NUL and markup included) go through the
// document texts and the code page 932 encoder, as a save writes them.
#include "document_core/cp932_encoding.h"
#include "document_core/document_texts.h"
#include "document_oracle.h"
#include "fuzz_check.h"
#include "generator/generator_state.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

std::u16string consumeUnits(FuzzedDataProvider& in, std::size_t count) {
    std::u16string text;
    for (std::size_t i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        text.push_back(static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>()));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace honomitsu;
    FuzzedDataProvider in(data, size);
    GeneratorState state;
    state.VersionText = u"1.41";
    BuildDocumentTexts(state);

    const std::u16string title = consumeUnits(in, in.ConsumeIntegralInRange<std::size_t>(0, 300));
    const std::u16string content = consumeUnits(in, in.remaining_bytes() / 2);
    state.TitleLine = MakeTitleLine(title);
    state.DocContent = content;

    const EncodedText encoded = EncodeCp932(ComposeDocument(state));
    FUZZ_CHECK(encoded.error.isEmpty());
    fuzz::CheckSavedDocument(state.DocHead, title, content, encoded.bytes);
    return 0;
}
