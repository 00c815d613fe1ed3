/*
 * Stores price lists with their custom prices and looks prices up for one product, a whole list or
 * a cart. A downloaded list is written summary first, then its prices one by one, with every write
 * awaited before the next begins. The lookups differ in how they treat several prices of one
 * product: the single lookup refuses them, the other two return them all.
 */
#include "zt_database/daos/price_list_daos.h"

#include <algorithm>

#include "zt_database/daos/value_list_query.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_database {

CustomPriceDetail CustomPriceDetailDao::toEntity(const zt_core::CustomPriceDetailResponse& dto) {
    // The values are matched to the row's fields by position, so this order must follow the field
    // order of CustomPriceDetail. Two neighbours of the same type swapped would still compile.
    return CustomPriceDetail{dto.id,          dto.priceListID, dto.productID,   dto.variantID,
                             dto.productName, dto.price,       dto.priceRemarks};
}

QCoro::Task<std::optional<CustomPriceDetail>> CustomPriceDetailDao::getByListAndProduct(qint64 priceListId,
                                                                                         qint64 productId) {
    auto statement = attachedDatabase().run([priceListId, productId](SQLite::Database& db) {
        auto rows = readAll<CustomPriceDetail>(
            db,
            QStringLiteral("SELECT * FROM \"custom_price_detail_entity\" WHERE \"price_list_i_d\" = ? AND "
                           "\"product_i_d\" = ?"),
            {priceListId, productId});
        // The query has no LIMIT on purpose of this test: a product with prices for two variants
        // gives two rows and ends in the error, where LIMIT 1 would silently pick one.
        if (rows.size() > 1) {
            throw DatabaseError(QStringLiteral("Price list %1 holds %2 custom prices of product %3; expected at most one.")
                                    .arg(priceListId)
                                    .arg(rows.size())
                                    .arg(productId)
                                    .toStdString());
        }
        // The row is wrapped in an optional explicitly because nullopt and a plain row have no
        // common type for the conditional.
        return rows.empty() ? std::nullopt : std::optional<CustomPriceDetail>(std::move(rows.front()));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<CustomPriceDetail>> CustomPriceDetailDao::getByList(qint64 priceListId) {
    auto statement = attachedDatabase().run([priceListId](SQLite::Database& db) {
        return readAll<CustomPriceDetail>(
            db, QStringLiteral("SELECT * FROM \"custom_price_detail_entity\" WHERE \"price_list_i_d\" = ? ORDER BY \"id\""),
            {priceListId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<CustomPriceDetail>> CustomPriceDetailDao::getByListAndProducts(qint64 priceListId,
                                                                                    std::vector<qint64> productIds) {
    auto statement = attachedDatabase().run([priceListId, ids = std::move(productIds)](SQLite::Database& db) {
        std::vector<CustomPriceDetail> rows;
        // The list id is the fixed leading value, since its placeholder comes before the IN list
        // in the statement. For three products in one part, the statement binds the list id and
        // then three product ids.
        forEachValueList(ids, {SqlValue(priceListId)}, [&](const std::vector<SqlValue>& bound, std::size_t count) {
            auto part = readAll<CustomPriceDetail>(
                db,
                QStringLiteral("SELECT * FROM \"custom_price_detail_entity\" WHERE \"price_list_i_d\" = ? AND "
                               "\"product_i_d\" IN ") +
                    placeholderList(count),
                bound);
            rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        });
        // A cart past one statement's list reads in parts; the caller gets one id order.
        std::sort(rows.begin(), rows.end(), [](const CustomPriceDetail& a, const CustomPriceDetail& b) { return a.id < b.id; });
        return rows;
    });
    co_return co_await std::move(statement);
}

PriceListSummary PriceListSummaryDao::toEntity(const zt_core::PriceListSummaryResponse& dto) {
    // Positional as well. The detail list has no place in the row; insertDto stores it separately.
    return PriceListSummary{dto.id,       dto.listName,   dto.listDescription, dto.itemCount,
                            dto.priceRule, dto.marginType, dto.marginValue};
}

QCoro::Task<qint64> PriceListSummaryDao::insertDto(zt_core::PriceListSummaryResponse dto) {
    auto summary = insert(toEntity(dto));
    // Kept for the return value, because the row ids of the prices written below are dropped.
    const qint64 result = co_await std::move(summary);
    // A list sent without details stores its summary and leaves the stored prices untouched.
    if (!dto.detailList) co_return result;
    // dto is a by-value parameter and lives in the coroutine frame, so detail stays valid across
    // the awaits in the loop.
    for (const zt_core::CustomPriceDetailResponse& detail : *dto.detailList) {
        // Looked up here, inside the caller's transaction: the accessor's
        // statements join it.
        const auto prices = zt_core::CoreDependencyInjection::inject<CustomPriceDetailDao>();
        auto write = prices->insert(CustomPriceDetailDao::toEntity(detail));
        co_await std::move(write);
    }
    co_return result;
}

QCoro::Task<std::optional<PriceListSummary>> PriceListSummaryDao::getById(qint64 id) {
    auto statement = attachedDatabase().run([id](SQLite::Database& db) {
        auto rows = readAll<PriceListSummary>(
            db, QStringLiteral("SELECT * FROM \"price_list_summary_entity\" WHERE \"id\" = ? LIMIT 1"), {id});
        return rows.empty() ? std::nullopt : std::optional<PriceListSummary>(std::move(rows.front()));
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
