// The baseline for start-up time and memory: a bare Qt window with one line
// edit showing Japanese text in the same IPA font the program uses.
#include "bare_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    honomitsu::bench::BareWindow bare(QStringLiteral("グラデーション文字を作るホノミツ"));
    bare.window.show();
    return QApplication::exec();
}
