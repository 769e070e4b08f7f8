#pragma once

#include <QFont>
#include <QLineEdit>
#include <QMainWindow>
#include <QString>

namespace honomitsu::bench {

/// The baseline beside which the program is measured: a bare Qt window with
/// one line edit in the same IPA font the program uses, at the window's size.
struct BareWindow {
    QMainWindow window;
    QLineEdit* edit;

    explicit BareWindow(const QString& text) : edit(new QLineEdit(text, &window)) {
        window.setWindowTitle(QStringLiteral("ホノミツ baseline"));
        QFont font(QStringLiteral("IPAGothic"));
        font.setPointSizeF(9);
        edit->setFont(font);
        window.setCentralWidget(edit);
        window.resize(420, 262);
    }
};

} // namespace honomitsu::bench
