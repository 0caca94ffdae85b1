// orvane-studio: a desktop host of the Orvane libraries. With
// --screenshot FILE it writes a picture of its window and exits (with
// -platform offscreen on machines without a display). --help and --version
// answer without a display.
#include "studio/main_window.h"
#include "studio/studio_icons.h"
#include "studio/user_dialogs.h"
#include "interchange/locale_setup.h"

#include <orvane/core/version.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void DescribeOptions(QCommandLineParser& parser, QCommandLineOption& screenshot) {
    parser.setApplicationDescription(QStringLiteral("Edits the tables of Firebird database files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("database"),
                                 QStringLiteral("A database to open: a file, or host:/path/file.fdb on a server."),
                                 QStringLiteral("[database]"));
}

// True when the command line asks only for text (help or the version),
// which needs no window system.
bool AsksForTextOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

// Whether Qt is told of a window system to use: a platform named on the
// command line or in the environment, or a display to connect to.
bool HasWindowSystem(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    }
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

constexpr const char* kNoWindowSystem =
    "orvane-studio: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set, or the "
    "display does not answer). Run it on a desktop, or without one as: orvane-studio -platform offscreen "
    "--screenshot FILE [database]\n";

// Qt ends a program whose window system it cannot reach with an abort; the
// studio says why instead and exits with status 1.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(kNoWindowSystem, stderr);
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Write a picture of the window to FILE and exit."),
                                  QStringLiteral("FILE"));
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("orvane-studio"));
        QCoreApplication::setApplicationVersion(QString::fromLatin1(Orvane::LibraryVersion()));
        QCommandLineParser parser;
        DescribeOptions(parser, screenshot);
        parser.process(app);  // prints the text and exits
        return 0;
    }
    if (!HasWindowSystem(argc, argv)) {
        std::fputs(kNoWindowSystem, stderr);
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(OnQtMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("orvane-studio"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvane Studio"));
    QApplication::setApplicationVersion(QString::fromLatin1(Orvane::LibraryVersion()));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setDesktopFileName(QStringLiteral("orvane-studio"));
    QApplication::setWindowIcon(Studio::StudioIcon());
    // Qt took the locale from the environment; numbers keep the C form that
    // the library reads and writes, and paths the environment's character
    // set, as in the command-line tool.
    Orvane::Interchange::SetUpLocale();

    QCommandLineParser parser;
    DescribeOptions(parser, screenshot);
    parser.process(app);

    Studio::MainWindow window;
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenDatabaseAt(parser.positionalArguments().first());

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        int status = 0;
        QTimer::singleShot(0, &window, [&] {
            if (!window.grab().save(file)) {
                std::fprintf(stderr, "orvane-studio: cannot write %s\n", file.toLocal8Bit().constData());
                status = 1;
            }
            QApplication::exit(status);
        });
        app.exec();
        return status;
    }
    return app.exec();
}
