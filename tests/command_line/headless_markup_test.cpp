// The batch's UTF-8, which the generator writes itself, against the markup
// the window's UTF-16 path makes for the same text: for every format and a
// range of switches, one writer kept over many lines (its switch pieces
// made at the first line and kept) must give each line the bytes a fresh
// writer's UTF-16 markup encodes to.
#include "command_line/headless_markup.h"
#include "command_line/options.h"
#include "command_line/utf8.h"
#include "generator/output_format.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace honomitsu::command_line {
namespace {

struct SwitchSet {
    const char* name;
    std::vector<std::string> arguments;
};

const SwitchSet kSwitchSets[] = {
    {"plain", {}},
    {"decorated", {"-b", "-i", "-u", "-s"}},
    {"merged", {"--merge", "--from", "000000", "--to", "000003"}},
    {"bareSpaces", {"--bare-spaces", "-b"}},
    {"fixedBackground", {"--background", "12AB9F"}},
    {"inverse", {"--inverse", "--merge"}},
    // Non-ASCII and every character some format escapes in its address.
    {"link", {"--link", "https://例え.jp/?q=[1]&r='x'\\\"y\"\x01"}},
    {"sizeAndStops", {"--size", "6", "--via", "00FF00@30", "--mix", "oklch"}},
};

// UTF-16 texts as the lines are decoded: characters of one to four UTF-8
// bytes, pairs, clusters, markup, escapes and controls, and the input limit.
const std::u16string kTexts[] = {
    u"ABC",
    u"ホノミツ",
    u"😀a😀",
    u"👨\u200D👩\u200D👧 🇯🇵 か\u3099",
    u"<b>&amp;</b> \"q\" 'a' \\ [x] < &#1",
    u"\t\x01\x1F\x7F\u0085\u009F\u2028\u2029é",
    u"\u3000 \u3000  end ",
    u"\uFEFFmark",
    std::u16string(300, u'\u3042'),
    std::u16string(200, u' ') + u"😀",
    u"Z",
};

std::vector<std::string> ArgumentsOf(OutputFormat format, const SwitchSet& set) {
    std::vector<std::string> arguments = {"--print", "--format",
                                          std::string(TraitsOf(format).name)};
    arguments.insert(arguments.end(), set.arguments.begin(), set.arguments.end());
    return arguments;
}

TEST(HeadlessMarkupUtf8, EveryFormatWritesTheBytesOfItsUtf16Markup) {
    int compared = 0;
    for (const FormatTraits& traits : kFormats) {
        for (const SwitchSet& set : kSwitchSets) {
            const ParsedArguments parsed = ParseArguments(ArgumentsOf(traits.format, set));
            if (!parsed.options) {
                continue; // a switch the format cannot say: refused, as it should be
            }
            SCOPED_TRACE(std::string(traits.name) + " " + set.name);
            HeadlessMarkup batch(*parsed.options);
            for (const std::u16string& text : kTexts) {
                HeadlessMarkup fresh(*parsed.options);
                std::string expected;
                AppendUtf8(expected, fresh.markupOf(text));
                Utf8Buffer written;
                batch.appendMarkupOf(text, written);
                EXPECT_EQ(written.view(), expected) << "line of " << text.size() << " units";
            }
            ++compared;
        }
    }
    // Every format takes some of the sets; a parse that refused them all
    // would leave nothing compared.
    EXPECT_GE(compared, static_cast<int>(kFormats.size()) * 2);
}

} // namespace
} // namespace honomitsu::command_line
