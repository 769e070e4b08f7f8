#pragma once

#include "window/output_box.h"

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace honomitsu::window {

class ClickableLabel;

/// The controls of Form1 under their own names. Arrays are indexed from 0
/// here; the handlers speak of elements 1..n and subtract once.
struct Form1Controls {
    QLineEdit* Text1 = nullptr;
    OutputBox* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    std::array<QLabel*, 30> Label6{};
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

/// The menu bar's menus and items; the object names are the items' own names.
struct Form1Menus {
    QMenu* fileMenu = nullptr;       // ファイル
    QAction* saveAs = nullptr;       // 新規保存
    QAction* save = nullptr;         // 上書保存
    QAction* exit = nullptr;         // 終了
    QMenu* editMenu = nullptr;       // 編集
    QAction* cut = nullptr;          // 切り取り
    QAction* cutWithBreak = nullptr; // 改行切取
    QAction* copy = nullptr;         // コピー
    QAction* paste = nullptr;        // 貼り付け
    QAction* erase = nullptr;        // 削除
    QMenu* toolsMenu = nullptr;      // 機能
    QAction* preview = nullptr;      // ブレビュー
    QAction* startColour = nullptr;  // 開始色
    QAction* endColour = nullptr;    // 終了色
    QMenu* helpMenu = nullptr;       // 説明
    QAction* help = nullptr;         // ヘルプ
    QAction* version = nullptr;      // バージョン
};

} // namespace honomitsu::window
