// The X11 selection reader against owners of the tests' own
// (misbehaving_clipboard_owner), on one X server: what it makes of each kind
// of answer, and that no owner keeps it past its budget or makes it take in
// more than its bound. Run by on_xvfb.sh, which sets DISPLAY.
#include "platform/x11_selection_reader.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace honomitsu::platform {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

// Time enough for an owner that answers at once, on a busy machine.
constexpr auto kBudget = 3000ms;

// An owner holding the clipboard, or the primary selection, until the test ends.
class Owner {
  public:
    explicit Owner(const QStringList& arguments) {
        process_.setProgram(QStringLiteral(HONOMITSU_TEST_OWNER));
        process_.setArguments(arguments);
        process_.start();
        while (process_.waitForReadyRead(5000)) {
            out_ += process_.readAllStandardOutput();
            if (out_.startsWith("ready\n")) {
                out_.remove(0, 6);
                return;
            }
        }
        ADD_FAILURE() << "the owner did not start: "
                      << process_.readAllStandardError().toStdString();
    }
    ~Owner() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    // The targets it was asked for so far, one name a line.
    QString requests() {
        process_.waitForReadyRead(100);
        out_ += process_.readAllStandardOutput();
        return QString::fromUtf8(out_).trimmed().replace(u'\n', u' ');
    }

  private:
    QProcess process_;
    QByteArray out_;
};

std::optional<X11SelectionText> readClipboard(std::size_t maxBytes = 1000,
                                              std::chrono::milliseconds budget = kBudget,
                                              X11Selection selection = X11Selection::Clipboard) {
    return ReadX11SelectionText(nullptr, selection, budget, maxBytes);
}

QStringList argumentsOf(const std::vector<const char*>& words) {
    QStringList list;
    for (const char* word : words) {
        list << QString::fromUtf8(word);
    }
    return list;
}

// "hello こん" in COMPOUND_TEXT: the right half switched to JIS X 0208
// (ESC $ ) B), then its characters with the high bit set.
constexpr const char* kCompound = "68656c6c6f201b242942a4b3a4f3";
// "café" in Latin-1.
constexpr const char* kLatin1 = "636166e9";

struct TextCase {
    const char* what;
    std::vector<const char*> owner;
    const char* text;     // what is read, in UTF-8
    const char* requests; // what the owner was asked
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.what;
}

class TextForms : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextForms, AreDecodedByTheTypeOfTheAnswer) {
    const TextCase& c = GetParam();
    Owner owner(argumentsOf(c.owner));
    const std::optional<X11SelectionText> read = readClipboard();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, QString::fromUtf8(c.text));
    EXPECT_TRUE(read->whole);
    EXPECT_EQ(owner.requests(), QString::fromUtf8(c.requests));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, TextForms,
    ::testing::Values(
        TextCase{"utf8", {"--text", "hello あ"}, "hello あ", "TARGETS UTF8_STRING"},
        TextCase{"latin1", {"--form", "STRING", "--text-hex", kLatin1}, "café", "TARGETS STRING"},
        TextCase{"compound",
                 {"--form", "COMPOUND_TEXT", "--text-hex", kCompound},
                 "hello こん",
                 "TARGETS COMPOUND_TEXT"},
        // Asked for TEXT, an owner names the encoding it chose by the type.
        TextCase{"textAsCompound",
                 {"--form", "TEXT", "--answer-type", "COMPOUND_TEXT", "--text-hex", kCompound},
                 "hello こん",
                 "TARGETS TEXT"},
        TextCase{"textAsLatin1",
                 {"--form", "TEXT", "--answer-type", "STRING", "--text-hex", kLatin1},
                 "café",
                 "TARGETS TEXT"},
        TextCase{"textAsUtf8",
                 {"--form", "TEXT", "--answer-type", "UTF8_STRING", "--text", "あ"},
                 "あ",
                 "TARGETS TEXT"},
        // An owner that names no encoding (xclip -t TEXT does so).
        TextCase{"textUnnamedUtf8", {"--form", "TEXT", "--text", "あ"}, "あ", "TARGETS TEXT"},
        TextCase{
            "textUnnamedLatin1", {"--form", "TEXT", "--text-hex", kLatin1}, "café", "TARGETS TEXT"},
        // Named a form of text, but answered with a type that is none.
        TextCase{"textAsAtom",
                 {"--form", "TEXT", "--answer-type", "ATOM", "--text", "AB"},
                 "",
                 "TARGETS TEXT"},
        TextCase{"atoms", {"--type", "ATOM"}, "", "TARGETS UTF8_STRING"},
        TextCase{"format16", {"--format", "16"}, "", "TARGETS UTF8_STRING"},
        // No form of text among what it holds: asked for nothing more.
        TextCase{"picture", {"--form", "image/png", "--text", "PNG"}, "", "TARGETS"}),
    [](const auto& info) { return std::string(info.param.what); });

