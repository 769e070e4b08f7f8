#pragma once

#include "platform_files/file_output.h"

namespace honomitsu::platform {

/// Saves as writing into the existing file would, and atomically: the kernel
/// judges, by opening the path for writing as this user (symlinks followed
/// with its own protections), whether the file may be written at all. The
/// bytes then go to a temporary file beside the target, which gets the
/// target's owner, group, mode, ACL and extended attributes and is renamed
/// over it. Where that identity cannot be carried (more hard links, an owner
/// this user cannot give) the file is written in place, with a safety copy
/// beside it that puts the old bytes back on failure. Only regular files and
/// new paths are written. Needs SIGXFSZ ignored, so that a size limit fails
/// the write instead of ending the program.
class QtFileOutput final : public FileOutput {
  public:
    /// Runs wait, a call that blocks while another program holds the file
    /// locked, and returns once it has ended; the window runs it on a thread
    /// of its own and goes on painting meanwhile.
    using WaitRunner = std::function<void(const std::function<void()>& wait)>;

    /// Without a runWait, a wait for a lock blocks the calling thread.
    explicit QtFileOutput(WaitRunner runWait = {}) : runWait_(std::move(runWait)) {}
    SaveResult replaceFileStreaming(const QString& path,
                                    const std::function<bool(FileSink&)>& produce) override;

  private:
    WaitRunner runWait_;
};

} // namespace honomitsu::platform
