// The anchor for the window's start-up and memory: a bare Qt window of the
// window's size with three line edits showing Japanese text, one in each of
// the three IPA fonts the window draws in (Gothic, P Gothic, Mincho).
#include <QApplication>
#include <QFont>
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
    window.resize(420, 262);
    window.show();
    return QApplication::exec();
}
