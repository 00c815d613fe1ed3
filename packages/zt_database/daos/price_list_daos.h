#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_database {

// Custom prices of products (or variants) in a price list. The reference to
// the summary is declared, not enforced: a price whose list has no summary
// is stored and found.
class CustomPriceDetailDao : public BaseDao<CustomPriceDetail, zt_core::CustomPriceDetailResponse, CustomPriceDetailEntityTable> {
public:
    using BaseDao::BaseDao;

    CustomPriceDetailEntityTable& table() override { return attachedDatabase().customPriceDetailEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::CustomPriceDetailResponse dto) override {
        return insertOnWorker(std::move(dto));
    }
    // Upsert on id; a null optional field keeps the stored value.
    QCoro::Task<qint64> insert(CustomPriceDetail row) { return upsertOnWorker(std::move(row)); }

    // The one custom price of the product in the list, or none. Two or more
    // (prices per variant) fail with a DatabaseError rather than choosing
    // one; the variant is not part of the match.
    QCoro::Task<std::optional<CustomPriceDetail>> getByListAndProduct(qint64 priceListId, qint64 productId);
    // Every custom price of the list in stored (id) order: one read prices
    // a whole product page.
    QCoro::Task<std::vector<CustomPriceDetail>> getByList(qint64 priceListId);
    // The list's custom prices of these products, every row of each (one
    // per variant where the list prices variants), in id order: one bound
    // statement for a cart of up to 500 products.
    QCoro::Task<std::vector<CustomPriceDetail>> getByListAndProducts(qint64 priceListId, std::vector<qint64> productIds);

    // The detail's own "priceListID" is kept, even where it differs from
    // the list it came in.
    static CustomPriceDetail toEntity(const zt_core::CustomPriceDetailResponse& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::CustomPriceDetailResponse& dto) override {
        return upsertRow<CustomPriceDetailEntityTable>(db, toEntity(dto));
    }
};

// Price lists: rule and margin per list, with their custom prices.
// Downloads upsert and never delete, so prices the back office stops
// sending stay.
class PriceListSummaryDao : public BaseDao<PriceListSummary, zt_core::PriceListSummaryResponse, PriceListSummaryEntityTable> {
public:
    using BaseDao::BaseDao;

    PriceListSummaryEntityTable& table() override { return attachedDatabase().priceListSummaryEntity(); }
    // The summary, then each custom price of its detail list in order,
    // through a CustomPriceDetailDao looked up in the service locator; no
    // transaction of its own, so under insertFromNetwork a failing price
    // undoes every list of the download. Returns the summary's row id.
    QCoro::Task<qint64> insertDto(zt_core::PriceListSummaryResponse dto) override;
    QCoro::Task<qint64> insert(PriceListSummary row) { return upsertOnWorker(std::move(row)); }

    QCoro::Task<std::optional<PriceListSummary>> getById(qint64 id);

    static PriceListSummary toEntity(const zt_core::PriceListSummaryResponse& dto);
};

}  // namespace zt_database
