#pragma once

class QDialog;

namespace honomitsu::platform {

/// Keeps dialog inside the available area of the screen it opens on, each
/// time it is shown: no larger than that area (never below the dialog's own
/// minimum) and moved in where it would stick out. Qt sizes a file dialog
/// from its contents and its remembered size, whatever the screen: at
/// QT_SCALE_FACTOR=3 on a 1280 × 1024 screen it came up 1908 × 1236, its
/// buttons out of reach.
void FitOnScreen(QDialog& dialog);

} // namespace honomitsu::platform
