#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace honomitsu::window {

// Qt 6.4 loads every image-format plugin (SVG with Qt Svg, JPEG with libjpeg,
// GIF, ICO: about 600 KiB resident) the first time it reads any image with
// format detection on, even a PNG it decodes itself. The window reads only
// PNGs at start-up, so it reads them without detection, and the plugins load
// when something else first needs them (a dialog's themed icons).

/// The PNG image at path (a resource), decoded by Qt's own PNG reader
/// without loading the image-format plugins; a null pixmap if it cannot be
/// read.
QPixmap ReadPng(const QString& path);

/// Where Fusion reads the picture that it draws every group box's frame with.
inline constexpr char16_t kFusionGroupBoxFrame[] =
    u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

/// Puts Fusion's group-box frame, read by ReadPng, into QPixmapCache under
/// the key that QPixmap's own file loading looks for, so that Fusion, which
/// loads it by its path at the first paint, finds it there instead of
/// reading it with detection. The key (the path, the file's time and size,
/// the pixmap type) is QPixmap's and not documented: if a Qt version builds
/// it otherwise, Fusion reads the picture as before and the plugins load
/// with the first paint, which is all that changes. Returns the pixmap put
/// there (null if the picture could not be read, and then nothing is put).
QPixmap PrimeFusionGroupBoxFrame();

/// The application's style, with the menu bar's extension icon read without
/// the plugins: the extension button (shown only when the menus do not fit)
/// gets its icon from the base style when it is first drawn, not when the
/// menu bar is made.
class DeferredExtensionIconStyle final : public QProxyStyle {
  public:
    /// Takes over base, as QProxyStyle does.
    explicit DeferredExtensionIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace honomitsu::window
