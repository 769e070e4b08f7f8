/*
 * Turns the result of a failed save, or of a failed conversion, into English message text.
 * SaveFailureMessages takes the cause from Reason, which picks a text by the problem and, for some
 * problems, adds the system's text or the kind of file. A second line follows only when the
 * problem is BackupKept.
 */
#include "command_line/save_failure_messages.h"

#include "command_line/options.h"
#include "platform_files/in_place_write.h"

#include <QFile>
#include <cstring>

namespace honomitsu::command_line {

namespace {

// The C library's English text whatever the locale, as --help is English.
std::string SystemText(int error) {
    const char* text = ::strerrordesc_np(error);
    // strerrordesc_np gives null for a number it does not know, and a std::string must not be made
    // from null; such a number is shown as it is, as in "error 9999".
    return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

std::string FileKindText(platform::FileKind kind) {
    switch (kind) {
    case platform::FileKind::Fifo:
        return "named pipe (FIFO)";
    case platform::FileKind::CharacterDevice:
        return "character device";
    case platform::FileKind::BlockDevice:
        return "block device";
    case platform::FileKind::Socket:
        return "socket";
    case platform::FileKind::Other:
        break;
    }
    return "special file";
}

std::string Reason(const platform::SaveResult& result) {
    using platform::SaveProblem;
    switch (result.problem) {
    case SaveProblem::None:
        return {};
    case SaveProblem::System:
    // The path of the kept copy is not told here: SaveFailureMessages puts it on a line of its
    // own.
    case SaveProblem::BackupKept:
        return SystemText(result.error);
    case SaveProblem::NotRegularFile:
        return "not a regular file: " + FileKindText(result.kind);
    case SaveProblem::ChangedMeanwhile:
        return "the file was replaced or removed during the save";
    case SaveProblem::NoTemporaryFile:
        return "cannot create a temporary file in the folder: " + SystemText(result.error);
    case SaveProblem::NoBackup:
        return "cannot copy the old content beside the file: " + SystemText(result.error);
    case SaveProblem::BackupNamesTaken:
        // One path is shown in full and the others by their endings, up to kMaxBackups: a limit of
        // 9 would read "and -2 to -9".
        return "every name for a copy of the old content beside the file is taken by " +
               std::string(result.takenByOthers ? "another user's files" : "other files") + ": " +
               ShownInMessage(QFile::encodeName(result.backupPath).toStdString()) + " and -2 to -" +
               std::to_string(platform::kMaxBackups);
    case SaveProblem::Busy:
        return "the file is locked by another save or program";
    // This case adds no system text, as its message blames the content and not the file.
    case SaveProblem::Abandoned:
        break;
    }
    return "the content could not be made";
}

} // namespace

std::vector<std::string> SaveFailureMessages(const std::string& shownPath,
                                             const platform::SaveResult& result) {
    if (result.saved()) {
        return {};
    }
    std::vector<std::string> lines{"cannot save " + shownPath + ": " + Reason(result)};
    if (result.problem == platform::SaveProblem::BackupKept) {
        lines.push_back("the old content of " + shownPath + " is kept in " +
                        ShownInMessage(QFile::encodeName(result.backupPath).toStdString()));
    }
    return lines;
}

std::string EncodingFailureMessage(const QString& failedCall) {
    return "cannot convert the document to Shift_JIS (" + failedCall.toStdString() + ")";
}

} // namespace honomitsu::command_line
