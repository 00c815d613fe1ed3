/*
 * Fetches discounts from the server, stores the active ones locally and reads them back in three
 * forms: engine objects, a detail with readable names, and plain list entries. Fetching and
 * storing are separate steps, so the caller passes the response of getDiscountsFromNetwork on to
 * replaceDiscounts. The reads go to the local database through the discount DAO, and
 * DiscountDbMapper turns the joined rows into engine objects or details. Coupon calls go straight
 * to the server and store nothing here.
 */
#include "zt_data_source/implementation/discount_repository_impl.h"

#include <QSet>

#include "zt_core/network/base_response.h"
#include "zt_core/promotion_engine/discount_db_mapper.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

DiscountRepositoryImpl::DiscountRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                               std::shared_ptr<zt_database::DiscountDao> discounts,
                                               std::shared_ptr<zt_database::DiscountProductMapDao> productMaps,
                                               std::shared_ptr<zt_database::DiscountSlotDao> slotRows)
    : api_(std::move(api)),
      discounts_(std::move(discounts)),
      productMaps_(std::move(productMaps)),
      slotRows_(std::move(slotRows)) {}

QCoro::Task<zt_core::DiscountResponse> DiscountRepositoryImpl::getDiscountsFromNetwork(qint64 storeId) {
    auto call = api_->getDiscounts(storeId);
    auto data = zt_core::getData(std::move(call));
    co_return co_await std::move(data);
}

// Filters the response before it replaces the stored discounts, and returns how many discounts
// were kept, not how many were received. With three discounts of which one is inactive, the result
// is 2. An empty response still reaches the DAO, with empty lists.
QCoro::Task<qint64> DiscountRepositoryImpl::replaceDiscounts(zt_core::DiscountResponse response) {
    std::vector<zt_core::DiscountDTO> kept;
    QSet<qint64> keptIds;
    for (zt_core::DiscountDTO& discount : response.discountMaster) {
        if (discount.isActive != 1) continue;
        // The ids kept here decide below which product maps may stay.
        keptIds.insert(discount.discountID);
        kept.push_back(std::move(discount));
    }
    std::vector<zt_core::DiscountProductMap> maps;
    for (zt_core::DiscountProductMap& map : response.discountProductMap) {
        // An active map is dropped too when its discount was not kept, so no stored map refers to
        // a discount filtered out above.
        if (map.isActive == 1 && keptIds.contains(map.discountID)) maps.push_back(std::move(map));
    }
    // Counted before the move below, after which the size of the list can no longer be relied on.
    const qint64 count = static_cast<qint64>(kept.size());
    // The slots are handed over as received; only discounts and product maps are filtered here.
    auto write = discounts_->replaceFromNetwork(std::move(kept), std::move(maps), std::move(response.discountSlots));
    co_await std::move(write);
    co_return count;
}

QCoro::Task<std::vector<zt_core::DiscountPtr>> DiscountRepositoryImpl::getAvailableDiscounts() {
    auto read = discounts_->fetchActiveDiscountAggregates();
    std::vector<zt_database::DiscountAggregateRow> rows = co_await std::move(read);
    co_return zt_core::DiscountDbMapper::map(zt_database::DiscountAggregateRow::toAggregates(rows));
}

// Throws instead of returning null, both when no row is found and when the mapper yields nothing
// for the row. A caller that can live without the discount has to catch this.
QCoro::Task<zt_core::DiscountPtr> DiscountRepositoryImpl::getActiveDiscountAggregateById(qint64 discountId) {
    auto read = discounts_->fetchActiveDiscountAggregateById(discountId);
    std::optional<zt_database::DiscountAggregateRow> row = co_await std::move(read);
    std::vector<zt_core::DiscountPtr> mapped;
    // The mapper works on lists, so the single row goes in as a list of one and the first result
    // is returned.
    if (row) mapped = zt_core::DiscountDbMapper::map({row->toAggregate()});
    if (mapped.empty()) {
        throw std::runtime_error(
            QStringLiteral("Discount not found by ID: %1 make sure it is synced or assigned to store")
                .arg(discountId)
                .toStdString());
    }
    co_return mapped.front();
}

