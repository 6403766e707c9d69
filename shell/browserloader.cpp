#include "shell/browserloader.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>

// Qt's own setter of the context that the windows share with the web engine.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace browsermodule
{

namespace
{
MakeBrowserPage given = nullptr;
QString folder;

// The web engine draws through an OpenGL context shared with the windows,
// which the application makes at its start when it is told to share
// contexts. The program does not tell it: that would load the OpenGL driver
// at every start. The context is made here instead, once, just before the
// web engine is loaded, as the application would have made it.
void shareContextsWithTheWebEngine()
{
    if (QOpenGLContext::globalShareContext()) return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create(); // without OpenGL the engine draws in software
    qt_gl_set_global_share_context(context);
}

} // namespace

QString path()
{
    const QString dir = folder.isEmpty()
                            ? QCoreApplication::applicationDirPath() + QStringLiteral("/Modules")
                            : folder;
    return dir + QStringLiteral("/Navigateur.so");
}

void setDirectory(const QString& dir)
{
    folder = dir;
}

MakeBrowserPage entry(QString* error)
{
    if (given) return given;
    // Opened once and never closed: the web engine cannot be unloaded.
    static QLibrary module;
    static MakeBrowserPage found = nullptr;
    if (found) return found;
    shareContextsWithTheWebEngine();
    module.setFileName(path());
    // Every name the module needs is looked up now: a module that does not
    // match the program is refused here, with its reason, not later.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (module.load())
        found = reinterpret_cast<MakeBrowserPage>(module.resolve(kMakeBrowserPageSymbol));
    if (!found && error)
        *error =
            QStringLiteral("Le navigateur ne peut pas être ouvert : %1").arg(module.errorString());
    return found;
}

void setEntry(MakeBrowserPage entry)
{
    given = entry;
}

} // namespace browsermodule
