#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/models/store/device_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/device_rows.h"

namespace zt_database {

// The terminal's device records, one row per device id.
class DeviceDao : public BaseDao<Devices, zt_core::DeviceDTO, DeviceEntityTable> {
public:
    using BaseDao::BaseDao;

    DeviceEntityTable& table() override { return attachedDatabase().deviceEntity(); }

    // Exact text: "042" is not "42".
    QCoro::Task<std::optional<Devices>> getDevice(QString deviceId);
    // Whole-row upsert on the device id; a column the row leaves empty keeps its value.
    QCoro::Task<qint64> insert(Devices row);
    // A downloaded device, always with isAssign 0.
    QCoro::Task<qint64> insertDto(zt_core::DeviceDTO dto) override;

    static Devices toRow(const zt_core::DeviceDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::DeviceDTO& dto) override;
};

}  // namespace zt_database
