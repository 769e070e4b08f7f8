#include "window/text_change.h"

#include <algorithm>

namespace honomitsu::window {

namespace {

struct Middle {
    qsizetype head = 0; // characters equal at the start
    QStringView before; // what differs, in the old text
    QStringView after;  // and in the new one
};

// The parts of the two texts between their longest common head and tail;
// the tail never overlaps the head.
Middle middleOf(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head]) {
        ++head;
    }
    // Never between the two halves of a surrogate pair: a reader counts
    // characters, and half a pair is none (two emoji can share the first).
    if (head > 0 && before[head - 1].isHighSurrogate()) {
        --head;
    }
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    if (tail > 0 && before[before.size() - tail].isLowSurrogate()) {
        --tail;
    }
    return {head, QStringView(before).sliced(head, before.size() - head - tail),
            QStringView(after).sliced(head, after.size() - head - tail)};
}

// A wrapper around kept, inside text at start: its opening piece `open`
// before kept and its closing piece `close` after it. Where the text beside
// a piece repeats its last (or first) character, the piece can stand one
// place further out with the same result: "b><" after "<" is "<b>" before
// it. Each piece is moved out until it begins (the closing one: ends) with
// the character the whole text begins (ends) with, its tags' bracket, and
// stays where it was found if it never does.
struct Wrapper {
    qsizetype openAt;
    QString open;
    qsizetype closeAt; // where close starts, in the text with open in it
    QString close;
};

Wrapper outermost(QStringView text, qsizetype start, QStringView open, QStringView kept,
                  QStringView close) {
    // text is the longer of the two: [start, open, kept, close, rest].
    Wrapper wrapper{start, open.toString(), start + open.size() + kept.size(), close.toString()};
    QString piece = wrapper.open;
    for (qsizetype at = wrapper.openAt; !piece.isEmpty() && piece.front() != text.front() &&
                                        at > 0 && text[at - 1] == piece.back();) {
        piece = piece.back() + piece.chopped(1);
        --at;
        if (piece.front() == text.front()) {
            wrapper.open = piece;
            wrapper.openAt = at;
        }
    }
    piece = wrapper.close;
    for (qsizetype at = wrapper.closeAt; !piece.isEmpty() && piece.back() != text.back() &&
                                         at + piece.size() < text.size() &&
                                         text[at + piece.size()] == piece.front();) {
        piece = piece.sliced(1) + piece.front();
        ++at;
        if (piece.back() == text.back()) {
            wrapper.close = piece;
            wrapper.closeAt = at;
        }
    }
    return wrapper;
}

} // namespace

std::vector<TextEdit> TextEditsBetween(const QString& before, const QString& after) {
    const Middle middle = middleOf(before, after);
    const qsizetype at = middle.head;
    if (middle.before.isEmpty() && middle.after.isEmpty()) {
        return {};
    }
    if (middle.before.isEmpty()) {
        return {{at, {}, middle.after.toString()}};
    }
    if (middle.after.isEmpty()) {
        return {{at, middle.before.toString(), {}}};
    }
    // One middle inside the other: the switch's two tags, added or taken off.
    const bool grew = middle.after.size() > middle.before.size();
    const QStringView inner = grew ? middle.before : middle.after;
    const QStringView outer = grew ? middle.after : middle.before;
    if (const qsizetype found = outer.indexOf(inner); found >= 0) {
        const Wrapper wrapper =
            outermost(grew ? QStringView(after) : QStringView(before), at, outer.first(found),
                      inner, outer.sliced(found + inner.size()));
        std::vector<TextEdit> edits;
        if (grew) {
            // The opening tag first; the closing one then stands where the
            // longer text has it.
            if (!wrapper.open.isEmpty()) {
                edits.push_back({wrapper.openAt, {}, wrapper.open});
            }
            if (!wrapper.close.isEmpty()) {
                edits.push_back({wrapper.closeAt, {}, wrapper.close});
            }
        } else {
            // The opening tag first; the closing one then has moved left by it.
            if (!wrapper.open.isEmpty()) {
                edits.push_back({wrapper.openAt, wrapper.open, {}});
            }
            if (!wrapper.close.isEmpty()) {
                edits.push_back({wrapper.closeAt - wrapper.open.size(), wrapper.close, {}});
            }
        }
        return edits;
    }
    return {{at, middle.before.toString(), {}}, {at, {}, middle.after.toString()}};
}

} // namespace honomitsu::window
