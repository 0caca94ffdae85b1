// orvane-studio-icon: writes the studio's icon as PNG files of the sizes
// that a desktop's icon theme looks for (DIR/SIZE.png), at build time, for
// the install to put beside the desktop entry.
#include "studio/studio_icons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane-studio-icon DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = dir.filePath(QStringLiteral("%1.png").arg(size));
        if (!Studio::StudioIconImage(size).save(file)) {
            std::fprintf(stderr, "orvane-studio-icon: cannot write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
