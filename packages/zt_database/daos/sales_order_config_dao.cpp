/*
 * Converts sales-order configurations between the record form and the table row, whose settings
 * are held as JSON text. A record is written by converting it with toRow and upserting the result
 * on the database worker; reading fetches the active rows on the worker, then passes them through
 * toModel. The two conversions share one rule, that stored settings are a JSON object: toRow
 * ensures it and toModel enforces it.
 */
#include "zt_database/daos/sales_order_config_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/json/json_parse.h"
#include "zt_database/entities/product_row_mappers.h"

namespace zt_database {

SalesOrderConfig SalesOrderConfigDao::toRow(const zt_core::SalesOrderConfigDTO& dto) {
    SalesOrderConfig row;
    row.configId = dto.configID;
    row.configKey = dto.configKey;
    row.serviceCode = dto.serviceCode;
    row.eventCode = dto.eventCode;
    row.sourceType = dto.sourceType;
    row.sourceId = dto.sourceID;
    row.locationType = dto.locationType;
    row.locationId = dto.locationID;
    row.classificationType = dto.classificationType;
    row.classificationId = dto.classificationID;
    row.priority = dto.priority;
    row.inheritanceStrategy = dto.inheritanceStrategy;
    // Settings that are not an object, such as null or an array, are stored as {}. Stored
    // unchanged, they would make toModel throw when the row is read back.
    const zt_core::Json settings = dto.configJson.is_object() ? dto.configJson : zt_core::Json::object();
    row.configJson = QString::fromStdString(settings.dump());
    row.isActive = dto.isActive;
    return row;
}

zt_core::SalesOrderConfigDTO SalesOrderConfigDao::toModel(const SalesOrderConfig& row) {
    bool tooDeep = false;
    zt_core::Json settings = zt_core::parseJsonText(row.configJson.toStdString(), &tooDeep);
    // Tested before the object check, so that excessive nesting gets its own message stating the
    // limit.
    if (tooDeep) {
        throw RowFormatError(QStringLiteral("The settings of sales-order configuration %1 nest deeper than %2 levels")
                                 .arg(row.configId)
                                 .arg(zt_core::kMaxJsonDepth)
                                 .toStdString());
    }
    // Parsing alone is not enough: a stored [1] is valid JSON but is refused here.
    if (!settings.is_object()) {
        throw RowFormatError(QStringLiteral("The settings of sales-order configuration %1 are not a JSON object")
                                 .arg(row.configId)
                                 .toStdString());
    }
    zt_core::SalesOrderConfigDTO dto;
    dto.configID = row.configId;
    dto.configKey = row.configKey;
    dto.serviceCode = row.serviceCode;
    dto.eventCode = row.eventCode;
    dto.sourceType = row.sourceType;
    dto.sourceID = row.sourceId;
    dto.locationType = row.locationType;
    dto.locationID = row.locationId;
    dto.classificationType = row.classificationType;
    dto.classificationID = row.classificationId;
    dto.priority = row.priority;
    dto.inheritanceStrategy = row.inheritanceStrategy;
    dto.configJson = std::move(settings);
    dto.isActive = row.isActive;
    return dto;
}

QCoro::Task<std::vector<SalesOrderConfig>> SalesOrderConfigDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<SalesOrderConfig>(
            db, QStringLiteral("SELECT * FROM \"sales_order_config_entity\" WHERE \"is_active\" = 1"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> SalesOrderConfigDao::getModels() {
    auto read = getAll();
    const std::vector<SalesOrderConfig> rows = co_await std::move(read);
    std::vector<zt_core::SalesOrderConfigDTO> models;
    models.reserve(rows.size());
    // One row that toModel refuses ends the loop with its exception, so the caller gets no list at
    // all, not a shortened one.
    for (const SalesOrderConfig& row : rows) models.push_back(toModel(row));
    co_return models;
}

// Converting through toRow gives records written on this path the same {} substitution.
qint64 SalesOrderConfigDao::writeOnWorker(SQLite::Database& db, const zt_core::SalesOrderConfigDTO& dto) {
    return upsertRow<SalesOrderConfigEntityTable>(db, toRow(dto));
}

}  // namespace zt_database
