// The baseline for start-up time and memory: a bare Qt window with one line
// edit showing Japanese text in the same IPA font the program uses.
#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ホノミツ baseline"));
    auto* edit = new QLineEdit(QStringLiteral("グラデーション文字を作るホノミツ"), &window);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(9);
    edit->setFont(font);
    window.setCentralWidget(edit);
    window.resize(420, 262);
    window.show();
    return QApplication::exec();
}
