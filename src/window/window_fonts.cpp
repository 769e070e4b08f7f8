/*
 * Registers substitutes for the window's faces and builds its fonts. Qt consults the substitutes
 * when it matches a font to an installed one, so the registration belongs before the first text is
 * laid out.
 */
#include "window/window_fonts.h"

#include <QStringList>

namespace honomitsu::window {

void InstallFontSubstitutions() {
    // The Mincho entry stands as the mark for all three faces: once it has a substitute, none is
    // added again.
    if (!QFont::substitutes(MinchoFace()).isEmpty()) {
        return;
    }
    QFont::insertSubstitutions(MinchoFace(),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
    QFont::insertSubstitutions(GothicFace(),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
    QFont::insertSubstitutions(ProportionalGothicFace(),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
}

QFont FontOf(const QString& face, double points, FontUse use) {
    QFont font(face);
    font.setPointSizeF(points);
    // Set explicitly either way, so that no control inherits the other kind.
    font.setStyleStrategy(use == FontUse::Caption
                              ? QFont::StyleStrategy(QFont::PreferMatch | QFont::NoFontMerging)
                              : QFont::PreferMatch);
    return font;
}

} // namespace honomitsu::window
