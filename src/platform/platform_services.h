#pragma once

#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/common_dialog.h"
#include "platform/keystrokes.h"
#include "platform/message_boxes.h"
#include "platform/program_folder.h"
#include "platform/text_prompt.h"
#include "platform_files/file_output.h"

namespace honomitsu::platform {

/// Every platform service the window uses, handed to it at construction.
/// main() passes the real ones, the tests their fakes. Not owned.
struct PlatformServices {
    CommonDialog& commonDialog;
    Clipboard& clipboard;
    Keystrokes& keystrokes;
    TextPrompt& textPrompt;
    MessageBoxes& messageBoxes;
    FileOutput& fileOutput;
    ProgramFolder& programFolder;
    BrowserFactory& browsers;
};

} // namespace honomitsu::platform
