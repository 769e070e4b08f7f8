#pragma once

// The one entry point of the window module (honomitsu-window.so), which the
// honomitsu program loads when it is started without command-line arguments.
extern "C" {

/// Starts the Qt platform, the window and its loop; returns the loop's exit
/// code. platformStarted, if not null, is called once Qt's platform is
/// connected to the display, before the window is made.
__attribute__((visibility("default"))) int honomitsu_window_main(int argc, char* argv[],
                                                                 void (*platformStarted)());

/// The name the program looks the entry point up by.
#define HONOMITSU_WINDOW_ENTRY "honomitsu_window_main"
}
