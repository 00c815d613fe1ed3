#include "zt_widgets/widgets/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <vector>

#include "zt_logging/engine/log_engine.h"

namespace zt_widgets {

QString besideProgram(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

QFunctionPointer loadModuleSymbol(const QString& path, const char* symbol, const QString& tag) {
    // Held to the end of the run, never unloaded: what the module made is
    // still in use when the program ends.
    static auto* kept = new std::vector<QLibrary*>;
    auto* library = new QLibrary(path);
    // Every symbol bound at the load: bound at its first call instead, a
    // function the module needs and nothing defines would end the program
    // there (in the middle of a sale) rather than fail this load.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QFunctionPointer found = library->resolve(symbol);
    if (found) {
        kept->push_back(library);
    } else {
        // A library that loaded but lacks the entry says "Unknown error" of itself.
        const QString why = library->isLoaded() ? QStringLiteral("it has no %1").arg(QLatin1String(symbol))
                                                : library->errorString();
        zt_logging::LogEngine::instance().error(
            QStringLiteral("the module %1 did not load: %2").arg(QFileInfo(path).fileName(), why), tag);
        delete library;
    }
    return found;
}

}  // namespace zt_widgets
