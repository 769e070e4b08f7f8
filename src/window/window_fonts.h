#pragma once

#include <QFont>
#include <QString>

namespace honomitsu::window {

// The faces the window asks for by name.
inline QString MinchoFace() { return QStringLiteral("ＭＳ 明朝"); }
inline QString GothicFace() { return QStringLiteral("ＭＳ ゴシック"); }
inline QString ProportionalGothicFace() { return QStringLiteral("ＭＳ Ｐゴシック"); }

/// Maps the three faces to the metric-compatible IPA fonts of Debian, once per
/// process. The controls keep asking for the original names.
void InstallFontSubstitutions();

/// A regular font of face at a size in points.
QFont FontOf(const QString& face, double points);

} // namespace honomitsu::window
