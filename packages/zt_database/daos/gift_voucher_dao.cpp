#include "zt_database/daos/gift_voucher_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

GiftVouchers GiftVoucherDao::toGiftVoucherEntity(const zt_core::GiftVoucherDTO& dto) {
    GiftVouchers row;
    row.giftVoucherID = dto.giftVoucherID;
    row.giftVoucherProductID = dto.giftVoucherProductID;
    row.allocated = dto.allocated;
    row.available = dto.available;
    row.redeemed = dto.redeemed;
    row.voucherCreationTimeLocal = dto.voucherCreationTimeLocal;
    row.voucherCreationTimeUTC = dto.voucherCreationTimeUTC;
    row.valueType = dto.valueType;
    row.description = dto.description;
    row.validityDays = dto.validityDays;
    row.amount = dto.amount;
    row.maxVoucherValue = dto.maxVoucherValue;
    row.redemptionEntityType = dto.redemptionEntityType;
    row.redemptionEntityTypeList = dto.redemptionEntityTypeList;
    row.defaultItemForRedemption = dto.defaultItemForRedemption;
    row.defaultStoreForRedemption = dto.defaultStoreForRedemption;
    row.generateDiscountCoupon = dto.generateDiscountCoupon > 0;
    row.couponDiscountID = dto.couponDiscountID;
    row.isActive = dto.isActive > 0;
    return row;
}

QCoro::Task<std::optional<GiftVouchers>> GiftVoucherDao::getById(qint64 productId) {
    auto statement = attachedDatabase().run([productId](SQLite::Database& db) {
        auto rows = readAll<GiftVouchers>(
            db, QStringLiteral("SELECT * FROM \"gift_voucher_entity\" WHERE \"gift_voucher_product_i_d\" = ?"), {productId});
        if (rows.size() > 1) {
            throw DatabaseError(
                QStringLiteral("%1 gift vouchers are sold as product %2; expected at most one.").arg(rows.size()).arg(productId).toStdString());
        }
        return rows.empty() ? std::nullopt : std::optional<GiftVouchers>(std::move(rows.front()));
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
