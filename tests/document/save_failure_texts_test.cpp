// The window's Japanese words for each reason the save code gives.
#include "document/save_failure_texts.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace honomitsu {
namespace {

using platform::FileKind;
using platform::SaveProblem;
using platform::SaveResult;

// Goes through a table of save results and compares the text SaveFailureText gives for each. Where
// a result carries a system error, the expected text is built with qt_error_string, so the test
// doesn't depend on the wording or language of the system. A finished save gives an empty text.
TEST(SaveFailureTexts, EachReasonInJapanese) {
    // The system's own words for an error, as the window gives them.
    const QString denied = qt_error_string(EACCES);
    const QString full = qt_error_string(ENOSPC);
    struct Case {
        SaveResult result;
        QString text;
    };
    // The flag of NamesTaken chooses the ending: true says that files of other users hold the
    // backup names, false just says other files. Kept puts the system's words first and the place
    // of the backup on a second line.
    const Case cases[] = {
        {SaveResult::Done(), QString()},
        {SaveResult::Failed(SaveProblem::System, EACCES), denied},
        {SaveResult::Failed(SaveProblem::NoTemporaryFile, EACCES),
         QStringLiteral("フォルダに一時ファイルを作れません: ") + denied},
        {SaveResult::NotRegular(FileKind::Fifo),
         QStringLiteral("通常のファイルではありません: 名前付きパイプ (FIFO)")},
        {SaveResult::Failed(SaveProblem::NoBackup, EACCES),
         QStringLiteral("元の内容の控えを作れません: ") + denied},
        {SaveResult::Failed(SaveProblem::ChangedMeanwhile),
         QStringLiteral("保存の途中でファイルが入れ替わりました")},
        {SaveResult::Failed(SaveProblem::Busy),
         QStringLiteral("ほかの保存かプログラムがこのファイルをロックしています")},
        {SaveResult::Failed(SaveProblem::Abandoned),
         QStringLiteral("保存する内容を作れませんでした")},
        {SaveResult::Kept(ENOSPC, QStringLiteral("/srv/x.html.honomitsu-backup")),
         full + QStringLiteral("\n元の内容は /srv/x.html.honomitsu-backup に残してあります")},
        {SaveResult::NamesTaken(QStringLiteral("/srv/x.html.honomitsu-backup"), true),
         QStringLiteral("元の内容の控えを作れません: 控えの名前 /srv/x.html.honomitsu-backup と "
                        "-2 〜 -100 は、すべてほかのユーザーのファイルが使っています")},
        {SaveResult::NamesTaken(QStringLiteral("/srv/x.html.honomitsu-backup"), false),
         QStringLiteral("元の内容の控えを作れません: 控えの名前 /srv/x.html.honomitsu-backup と "
                        "-2 〜 -100 は、すべてほかのファイルが使っています")},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, and the printed text tells which row
        // failed.
        EXPECT_EQ(SaveFailureText(c.result), c.text) << c.text.toStdString();
    }
}

} // namespace
} // namespace honomitsu