// Owners that never give their text: one deadline for all the questions of
// a read, not one each, however the owner spends it.
struct SilenceCase {
    const char* what;
    std::vector<const char*> owner;
    X11Selection selection;
    const char* requests;
};

void PrintTo(const SilenceCase& c, std::ostream* out) {
    *out << c.what;
}

class Silences : public ::testing::TestWithParam<SilenceCase> {};

TEST_P(Silences, EndAtTheOneDeadline) {
    const SilenceCase& c = GetParam();
    Owner owner(argumentsOf(c.owner));
    constexpr auto budget = 400ms;
    const Clock::time_point started = Clock::now();
    EXPECT_FALSE(readClipboard(1000, budget, c.selection).has_value());
    const auto waited = Clock::now() - started;
    EXPECT_GE(waited, budget);
    // A deadline for each question would be two budgets at least.
    EXPECT_LT(waited, 2 * budget);
    EXPECT_EQ(owner.requests(), QString::fromUtf8(c.requests));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, Silences,
    ::testing::Values(
        SilenceCase{"silent", {"--silent"}, X11Selection::Clipboard, "TARGETS"},
        SilenceCase{"primarySilent", {"--primary", "--silent"}, X11Selection::Primary, "TARGETS"},
        SilenceCase{"namesButNeverSends",
                    {"--targets-only"},
                    X11Selection::Clipboard,
                    "TARGETS UTF8_STRING"},
        // Most of the budget spent on the first answer: the second question
        // gets only what is left.
        SilenceCase{"answersLate",
                    {"--delay", "300", "--targets-only"},
                    X11Selection::Clipboard,
                    "TARGETS UTF8_STRING"}),
    [](const auto& info) { return std::string(info.param.what); });

// The program's peak resident memory so far, in KiB.
long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return 0;
}

// Owners that send far more than was asked for: the reader takes in the start
// of their text and leaves the rest. The cut at the bound may split the last
// character, which then reads as U+FFFD; that character lies beyond the part
// the caller asked for.
struct FloodCase {
    const char* what;
    std::vector<const char*> owner;
};

void PrintTo(const FloodCase& c, std::ostream* out) {
    *out << c.what;
}

class Floods : public ::testing::TestWithParam<FloodCase> {};

TEST_P(Floods, GiveTheirStartAndKeepTheRest) {
    Owner owner(argumentsOf(GetParam().owner));
    const long before = peakKib();
    // 1,000 bytes: 333 whole "あ" and one cut after its first byte.
    const std::optional<X11SelectionText> read = readClipboard(1000);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->whole);
    ASSERT_GE(read->text.size(), 333);
    EXPECT_EQ(read->text.left(333), QString(333, u'あ'));
    EXPECT_LE(read->text.size(), 334);
    EXPECT_LE(peakKib() - before, 64 * 1024) << "took in more than its bound";
}

// 16 MB pieces without end, and one property of 64 MB.
INSTANTIATE_TEST_SUITE_P(Owners, Floods,
                         ::testing::Values(FloodCase{"incrForever", {"--incr-forever"}},
                                           FloodCase{"huge", {"--huge", "64"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SelectionReader, ReadsNobodysClipboardAsEmpty) {
    { Owner gone(argumentsOf({"--text", "gone"})); } // its window goes, and the clipboard with it
    const std::optional<X11SelectionText> read = readClipboard();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, QString());
    EXPECT_TRUE(read->whole);
}

TEST(SelectionReader, ReadsThePrimarySelectionApartFromTheClipboard) {
    Owner clipboard(argumentsOf({"--text", "clipboard"}));
    Owner primary(argumentsOf({"--primary", "--text", "marked"}));
    EXPECT_EQ(readClipboard(100, kBudget, X11Selection::Primary)->text, u"marked"_s);
    EXPECT_EQ(readClipboard(100, kBudget, X11Selection::Clipboard)->text, u"clipboard"_s);
}

} // namespace
} // namespace honomitsu::platform
