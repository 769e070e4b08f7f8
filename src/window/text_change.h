#pragma once

#include <QString>
#include <vector>

namespace honomitsu::window {

/// One step of a text's change as assistive technology hears it: at
/// position (in the text as the steps before it left it), removed goes and
/// inserted comes. Exactly one of the two is non-empty.
struct TextEdit {
    qsizetype position = 0;
    QString removed;
    QString inserted;

    friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

/// The steps from before to after, as few and as short as a reader needs:
/// the common head and tail are left out, as browsers do. What is left is
/// sent as two inserts when the old middle stands whole inside the new one
/// (a switch that wraps the text in its tags), as two removes when the new
/// middle stands inside the old one, and otherwise as one remove and one
/// insert. The two inserts or removes of a wrapper are moved along equal
/// characters to the outside, so that they are its opening and closing
/// tags ("<b>" and "</b>", not "b><" and "></b"). No steps for equal texts.
std::vector<TextEdit> TextEditsBetween(const QString& before, const QString& after);

} // namespace honomitsu::window
