// The edit commands of the menu "編集(&E)": cut, cut with line break, copy,
// paste and delete, on the system clipboard.
// Not built yet: the commands are wired and do nothing so far.
#include "window/form1.h"

namespace honomitsu::window {

void Form1::Cut_Click() {}

void Form1::CutWithBreak_Click() {}

void Form1::Copy_Click() {}

void Form1::Paste_Click() {}

void Form1::Erase_Click() {}

} // namespace honomitsu::window
