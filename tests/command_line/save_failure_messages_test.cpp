// The command line's English for each reason the save code gives.
#include "command_line/save_failure_messages.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace honomitsu::command_line {
namespace {

using platform::FileKind;
using platform::SaveProblem;
using platform::SaveResult;

// Builds one save result for each kind of outcome and compares the lines SaveFailureMessages makes
// of it for a fixed path. Each line is a separate message without the program's name or a line
// end, and a success gives an empty list.
TEST(SaveFailureMessages, EachReasonInEnglishOneMessageALine) {
    struct Case {
        SaveResult result;
        std::vector<std::string> lines;
    };
    // Where a result carries an error number, the system's text for it comes last, after the
    // reason if there is one: EACCES ends in "Permission denied". Busy and ChangedMeanwhile carry
    // none and end with their own words. Kept gives a second line, because the user must learn
    // where the old content is. The flag of NamesTaken chooses between "another user's files" and
    // "other files".
    const Case cases[] = {
        {SaveResult::Done(), {}},
        {SaveResult::Failed(SaveProblem::System, EACCES),
         {"cannot save /etc/x.html: Permission denied"}},
        {SaveResult::Failed(SaveProblem::NoTemporaryFile, EACCES),
         {"cannot save /etc/x.html: cannot create a temporary file in the folder: Permission "
          "denied"}},
        {SaveResult::NotRegular(FileKind::CharacterDevice),
         {"cannot save /etc/x.html: not a regular file: character device"}},
        {SaveResult::NotRegular(FileKind::Fifo),
         {"cannot save /etc/x.html: not a regular file: named pipe (FIFO)"}},
        {SaveResult::Failed(SaveProblem::NoBackup, EACCES),
         {"cannot save /etc/x.html: cannot copy the old content beside the file: Permission "
          "denied"}},
        {SaveResult::Failed(SaveProblem::ChangedMeanwhile),
         {"cannot save /etc/x.html: the file was replaced or removed during the save"}},
        {SaveResult::Failed(SaveProblem::Busy),
         {"cannot save /etc/x.html: the file is locked by another save or program"}},
        {SaveResult::Kept(ENOSPC, QStringLiteral("/etc/x.html.honomitsu-backup")),
         {"cannot save /etc/x.html: No space left on device",
          "the old content of /etc/x.html is kept in /etc/x.html.honomitsu-backup"}},
        {SaveResult::NamesTaken(QStringLiteral("/etc/x.html.honomitsu-backup"), true),
         {"cannot save /etc/x.html: every name for a copy of the old content beside the file is "
          "taken by another user's files: /etc/x.html.honomitsu-backup and -2 to -100"}},
        {SaveResult::NamesTaken(QStringLiteral("/etc/x.html.honomitsu-backup"), false),
         {"cannot save /etc/x.html: every name for a copy of the old content beside the file is "
          "taken by other files: /etc/x.html.honomitsu-backup and -2 to -100"}},
    };
    // The whole list is compared, so a missing, extra or reordered line fails as well as a changed
    // word.
    for (const Case& c : cases) {
        EXPECT_EQ(SaveFailureMessages("/etc/x.html", c.result), c.lines);
    }
}

} // namespace
} // namespace honomitsu::command_line
