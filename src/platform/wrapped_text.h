#pragma once

// Text that wraps at word boundaries where it can and anywhere else where it
// must, so that a long file name is shown whole instead of cut at the edge.
#include <QString>

class QFont;
class QMessageBox;

namespace honomitsu::platform {

/// text with a line break put in wherever a word (a path, a long name) is
/// wider in font than widest pixels: each such word is broken where it must
/// be, so that no line without a space is wider than widest. Breaks at
/// spaces are left to the label that shows the text.
QString BreakWideWords(const QString& text, const QFont& font, int widest);

/// Sets box's text again, its wide words broken (BreakWideWords) to fit the
/// screen the box opens on: a QLabel breaks lines only between words, and
/// Qt cuts a word wider than the box.
void WrapMessageText(QMessageBox& box);

} // namespace honomitsu::platform
