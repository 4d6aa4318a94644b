// Build tool: writes the program's icon as PNG files of the usual sizes, from
// the same drawing the windows show.
#include "mainwindow/icons.h"

#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QIcon icon = icons::application();
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString file =
            QStringLiteral("%1/pendelbild-%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!icon.pixmap(size, size)
                 .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 .save(file))
            return 1;
    }
    return 0;
}
