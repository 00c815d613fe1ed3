#include "zt_database/daos/device_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

Devices DeviceDao::toRow(const zt_core::DeviceDTO& dto) {
    Devices row;
    row.deviceID = QString::number(dto.deviceID);
    row.deviceName = dto.deviceName;
    row.storeID = dto.storeID;
    row.clientID = dto.client_id;
    row.deviceType = dto.deviceType;
    row.deviceIP = dto.deviceIP;
    row.manufacturer = dto.manufacturer;
    row.serialNumber = dto.serialNumber;
    row.description = dto.description;
    row.notificationFlag = dto.notificationFlag;
    row.isPOS = dto.isPOS;
    row.isMaster = dto.isMaster;
    row.serverAddress = dto.serverAddress;
    row.serverPort = dto.serverPort;
    row.isAssign = 0;
    row.isActive = dto.isActive;
    return row;
}

QCoro::Task<std::optional<Devices>> DeviceDao::getDevice(QString deviceId) {
    auto statement = attachedDatabase().run([deviceId](SQLite::Database& db) -> std::optional<Devices> {
        auto rows =
            readAll<Devices>(db, QStringLiteral("SELECT * FROM \"device_entity\" WHERE \"device_i_d\" = ?"), {deviceId});
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> DeviceDao::insert(Devices row) {
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return upsertRow<DeviceEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> DeviceDao::insertDto(zt_core::DeviceDTO dto) {
    return insertOnWorker(std::move(dto));
}

qint64 DeviceDao::writeOnWorker(SQLite::Database& db, const zt_core::DeviceDTO& dto) {
    return upsertRow<DeviceEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
