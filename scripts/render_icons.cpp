// Renders the program's SVG icon into the hicolor PNG sizes. Built and run by
// scripts/render-icons; the PNGs it writes are committed.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

// Loads one SVG and paints it once for each size given, saving each result as a square PNG under
// the output directory. It exits with 2 when arguments are missing and with 1 at the first file it
// cannot read or write, so PNGs saved before that stay on disk.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons SVG NAME OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString outdir = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // Text that is no number becomes 0, which makes a null image, and the save below then
        // fails.
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&painter);
        painter.end();
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(outdir).arg(size).arg(name);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG", 9)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