namespace {

// The table an entity type's ids are keys of; none for the types the
// terminal keeps no names of (manufacturers, groups, services).
std::optional<zt_database::DiscountDao::NameTable> nameTableOf(const QString& entityType) {
    using zt_core::EntityType;
    using Table = zt_database::DiscountDao::NameTable;
    switch (zt_core::DiscountDbMapper::mapEntityType(entityType)) {
        case EntityType::product: return Table::product;
        case EntityType::category: return Table::category;
        case EntityType::subCategory: return Table::subCategory;
        case EntityType::brand: return Table::brand;
        default: return std::nullopt;
    }
}

}  // namespace

// Gives nullopt when the row is missing or cannot be mapped, where getActiveDiscountAggregateById
// throws. The ids stay in the detail, and the names are filled in beside them.
QCoro::Task<std::optional<zt_core::DiscountDetail>> DiscountRepositoryImpl::getDiscountDetailById(qint64 discountId) {
    auto read = discounts_->fetchDiscountAggregateById(discountId);
    std::optional<zt_database::DiscountAggregateRow> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    std::optional<zt_core::DiscountDetail> detail = zt_core::DiscountDbMapper::mapDetail(row->toAggregate());
    if (!detail) co_return detail;
    // The sheet names what the discount covers; the ids stay for the engine.
    detail->baseNames = detail->baseIds;
    if (const auto table = nameTableOf(detail->baseEntityType)) {
        auto naming = discounts_->entityNames(*table, detail->baseIds);
        detail->baseNames = co_await std::move(naming);
    }
    detail->targetNames = detail->targetIds;
    // A discount without a target type has its target ids looked up as products.
    if (const auto table = nameTableOf(detail->targetEntityType.value_or(QStringLiteral("PRODUCT")))) {
        auto naming = discounts_->entityNames(*table, detail->targetIds);
        detail->targetNames = co_await std::move(naming);
    }
    co_return detail;
}

// Static and free of database access, so it needs no repository instance. The type and level are
// stored as text and become enum values here.
zt_core::DiscountItem DiscountRepositoryImpl::toDiscountItem(const zt_database::Discounts& row) {
    zt_core::DiscountItem item;
    item.id = row.discountID;
    item.name = row.discountName;
    item.discountType = zt_core::discountTypeFromString(row.discountType);
    item.value = row.discountValue;
    item.level = zt_core::discountLevelFromString(row.discountLevel);
    item.accountId = row.accountID;
    item.accountName = row.accountName;
    return item;
}

// Lists the rows of getAll in the order they arrive, with no filter on the active flag here.
QCoro::Task<std::vector<zt_core::DiscountItem>> DiscountRepositoryImpl::getDiscountList() {
    auto read = discounts_->getAll();
    std::vector<zt_database::Discounts> rows = co_await std::move(read);
    std::vector<zt_core::DiscountItem> items;
    items.reserve(rows.size());
    for (const auto& row : rows) items.push_back(toDiscountItem(row));
    co_return items;
}

// Returns the whole list entry, of which the account name is one field; an unknown id gives
// nullopt.
QCoro::Task<std::optional<zt_core::DiscountItem>> DiscountRepositoryImpl::getAccountNameByDiscountId(qint64 discountId) {
    auto read = discounts_->getByDiscountID(discountId);
    std::optional<zt_database::Discounts> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    co_return toDiscountItem(*row);
}

// Not a coroutine itself: it returns the task that serverData builds from the API object and the
// method pointer. The request is moved, as it is not needed here afterwards.
QCoro::Task<zt_core::ValidateCouponResponse> DiscountRepositoryImpl::validateCoupon(qint64 chainId,
                                                                                  zt_core::ValidateCouponRequest request) {
    return serverData(api_, &zt_network::ApiService::validateCoupon, chainId, std::move(request));
}

QCoro::Task<zt_core::ValidateCouponResponse> DiscountRepositoryImpl::unblockCoupon(qint64 chainId,
                                                                                 zt_core::ValidateCouponRequest request) {
    return serverData(api_, &zt_network::ApiService::unblockCoupon, chainId, std::move(request));
}

}  // namespace zt_data_source
