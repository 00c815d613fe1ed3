#pragma once

#include <vector>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/master_location_rows.h"

namespace zt_database {

// The custom attribute definitions. A download replaces a definition whole by
// its attributeID: the row is deleted and written again under a new local id.
class CustomAttributeDao : public BaseDao<CustomAttributes, zt_core::CustomAttributeDto, CustomAttributeEntityTable> {
public:
    using BaseDao::BaseDao;

    CustomAttributeEntityTable& table() override { return attachedDatabase().customAttributeEntity(); }
    QCoro::Task<std::vector<CustomAttributes>> getAll();
    // The definitions linked to one of the texts, compared exactly; none for
    // no texts.
    QCoro::Task<std::vector<CustomAttributes>> getByLinkedTo(QStringList values);
    // INSERT OR REPLACE of every column but the local id; the new row's id.
    QCoro::Task<qint64> insertDto(zt_core::CustomAttributeDto dto) override { return insertOnWorker(std::move(dto)); }

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::CustomAttributeDto& dto) override;
};

}  // namespace zt_database
