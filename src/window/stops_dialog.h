#pragma once

#include "generator/colour_stops.h"
#include "window/stops_draft.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace honomitsu::platform {
class CommonDialog;
}

namespace honomitsu::window {

/// グラデーション: the stops of the gradient, their colours and positions,
/// the colour space and the hue direction, or a built-in palette. Every change that reads whole is
/// handed to `apply` at once, so the window follows as the user works; one
/// that does not is named in the dialog and keeps OK disabled. Undoing the
/// applied stops on Cancel is the caller's, which knows what they were.
class StopsDialog final : public QDialog {
  public:
    using Apply = std::function<void(const ColourStops&)>;

    StopsDialog(const ColourStops& stops, Apply apply, platform::CommonDialog& commonDialog,
                QWidget* owner);

  private:
    void makeControls();
    void wireControls();
    /// Fills the list from the draft and selects row `selected`.
    void showList(int selected);
    /// Shows the selected stop's colour and position in their boxes.
    void showSelectedStop();
    /// Writes the list row of stop `index` and what screen readers hear of it.
    void writeRow(int index);
    /// Reads the draft; applies it, or shows why it cannot be taken.
    void draftChanged();
    /// Takes palette `index` of Palettes() whole: its stops and its space.
    void choosePalette(int index);

    void addStop();
    void removeStop();
    void moveStop(int by);
    void pickColour();
    [[nodiscard]] int selectedStop() const;
    [[nodiscard]] bool isMiddle(int index) const;

    StopsDraft draft_;
    Apply apply_;
    platform::CommonDialog& commonDialog_;

    QListWidget* stopList_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QLineEdit* colourEdit_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QLineEdit* positionEdit_ = nullptr;
    QComboBox* spaceCombo_ = nullptr;
    QComboBox* hueCombo_ = nullptr;
    QComboBox* paletteCombo_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace honomitsu::window
