// The colour choice: start, end and background colour through the colour
// dialog of CommonDialog1, and the swatches Label4, Label5 and Label7.
// Not built yet: the commands are wired and do nothing so far.
#include "window/form1.h"

namespace honomitsu::window {

void Form1::StartColour_Click() {}

void Form1::EndColour_Click() {}

void Form1::Label4_Click() {}

void Form1::Label5_Click() {}

void Form1::Label7_Click() {}

void Form1::PickColor() {}

} // namespace honomitsu::window
