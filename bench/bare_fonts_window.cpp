// The anchor for the window's start-up and memory: a bare Qt window of the
// window's size with three line edits showing Japanese text, one in each of
// the three IPA fonts the window draws in (Gothic, P Gothic, Mincho).
// With --every-face it also shows a caption in each further face and size
// the window's controls are given (Mincho 9.75 pt, P Gothic 12 pt, and the
// bold and italic check box captions): the floor of what Qt costs to show
// the fonts of the window.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ホノミツ baseline fonts"));
    const char* faces[] = {"IPAGothic", "IPAPGothic", "IPAMincho"};
    int y = 8;
    for (const char* face : faces) {
        auto* edit = new QLineEdit(QStringLiteral("グラデーション文字を作るホノミツ"), &window);
        QFont font(QString::fromLatin1(face));
        font.setPointSizeF(9);
        edit->setFont(font);
        edit->setGeometry(8, y, 400, 25);
        y += 33;
    }
    if (QApplication::arguments().contains(QStringLiteral("--every-face"))) {
        struct Face {
            const char* family;
            qreal points;
            bool bold;
            bool italic;
        };
        const Face faces[] = {{"IPAMincho", 9.75, false, false},
                              {"IPAPGothic", 12, false, false},
                              {"IPAPGothic", 9, true, false},
                              {"IPAPGothic", 9, false, true}};
        int x = 8;
        for (const Face& face : faces) {
            auto* caption = new QLabel(QStringLiteral("太字"), &window);
            QFont font(QString::fromLatin1(face.family));
            font.setPointSizeF(face.points);
            font.setBold(face.bold);
            font.setItalic(face.italic);
            caption->setFont(font);
            caption->setGeometry(x, y, 90, 25);
            x += 100;
        }
    }
    window.resize(420, 262);
    window.show();
    return QApplication::exec();
}
