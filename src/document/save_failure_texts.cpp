/*
 * Turns the outcome of a save into the Japanese reason that SaveCommands::WriteDocument shows
 * under the file's path. The result's problem picks the sentence, and the system error, the file
 * kind or the backup details fill it in where that sentence needs them. A failed conversion to
 * Shift_JIS has its own function, because it happens before there is a SaveResult.
 */
#include "document/save_failure_texts.h"

#include "platform_files/in_place_write.h"

namespace honomitsu {

namespace {

QString FileKindText(platform::FileKind kind) {
    switch (kind) {
    case platform::FileKind::Fifo:
        return QStringLiteral("名前付きパイプ (FIFO)");
    case platform::FileKind::CharacterDevice:
        return QStringLiteral("キャラクタデバイス");
    case platform::FileKind::BlockDevice:
        return QStringLiteral("ブロックデバイス");
    case platform::FileKind::Socket:
        return QStringLiteral("ソケット");
    case platform::FileKind::Other:
        break;
    }
    return QStringLiteral("特殊なファイル");
}

} // namespace

QString SaveFailureText(const platform::SaveResult& result) {
    using platform::SaveProblem;
    // The system's own text, as Qt's file classes give it.
    const QString system = qt_error_string(result.error);
    // There is no default label, so a compiler that checks enum switches can report a new
    // SaveProblem without a case.
    switch (result.problem) {
    case SaveProblem::None:
        // WriteDocument shows its box only for a non-empty reason, so this empty text is what
        // keeps a successful save silent.
        return {};
    case SaveProblem::System:
        return system;
    case SaveProblem::NotRegularFile:
        return QStringLiteral("通常のファイルではありません: %1").arg(FileKindText(result.kind));
    case SaveProblem::ChangedMeanwhile:
        return QStringLiteral("保存の途中でファイルが入れ替わりました");
    case SaveProblem::NoTemporaryFile:
        return QStringLiteral("フォルダに一時ファイルを作れません: %1").arg(system);
    case SaveProblem::NoBackup:
        return QStringLiteral("元の内容の控えを作れません: %1").arg(system);
    case SaveProblem::BackupKept:
        // One arg call fills both markers in a single pass; chained calls would also replace a %2
        // that happened to stand in the system's text.
        return QStringLiteral("%1\n元の内容は %2 に残してあります").arg(system, result.backupPath);
    case SaveProblem::BackupNamesTaken:
        return QStringLiteral("元の内容の控えを作れません: 控えの名前 %1 と -2 〜 -%2 は、%3")
            .arg(result.backupPath, QString::number(platform::kMaxBackups),
                 result.takenByOthers
                     ? QStringLiteral("すべてほかのユーザーのファイルが使っています")
                     : QStringLiteral("すべてほかのファイルが使っています"));
    case SaveProblem::Busy:
        return QStringLiteral("ほかの保存かプログラムがこのファイルをロックしています");
    case SaveProblem::Abandoned:
        break;
    }
    return QStringLiteral("保存する内容を作れませんでした");
}

QString EncodingFailureText(const QString& failedCall) {
    return QStringLiteral("Shift_JIS への変換に失敗しました (%1)").arg(failedCall);
}

} // namespace honomitsu
