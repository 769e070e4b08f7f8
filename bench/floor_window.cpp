// The floor under the window's keystroke: the least a Qt window can do that
// shows, per key, what ホノミツ's window shows. One line edit at Text1's
// place, size and font; a markup line at Text2's place; 30 cells at the
// preview strip's place, each a plain widget that fills its colour and draws
// its character. A key recolours the characters from red to blue in RGB
// (with the generator's own channel runs, so the same cells change colour),
// writes one font tag per character, gives each cell its colour and
// character (repainting only the cells that changed) and has the markup
// line drawn again: no decorations, no options, nothing else.
// With --fill-only the cells and the line draw no text: what is left is
// Qt's own cost of repainting the widgets a key changes.
//   floor_window [--fill-only] X Y WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT
// (Text1's place in pixels, as bench/bare_line_edit takes it; the other
// places follow from the window's layout in twips at the same scale.)
// The widgets carry the window's names, so bench/window_driver finds and
// counts them as it does the window's.
#include "generator/channel_run.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// Text1's width in the window's layout, in twips.
constexpr double kText1WidthTwips = 6030;

bool fillOnly = false;

class Cell final : public QWidget {
  public:
    using QWidget::QWidget;

    void show(QColor ink, QString character) {
        if (ink != ink_ || character != character_) {
            ink_ = ink;
            character_ = std::move(character);
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        if (!character_.isEmpty() && !fillOnly) {
            painter.setPen(ink_);
            painter.drawText(rect(), Qt::AlignCenter, character_);
        }
    }

  private:
    QColor ink_;
    QString character_;
};

class MarkupLine final : public QWidget {
  public:
    using QWidget::QWidget;

    void setText(QString text) {
        text_ = std::move(text);
        update();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (fillOnly) {
            return;
        }
        // What fits on the line and no more, as a single-line box lays out
        // only its slice in view: drawText shapes all the text it is given,
        // whatever the clip. The markup is ASCII but for the characters
        // themselves, and no ASCII character is narrower than the average.
        const QRect line = rect().adjusted(3, 0, -3, 0);
        const int fits = line.width() / std::max(1, fontMetrics().averageCharWidth()) + 1;
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, text_.left(fits));
    }

  private:
    QString text_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    fillOnly = args.removeAll(QStringLiteral("--fill-only")) > 0;
    if (args.size() != 7) {
        std::fputs(
            "usage: floor_window [--fill-only] X Y WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT\n",
            stderr);
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("ホノミツ floor window"));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(9);

    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("Text1"));
    edit->setFont(font);
    edit->setMaxLength(255);
    edit->setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
    const double scale = args[3].toDouble() / kText1WidthTwips;
    const auto px = [scale](double twips) { return static_cast<int>(twips * scale + 0.5); };

    auto* markup = new MarkupLine(&window);
    markup->setObjectName(QStringLiteral("Text2"));
    markup->setFont(font);
    markup->setGeometry(px(120), px(600), px(6045), px(375));

    std::array<Cell*, 30> cells{};
    QFont cellFont = font;
    cellFont.setPointSizeF(9.75);
    for (int i = 0; i < 30; ++i) {
        cells[i] = new Cell(&window);
        cells[i]->setObjectName(QStringLiteral("Label6_%1").arg(i + 1));
        cells[i]->setFont(cellFont);
        cells[i]->setGeometry(px(150 + 195 * i), px(1080), px(195), px(195));
    }

    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& text) {
        const auto count = static_cast<int>(text.size());
        std::vector<int> red(static_cast<std::size_t>(count), 255);
        std::vector<int> blue(red.size(), 0);
        if (count >= 2) {
            honomitsu::RunChannel(255, 0, count, red.data());
            honomitsu::RunChannel(0, 255, count, blue.data());
        }
        QString out;
        out.reserve(count * 30);
        for (int k = 0; k < count; ++k) {
            const auto at = static_cast<std::size_t>(k);
            const QColor ink(red[at], 0, blue[at]);
            out += u"<font color=\"#";
            for (const int value : {ink.red(), ink.green(), ink.blue()}) {
                out += QLatin1Char("0123456789ABCDEF"[value >> 4]);
                out += QLatin1Char("0123456789ABCDEF"[value & 15]);
            }
            out += u"\">";
            out += text[k];
            out += u"</font>";
            if (k < 30) {
                cells[k]->show(ink, QString(text[k]));
            }
        }
        for (int k = count; k < 30; ++k) {
            cells[k]->show(QColor(), QString());
        }
        markup->setText(out);
    });

    window.resize(args[5].toInt(), args[6].toInt());
    window.show();
    return QApplication::exec();
}
