#pragma once

#include "fakes/fake_browser.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_common_dialog.h"
#include "fakes/fake_file_output.h"
#include "fakes/fake_keystrokes.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_program_folder.h"
#include "fakes/fake_text_prompt.h"
#include "platform/platform_services.h"

namespace honomitsu::testing {

/// One fake of every platform service, bundled the way the window takes them.
/// Keep it alive as long as the window that uses services.
struct FakePlatform {
    FakeCommonDialog commonDialog;
    FakeClipboard clipboard;
    FakeKeystrokes keystrokes;
    FakeTextPrompt textPrompt;
    FakeMessageBoxes messageBoxes;
    FakeFileOutput fileOutput;
    FakeProgramFolder programFolder;
    FakeBrowserFactory browsers;

    platform::PlatformServices services{commonDialog, clipboard,  keystrokes,    textPrompt,
                                        messageBoxes, fileOutput, programFolder, browsers};
};

} // namespace honomitsu::testing
