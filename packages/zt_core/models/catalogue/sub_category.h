#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A sub-category as the billing bar lists it; categoryId is -1 when the row
// names no category.
struct SubCategory {
    qint64 id = 0;
    qint64 categoryId = -1;
    QString name;
};

}  // namespace zt_core
