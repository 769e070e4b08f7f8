#pragma once

#include <QString>

class QWidget;

namespace honomitsu::platform {

/// CommonDialog1: the colour dialog and the file-save dialog, with the
/// properties the window sets before and reads after each use.
class CommonDialog {
  public:
    virtual ~CommonDialog() = default;
    CommonDialog(const CommonDialog&) = delete;
    CommonDialog& operator=(const CommonDialog&) = delete;

    int Flags = 0;
    /// A window-system colour value: red + 256 * green + 65536 * blue.
    int Color = 0;
    /// Pairs of description and pattern separated by '|'.
    QString Filter;
    /// 1-based entry of Filter that the save dialog opens with.
    int FilterIndex = 0;
    /// The known file name; it pre-fills the save dialog and survives between uses.
    QString FileName;

    /// Modal colour dialog opened on Color; on OK stores the choice in Color
    /// and returns true, on Cancel leaves Color and returns false.
    virtual bool ShowColor(QWidget* owner) = 0;
    /// Modal save dialog; on OK with a name stores the full path in FileName
    /// and returns true, otherwise leaves FileName and returns false.
    virtual bool ShowSave(QWidget* owner) = 0;

  protected:
    CommonDialog() = default;
};

} // namespace honomitsu::platform
