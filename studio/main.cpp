// orvane-studio: a desktop host of the Orvane libraries. With
// --screenshot FILE it writes a picture of its window and exits (with
// -platform offscreen on machines without a display).
#include "studio/main_window.h"
#include "studio/user_dialogs.h"
#include "interchange/locale_setup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvane-studio"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    // Qt took the locale from the environment; numbers keep the C form that
    // the library reads and writes, and paths the environment's character
    // set, as in the command-line tool.
    Orvane::Interchange::SetUpLocale();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the tables of Firebird database files."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a picture of the window to FILE and exit."),
                                        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("A database to open."),
                                 QStringLiteral("[database]"));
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
