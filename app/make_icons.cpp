// Build tool: writes the program's icon as PNG files of the usual sizes, from
// the same drawing the windows show; with --web, also the header buttons'
// pictures as a script for the browser page.
#include "mainwindow/icons.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--web") {
        // The buttons' pictures at twice their size, sharp on every screen.
        const std::pair<const char*, QIcon> buttons[] = {{"pinsel", icons::paintBrush()},
                                                         {"v", icons::letterV()},
                                                         {"a", icons::letterA()},
                                                         {"linie", icons::sineThroughAxes()},
                                                         {"linieab", icons::sineFromAxis()},
                                                         {"animation", icons::filmStrip()},
                                                         {"werkzeug", icons::tools()},
                                                         {"zweite", icons::twoPointers()},
                                                         {"programm", icons::application()}};
        QByteArray script = "var pendelbildIcons = {\n";
        for (const auto& [name, icon] : buttons) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            icon.pixmap(48, 48).save(&buffer, "PNG");
            script +=
                QByteArray("  ") + name + ": \"data:image/png;base64," + png.toBase64() + "\",\n";
        }
        script += "};\n";
        QFile out(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/icons.js"));
        if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size())
            return 1;
        for (int size : {192, 512})
            if (!icons::application()
                     .pixmap(size, size)
                     .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     .save(QStringLiteral("%1/pendelbild-%2.png")
                               .arg(QString::fromLocal8Bit(argv[2]))
                               .arg(size)))
                return 1;
        // For launchers that cut icons to a circle or a rounded square: the
        // picture within the middle 56 %, inside the circle every shape keeps,
        // on a white ground that fills the whole square.
        QImage maskable(512, 512, QImage::Format_ARGB32);
        maskable.fill(Qt::white);
        {
            QPainter painter(&maskable);
            painter.drawPixmap(112, 112,
                               icons::application().pixmap(288, 288).scaled(
                                   288, 288, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        if (!maskable.save(QStringLiteral("%1/pendelbild-maskable-512.png")
                               .arg(QString::fromLocal8Bit(argv[2]))))
            return 1;
        return 0;
    }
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
