#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A category as the billing bar, catalogue pages and report filters list it.
struct Category {
    qint64 id = 0;
    QString name;
    std::optional<QString> imageLocation;
    qint64 sortOrder = 0;
};

}  // namespace zt_core
