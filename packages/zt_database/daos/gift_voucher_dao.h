#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/discount_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/gift_voucher_entity_mapper.h"

namespace zt_database {

// The store's gift vouchers; downloads upsert by voucher id and never empty
// the table. The product row of each voucher is ProductDao::insertGiftVoucherDto's.
class GiftVoucherDao : public BaseDao<GiftVouchers, zt_core::GiftVoucherDTO, GiftVoucherEntityTable> {
public:
    using BaseDao::BaseDao;

    GiftVoucherEntityTable& table() override { return attachedDatabase().giftVoucherEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::GiftVoucherDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(GiftVouchers row) { return upsertOnWorker(std::move(row)); }

    // The voucher sold as the product `productId` (not a voucher id), or
    // none; two vouchers of one product fail with a DatabaseError.
    QCoro::Task<std::optional<GiftVouchers>> getById(qint64 productId);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::GiftVoucherDTO& dto) override {
        return upsertRow<GiftVoucherEntityTable>(db, GiftVoucherEntityMapper::toGiftVoucherEntity(dto));
    }
};

}  // namespace zt_database
