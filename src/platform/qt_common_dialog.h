#pragma once

#include "platform/common_dialog.h"

namespace honomitsu::platform {

/// Translates "desc|pattern|desc|pattern" into QFileDialog's
/// "desc (pattern);;desc (pattern)". A description that already ends in its
/// pattern in parentheses is kept as it is.
QString QtNameFilters(const QString& filter);

/// Colour value (red + 256 * green + 65536 * blue) to and from QColor.
int ColourValueOf(int red, int green, int blue);

/// CommonDialog1 on Qt: QColorDialog and QFileDialog, modal on the owner.
class QtCommonDialog final : public CommonDialog {
  public:
    QtCommonDialog() = default;
    bool ShowColor(QWidget* owner) override;
    bool ShowSave(QWidget* owner) override;
};

} // namespace honomitsu::platform
