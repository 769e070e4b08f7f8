#pragma once

// Text that wraps at word boundaries where it can and anywhere else where it
// must, so that a long file name is shown whole instead of cut at the edge.
#include <QString>

class QFont;
class QMessageBox;

namespace honomitsu::platform {

/// Returns text with line breaks inserted into every word (a path, a long
/// name) that is wider than widest pixels in font. Each such word is broken
/// where it must be, so that no stretch without a space is wider than
/// widest. Breaking at spaces is left to the label that shows the text.
QString BreakWideWords(const QString& text, const QFont& font, int widest);

/// Sets box's text again, its wide words broken (BreakWideWords) to fit the
/// screen the box opens on: a QLabel breaks lines only between words, and
/// Qt cuts a word wider than the box.
void WrapMessageText(QMessageBox& box);

} // namespace honomitsu::platform
