#pragma once

// The outcome of a save, as data rather than text: each front end words it
// in its own language (the window in Japanese, the command line in English).
#include <QString>
#include <cerrno>

namespace honomitsu::platform {

/// Why a save did not happen.
enum class SaveProblem {
    None,             ///< saved
    System,           ///< the system refused a step; see error
    NotRegularFile,   ///< the path names a FIFO, a device or a socket; see kind
    ChangedMeanwhile, ///< another program replaced or removed the file during the save
    NoTemporaryFile,  ///< no file for the new content in the folder; see error
    NoBackup,         ///< no copy of the old content beside the file; see error
    BackupKept,       ///< the write failed (error) and the old content could not be
                      ///< put back: it stays in the copy at backupPath
    BackupNamesTaken, ///< every name for that copy is taken by another file (by
                      ///< another user's files, where takenByOthers); backupPath
                      ///< is the first of them
    Busy,             ///< another save (or program) held a lock on the file too long
    Abandoned,        ///< the content's producer gave up before the end
};

/// What a path that is not a regular file names.
enum class FileKind { Fifo, CharacterDevice, BlockDevice, Socket, Other };

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    int error = 0;                   ///< errno, where the system gave one
    FileKind kind = FileKind::Other; ///< for NotRegularFile
    QString backupPath;              ///< for BackupKept and BackupNamesTaken
    bool takenByOthers = false;      ///< for BackupNamesTaken

    [[nodiscard]] bool saved() const { return problem == SaveProblem::None; }

    static SaveResult Done() { return {}; }
    static SaveResult Failed(SaveProblem problem, int error = 0) {
        return {problem, error, {}, {}, false};
    }
    static SaveResult NotRegular(FileKind kind) {
        return {SaveProblem::NotRegularFile, 0, kind, {}, false};
    }
    static SaveResult Kept(int error, const QString& copy) {
        return {SaveProblem::BackupKept, error, FileKind::Other, copy, false};
    }
    static SaveResult NamesTaken(const QString& first, bool byOthers) {
        return {SaveProblem::BackupNamesTaken, EEXIST, FileKind::Other, first, byOthers};
    }
};

} // namespace honomitsu::platform
