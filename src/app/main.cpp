/*
 * Starts Gavelbook either as a command-line tool or as the main window. Parse reads the global
 * options and the subcommand before any application object exists. Help, version, argument errors
 * and subcommands then run under a QCoreApplication only. Otherwise a QApplication gets a German
 * locale and Qt translations, the GUI seams and data paths are installed and the keychain is
 * probed. The main window is then loaded fully before it is shown.
 */
#include "auctionstore.h"
#include "commandline.h"
#include "guiseams.h"
#include "keychainsecretstore.h"
#include "mainwindow.h"
#include "paths.h"
#include "seams.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStatusBar>
#include <QTextStream>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace {

// Result of Parse; error holds the last problem found, since parsing goes on after one.
struct Arguments {
    QString dataDir;
    QString configDir;
    bool help = false;
    bool version = false;
    QString command;
    QStringList rest;
    QString error;
};

// Global options come before the subcommand; everything after it belongs to it.
Arguments Parse(int argc, char** argv)
{
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // After the subcommand every argument belongs to it, even --help.
        if (!a.command.isEmpty()) {
            a.rest << arg;
            continue;
        }
        // Returns true when the argument was consumed: "--data-dir X", "--data-dir=X", or the name
        // with nothing after it, which sets the error instead. E.g. "--data-dir=daten" yields
        // "daten" via mid(11).
        auto takeValue = [&](const QString& name, QString* into) {
            if (arg == name) {
                if (i + 1 >= argc) {
                    a.error = QStringLiteral("Zu %1 fehlt der Ordner.").arg(name);
                    return true;
                }
                *into = QString::fromLocal8Bit(argv[++i]);
                return true;
            }
            if (arg.startsWith(name + u'=')) {
                *into = arg.mid(name.size() + 1);
                return true;
            }
            return false;
        };
        if (takeValue(QStringLiteral("--data-dir"), &a.dataDir) ||
            takeValue(QStringLiteral("--config-dir"), &a.configDir))
            continue;
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h"))
            a.help = true;
        else if (arg == QStringLiteral("--version"))
            a.version = true;
        else if (cli::IsSubcommand(arg))
            a.command = arg;
        else if (arg.startsWith(u'-') && arg.size() > 1 && arg != QStringLiteral("-"))
            a.error = QStringLiteral("Unbekannte Option \"%1\".").arg(arg);
        else
            a.error = QStringLiteral("Unbekannter Befehl \"%1\".").arg(arg);
    }
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments args = Parse(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Gavelbook"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GAVELBOOK_VERSION));
    // None of these cases needs a display.
    if (args.help || args.version || !args.error.isEmpty() || !args.command.isEmpty()) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        if (!args.error.isEmpty()) {
            // Errors print the help after them and exit with code 2, before help or version are
            // looked at.
            QTextStream(stderr) << args.error << Qt::endl << cli::HelpText();
            return 2;
        }
        if (args.help) {
            out << cli::HelpText();
            return 0;
        }
        if (args.version) {
            out << "Gavelbook " << QCoreApplication::applicationVersion() << Qt::endl;
            return 0;
        }
        // Paths are set only for a subcommand, after help and version have returned.
        paths::Initialise(args.dataDir, args.configDir);
        return cli::Run(args.command, args.rest);
    }

    QApplication app(argc, argv);
    // German becomes the default locale for formatting numbers and dates.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtGerman;
    // Loads Qt's own German strings from the Qt translations folder; if none are found, the window
    // runs untranslated.
    if (qtGerman.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtGerman);
    seams::InstallGui();
    paths::Initialise(args.dataDir, args.configDir);
    QString error;
    // A data folder that cannot be made is reported, but start-up goes on.
    if (!paths::EnsureDataDir(&error))
        seams::messages().Show(QString(), error, seams::Icon::Critical);

    // Passwords go to the desktop's keychain. Where none answers within two seconds
    // they are held in memory only, and the user is told so.
    QString keychainError;
    const bool keychain = KeychainSecretStore::Available(2000, &keychainError);
    if (keychain)
        secrets::Install(new KeychainSecretStore);

    AuctionStore store;
    MainWindow window(&store);
    if (!keychain)
        window.statusBar()->showMessage(KeychainSecretStore::MemoryOnlyMessage(), 30000);
    // The load handler runs to its end (online checks, start-up messages, databases)
    // before the window appears.
    window.Load();
    window.show();
    return app.exec();
}
