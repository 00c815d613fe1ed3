#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/peripherals/receipt_settings_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/receipt_rows.h"

namespace zt_database {

// Keeps the receipt logo file and its preference in step with the settings.
// The program registers the one over the download helper of the transport
// tier (https only, bounded, decoded, replaced atomically), which this
// package may not reach itself.
class ReceiptLogoKeeper {
public:
    virtual ~ReceiptLogoKeeper() = default;
    // Never fail to the caller: problems go to the log, and a failed
    // download leaves the earlier logo and preference as they were.
    virtual QCoro::Task<void> saveImage(QString imageUrl) = 0;
    virtual QCoro::Task<void> clearImage() = 0;
};

// The receipt layouts of the back office, one row per record id.
class ReceiptSettingDao : public BaseDao<ReceiptSettings, zt_core::ReceiptSettingsDTO, ReceiptEntityTable> {
public:
    using Rows = std::vector<ReceiptSettings>;
    using BaseDao::BaseDao;

    ReceiptEntityTable& table() override { return attachedDatabase().receiptEntity(); }

    // Every row by ascending id: the first is the store's settings.
    QCoro::Task<Rows> getAll();
    QCoro::Task<qint64> insert(ReceiptSettings row);
    QCoro::Task<qint64> insertDto(zt_core::ReceiptSettingsDTO dto) override;
    // The logo of the record's location (trimmed) through the registered
    // ReceiptLogoKeeper, or the kept logo removed when the location is blank.
    QCoro::Task<void> saveImageInLocalStorage(zt_core::ReceiptSettingsDTO dto);

    // Switches are on above 0; texts are copied as they came.
    static ReceiptSettings toEntity(const zt_core::ReceiptSettingsDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ReceiptSettingsDTO& dto) override;
};

}  // namespace zt_database
