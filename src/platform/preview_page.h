#pragma once

#include <QString>

namespace honomitsu::platform {

/// Where a preview page went, or why it could not be written.
struct PreviewPage {
    QString path;
    QString error; ///< empty when the page was written
};

/// The folder for preview pages: "honomitsu-preview" in the user's runtime
/// directory, or a per-user folder in the temp directory when there is no
/// runtime directory.
QString DefaultPreviewFolder();

/// Writes markup whole into a new page "preview-XXXXXX.html" (UTF-8, mode
/// 0600) in folder, which is created with mode 0700 and must be the user's own
/// and private. Pages older than a day, and all but the newest 15, are removed
/// first, so that pages of earlier runs and of many previews do not pile up.
PreviewPage WritePreviewPage(const QString& folder, const QString& markup);

} // namespace honomitsu::platform
