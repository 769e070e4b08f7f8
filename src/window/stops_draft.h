#pragma once

#include "generator/colour_stops.h"

#include <QString>
#include <optional>
#include <vector>

namespace honomitsu::window {

/// The stops as the グラデーション dialog holds them while the user types:
/// every colour as its hex text, start first and end last, and each middle
/// stop's position as typed (empty for "spread evenly").
struct StopsDraft {
    std::vector<QString> colours;   ///< start, the middle stops, end
    std::vector<QString> positions; ///< one per middle stop
    MixSpace space = MixSpace::Rgb;
    HueDirection hue = HueDirection::Shorter;
};

/// A draft read: the stops, or why they cannot be taken, in Japanese.
struct DraftReading {
    std::optional<ColourStops> stops;
    QString error;
};

/// The draft of a set of stops, as the dialog first shows them.
StopsDraft DraftOf(const ColourStops& stops);

/// Reads a draft: each colour six hex digits (a leading # allowed), each
/// position a percentage with at most two decimals, never below the one
/// before it. The first fault found is the one named.
DraftReading ReadDraft(const StopsDraft& draft);

/// The name of stop `index` of `count` as the dialog shows it: 開始色,
/// 中間色 1 …, 終了色.
QString StopName(std::size_t index, std::size_t count);

/// Hundredths of a percent as the dialog writes them: "30", "12.5", "0.05".
QString PercentageText(int hundredths);

/// Six hex digits, upper or lower case, with or without a leading #.
std::optional<Rgb> ParseHexColour(const QString& text);

} // namespace honomitsu::window
