// Saving the largest document: Shift_JIS encoding alone, and the whole atomic
// replace of a file (encode, write a temporary file, commit over the old one).
#include "document_core/cp932_encoding.h"
#include "platform_files/qt_file_output.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <unistd.h>

namespace {

using namespace honomitsu;

// 255 kana, each in the longest tag the generator writes (inverse background),
// inside the document's head and tail: about 15,000 characters.
std::u16string LargestDocument(char16_t letter) {
    std::u16string document =
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
        u"<title>グラデーション</title>\r\n</head>\r\n<body>\r\n";
    for (int p = 0; p < 255; ++p) {
        document += u"<font color=\"#FF0000\" style=\"background:#00FFFF\">";
        document += static_cast<char16_t>(letter + p % 80);
        document += u"</font>";
    }
    return document + u"\r\n</body>\r\n</html>";
}

void EncodeLargestDocument(benchmark::State& state) {
    const std::u16string document = LargestDocument(static_cast<char16_t>(state.range(0)));
    for (auto _ : state) {
        EncodedText encoded = EncodeCp932(document);
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size() * 2));
}
// Kana, which the code page holds, and Hangul letters it lacks: each becomes a reference.
BENCHMARK(EncodeLargestDocument)->Arg(u'あ')->Arg(0xD7B0)->Unit(benchmark::kMicrosecond);

// One save a run: the document encoded and written to path.
void TimeSaves(benchmark::State& state, platform::QtFileOutput& output, const QString& path,
               const std::u16string& document) {
    for (auto _ : state) {
        const EncodedText encoded = EncodeCp932(document);
        if (!output.replaceFile(path, encoded.bytes).saved()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

void ReplaceFileWithLargestDocument(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    const std::u16string document = LargestDocument(u'あ');
    platform::QtFileOutput output;
    TimeSaves(state, output, path, document);
}
BENCHMARK(ReplaceFileWithLargestDocument)->Unit(benchmark::kMicrosecond);

// The same over a file with a second hard link, which is written in place
// after a safety copy of its old content.
void WriteHardLinkedFileInPlace(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    const std::u16string document = LargestDocument(u'あ');
    platform::QtFileOutput output;
    const EncodedText first = EncodeCp932(document);
    if (!output.replaceFile(path, first.bytes).saved() ||
        ::link(QFile::encodeName(path).constData(),
               QFile::encodeName(dir.filePath(QStringLiteral("other-name.html"))).constData()) !=
            0) {
        state.SkipWithError("could not make the hard link");
        return;
    }
    TimeSaves(state, output, path, document);
}
BENCHMARK(WriteHardLinkedFileInPlace)->Unit(benchmark::kMicrosecond);

} // namespace
