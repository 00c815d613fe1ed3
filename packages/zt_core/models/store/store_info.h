#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// One entry of a store picker. A picker that offers every location has an
// entry with `allLocationsId`.
struct StoreInfo {
    static constexpr qint64 allLocationsId = -1;

    qint64 id = 0;
    QString storeName;

    bool isAllLocations() const { return id == allLocationsId; }
    bool operator==(const StoreInfo&) const = default;
};

}  // namespace zt_core
