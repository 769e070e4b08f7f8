#pragma once

class QWidget;

namespace honomitsu::window {

/// Makes box refuse input-method composition whatever state the user's input
/// method is in: it takes the keys as typed (the link box's address, the
/// read-only output). QLineEdit tells an input method it may compose while
/// the box is enabled, whatever Qt::WA_InputMethodEnabled says, so the
/// answer to that question is given here instead.
void RefuseInputMethod(QWidget& box);

} // namespace honomitsu::window
