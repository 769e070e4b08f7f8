#pragma once

#include <QFont>
#include <QString>

namespace honomitsu::window {

// The faces the window asks for by name.
inline QString MinchoFace() {
    return QStringLiteral("ＭＳ 明朝");
}
inline QString GothicFace() {
    return QStringLiteral("ＭＳ ゴシック");
}
inline QString ProportionalGothicFace() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

/// Maps the three faces to the metric-compatible IPA fonts of Debian, once per
/// process. The controls keep asking for the original names.
void InstallFontSubstitutions();

/// What a control's font shows: its own fixed caption, which the IPA fonts
/// always hold, or text the user typed, which may need glyphs from other
/// fonts (an emoji, a rare script).
enum class FontUse { Caption, UserText };

/// A regular font of face at a size in points. A caption font does not merge
/// in other fonts: the search for fallback fonts, per font and script, is
/// most of the cost of the window's start-up.
QFont FontOf(const QString& face, double points, FontUse use);

} // namespace honomitsu::window
