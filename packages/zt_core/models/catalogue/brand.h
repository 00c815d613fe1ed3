#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A brand as the category bars, catalogue pages and report filters list it.
struct Brand {
    qint64 id = 0;
    QString name;
};

}  // namespace zt_core
