// The グラデーション dialog's stops as typed, and how they are read back.
#include "window/stops_draft.h"

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// A Japanese input method in full-width mode types "５０．５" or "ＦＦ００００":
// read the full-width forms of ASCII (U+FF01..U+FF5E) and the ideographic
// space as the ASCII they stand for. Other scripts' digits stay refused.
QString halfWidth(const QString& typed) {
    QString text = typed;
    for (QChar& c : text) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) {
            // The full-width forms sit in the same order as ASCII from ! on, so one offset serves:
            // ５ is U+FF15, and FF15 - FF01 + 21 gives hex 35, which is 5.
            c = QChar(c.unicode() - 0xFF01 + u'!');
        } else if (c.unicode() == 0x3000) {
            c = u' ';
        }
    }
    return text;
}

} // namespace

// colours runs start, middle stops, end, and positions holds the middle ones alone, so it is two
// shorter. A stop with no position becomes an empty text, which ReadDraft takes as no position
// again.
StopsDraft DraftOf(const ColourStops& stops) {
    StopsDraft draft;
    draft.space = stops.mix.space;
    draft.hue = stops.mix.hue;
    draft.colours.push_back(QString::fromStdU16String(HexColourText(stops.start)));
    for (const MiddleStop& stop : stops.mix.middle) {
        draft.colours.push_back(QString::fromStdU16String(HexColourText(stop.colour)));
        draft.positions.push_back(stop.position ? PercentageText(*stop.position) : QString());
    }
    draft.colours.push_back(QString::fromStdU16String(HexColourText(stops.end)));
    return draft;
}

// Stops at the first fault, colours before positions, and returns either the stops or an error
// text. The draft must hold at least two colours and a position for each middle one, as DraftOf
// builds it.
DraftReading ReadDraft(const StopsDraft& draft) {
    const std::size_t count = draft.colours.size();
    std::vector<Rgb> colours;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<Rgb> colour = ParseHexColour(draft.colours[i]);
        if (!colour) {
            return {std::nullopt, u"%1の色「%2」は 16 進 6 桁（RRGGBB）ではありません。"_s.arg(
                                      StopName(i, count), draft.colours[i])};
        }
        colours.push_back(*colour);
    }
    ColourStops stops;
    stops.start = colours.front();
    stops.end = colours.back();
    stops.mix.space = draft.space;
    stops.mix.hue = draft.hue;
    for (std::size_t m = 0; m < draft.positions.size(); ++m) {
        const QString text = halfWidth(draft.positions[m]).trimmed();
        MiddleStop stop{colours[m + 1], std::nullopt};
        if (!text.isEmpty()) {
            stop.position = ParsePercent(text.toStdString());
            if (!stop.position) {
                return {std::nullopt,
                        u"%1の位置「%2」は 0 から 100 までの数（小数は 2 桁まで）ではありません。"_s
                            .arg(StopName(m + 1, count), draft.positions[m])};
            }
        }
        stops.mix.middle.push_back(stop);
    }
    // Comes last, as it compares positions already read. down counts middle stops from 0, while
    // StopName counts the start as 0, hence the + 1.
    if (const std::optional<std::size_t> down = FirstStopGoingDown(stops.mix)) {
        return {std::nullopt,
                u"%1の位置 %2% が前の色の位置より小さくなっています。"_s.arg(
                    StopName(*down + 1, count), PercentageText(*stops.mix.middle[*down].position))};
    }
    return {stops, {}};
}

QString StopName(std::size_t index, std::size_t count) {
    if (index == 0) {
        return u"開始色"_s;
    }
    if (index + 1 == count) {
        return u"終了色"_s;
    }
    return u"中間色 %1"_s.arg(index);
}

// 1250 gives 12.5, 1205 gives 12.05 and 5000 gives 50. Padding the fraction keeps the zero of 05,
// and as the fraction is not 0, at most one zero can end it.
QString PercentageText(int hundredths) {
    QString text = QString::number(hundredths / 100);
    if (const int fraction = hundredths % 100; fraction != 0) {
        text += u'.' + QString::number(fraction).rightJustified(2, u'0');
        if (text.endsWith(u'0')) {
            text.chop(1);
        }
    }
    return text;
}

std::optional<Rgb> ParseHexColour(const QString& text) {
    QString digits = halfWidth(text).trimmed();
    if (digits.startsWith(u'#')) {
        digits.remove(0, 1);
    }
    // One # is taken off before the count; a second one is refused below as no hex digit. Short
    // forms of three digits do not read.
    if (digits.size() != 6) {
        return std::nullopt;
    }
    int channels[3] = {};
    for (int c = 0; c < 3; ++c) {
        const QString pair = digits.mid(2 * c, 2);
        // toInt would take a sign, a space or another script's digits.
        for (const QChar digit : pair) {
            if (!QStringView(u"0123456789abcdefABCDEF").contains(digit)) {
                return std::nullopt;
            }
        }
        // Both characters are known hex digits here, so the conversion cannot fail: DF gives 13 *
        // 16 + 15 = 223.
        channels[c] = pair.toInt(nullptr, 16);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

} // namespace honomitsu::window
