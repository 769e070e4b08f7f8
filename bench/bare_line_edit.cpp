// The anchor for the window's keystroke: a bare Qt window holding one line
// edit at Text1's place and size, in Text1's font, and nothing else.
//   bare_line_edit X Y WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT
// (bench/window_compare.py reads them from the window). The edit is named
// Text1 so that bench/window_driver finds it as it finds the window's.
#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 7) {
        std::fputs("usage: bare_line_edit X Y WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT\n", stderr);
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("ホノミツ baseline edit"));
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("Text1"));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(9);
    edit->setFont(font);
    edit->setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
    window.resize(args[5].toInt(), args[6].toInt());
    window.show();
    return QApplication::exec();
}
