#include "platform/wrapped_text.h"

#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace honomitsu::platform {

namespace {

QString BreakWideWordsOfLine(const QString& line, const QFont& font, int widest) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> starts; // where each line after the first begins
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(widest);
        if (piece.textStart() > 0) {
            starts.append(piece.textStart());
        }
    }
    layout.endLayout();
    QString broken = line;
    // From the end, so that each position still counts in the line as it was.
    for (auto at = starts.crbegin(); at != starts.crend(); ++at) {
        if (!line.at(*at - 1).isSpace()) {
            broken.insert(*at, u'\n');
        }
    }
    return broken;
}

} // namespace

QString BreakWideWords(const QString& text, const QFont& font, int widest) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        line = BreakWideWordsOfLine(line, font, widest);
    }
    return lines.join(u'\n');
}

void WrapMessageText(QMessageBox& box) {
    QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
    // Leave room beside the text for the icon, the margins and a window
    // frame, and keep lines short enough to read comfortably.
    const int widest = std::clamp(screenWidth - 160, 120, 480);
    // Plain text: a file name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(BreakWideWords(box.text(), box.font(), widest));
}

} // namespace honomitsu::platform
