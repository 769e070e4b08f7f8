// The baseline for the command line's start-up: a bare program that links
// Qt Core and prints one line.
#include <QString>
#include <QTextStream>

int main() {
    QTextStream out(stdout);
    out << QStringLiteral("<font color=\"#FF0000\">A</font>") << Qt::endl;
    return 0;
}
