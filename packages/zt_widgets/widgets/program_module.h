#pragma once

#include <QString>

namespace zt_widgets {

// A module installed beside the program: the file `name` in its own folder.
QString besideProgram(const char* name);

// `symbol` of the module at `path`, which stays loaded for the rest of the
// run (its pages, players and threads outlive any one caller); null, with the
// reason logged under `tag`, where the module or the symbol is not there.
QFunctionPointer loadModuleSymbol(const QString& path, const char* symbol, const QString& tag);

}  // namespace zt_widgets
