#pragma once

#include "window/output_box.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace honomitsu::window {

class ClickableLabel;
class PreviewCell;

/// The controls of Form1 under their own names. Arrays are indexed from 0
/// here; the handlers speak of elements 1..n and subtract once.
struct Form1Controls {
    QLineEdit* Text1 = nullptr;
    OutputBox* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    std::array<PreviewCell*, 30> Label6{};
    QCheckBox* Check2 = nullptr;
    ClickableLabel* Label4 = nullptr;
    ClickableLabel* Label5 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QCheckBox*, 4> Check1{};
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check3 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QButtonGroup* Option1Group = nullptr;
    ClickableLabel* Label7 = nullptr;
};

} // namespace honomitsu::window
