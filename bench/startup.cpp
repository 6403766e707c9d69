// Start-up of the program to its listing, for timing from outside the
// process (so that loading the shared libraries is counted too).
//
//   orvaldis_startup --prepare DIR LANGDIR   writes the data of a job search of
//                                            100,000 applications into DIR
//   orvaldis_startup DIR                     starts the program in DIR as main
//                                            does (no splash), ends once the
//                                            listing's rows are painted and
//                                            prints the milliseconds spent in
//                                            main, then the milliseconds of a
//                                            plain read of the same files into
//                                            new memory
//
// It links what the program links (no web engine) and draws on the display
// it is given: run it under Xvfb, as bench/measure-start.sh does, to count
// what a user's start costs; without a display it draws off screen.

#include "bench/datagen.h"
#include "shell/application.h"
#include "shell/formgeneral.h"
#include "shell/mdiparent.h"
#include "store/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

// Reads the four data files whole into new buffers, as the loader's floor.
qint64 plainReadMs(const QString& dir)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<char[]>> kept;
    for (const char* name : {"societes.dat", "contacts.dat", "candidatures.dat", "favoris.dat"}) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const qint64 size = file.size();
        kept.emplace_back(new char[size_t(size)]);
        if (file.read(kept.back().get(), size) != size) return -1;
    }
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--prepare") {
        QCoreApplication core(argc, argv);
        const QString dir = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(dir + QStringLiteral("/Lang"));
        QString error;
        if (!datagen::writeDataFiles(dir, datagen::generate(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        QFile::remove(dir + QStringLiteral("/Lang/Francais.so"));
        QFile::copy(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/Francais.so"),
                    dir + QStringLiteral("/Lang/Francais.so"));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s --prepare DIR LANGDIR | %s DIR\n", argv[0], argv[0]);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    OrvaldisApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    setRegistryFile(dir + QStringLiteral("/ORVALDIS.ini"));
    TMDIParent frame(dir);
    if (!frame.FormCreate()) return 1;
    installQtTranslations(frame.language().name());
    if (!frame.createMainWindow()) return 1;
    QObject::connect(frame.formGeneral(), &TFormGeneral::loaded, &app, [&] {
        frame.repaint();
        std::printf("%lld ms in main to rows on screen\n", static_cast<long long>(timer.elapsed()));
        std::printf("%lld ms to read the same files into new memory\n",
                    static_cast<long long>(plainReadMs(dir)));
        QCoreApplication::exit(0);
    });
    frame.show();
    return app.exec();
}
