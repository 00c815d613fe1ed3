/*
 * Loads the entity-wise sales report, holds the filter choices that shape its request, and turns
 * the rows into a screen table, totals and an export. The filter and the date range become a
 * request, the request a shared read-only report, and the search picks rows from that report as
 * pointers. Totals, table and CSV rows are worked out from lists of such pointers, so the report
 * must outlive them. The table's columns are not chosen by the filter but read off the first row
 * of the page.
 */
#include "rodi/domain/report/entity_sales_cubits.h"

#include <exception>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// Drops the time of day, and takes the calendar day in the time's own zone, without converting it.
QString entityIsoDate(const QDateTime& time) { return time.date().toString(QStringLiteral("yyyy-MM-dd")); }

QString entityDash(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

// Compared without case in place, sparing a lower-cased copy per field and row.
bool entityFieldHolds(const QString& field, const QString& query) { return field.contains(query, Qt::CaseInsensitive); }

}  // namespace

// ---- the report rows ----

EntitySalesCubit::EntitySalesCubit(EntitySalesFetch fetch, QObject* parent)
    : Cubit(EntitySalesInitial{}, parent), fetch_(std::move(fetch)) {
    if (!fetch_) {
        // Looked up on each fetch, so making the holder does not need the use case to be
        // registered yet.
        fetch_ = [](zt_core::EntitySalesRequest request) {
            return zt_core::CoreDependencyInjection::inject<GetEntitySalesUseCase>()->call(std::move(request));
        };
    }
}

QCoro::Task<void> EntitySalesCubit::fetchEntitySales(zt_core::EntitySalesRequest request) {
    // The newest load wins. With load 1 still waiting when load 2 begins, generation_ is 2, so the
    // answer to load 1 is thrown away whether it comes before or after the other.
    const quint64 mine = ++generation_;
    emitState(EntitySalesLoading{});
    // Copied into the coroutine's frame, because the holder and its fetch_ may be destroyed while
    // the call is still running.
    const EntitySalesFetch fetch = fetch_;
    zt_core::StateEmitter<EntitySalesState> out = emitter();
    // Declared outside the try so that a returned answer and a caught exception meet in one
    // variable; both branches that reach the check below overwrite this starting value.
    zt_core::Resource<zt_core::EntityWiseSales> answer = zt_core::Error<zt_core::EntityWiseSales>{QString()};
    try {
        auto asking = fetch(std::move(request));
        answer = co_await std::move(asking);
    } catch (const std::exception& failure) {
        // The failure is only stored here, not emitted: it must pass the same check as a normal
        // answer, or an outdated load could put its error over a newer one's result.
        answer = zt_core::Error<zt_core::EntityWiseSales>{QString::fromUtf8(failure.what())};
    }
    // The holder may be gone (the page closed) or a newer request out.
    if (!out.isAlive() || mine != generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::EntityWiseSales>>(&answer)) {
        out(EntitySalesError{failed->message});
        co_return;
    }
    // The rows are moved out of the answer, not copied, and become const: from here on the state,
    // the memo and the row pointers can share one report.
    auto sales = std::make_shared<const zt_core::EntityWiseSales>(
            std::move(std::get<zt_core::Result<zt_core::EntityWiseSales>>(answer).data));
    if (sales->data.empty()) {
        out(EntitySalesEmpty{});
        co_return;
    }
    out(EntitySalesResult{std::move(sales)});
}

// ---- the filter sheet ----

EntitySalesFilterState EntitySalesFilterState::copyWith(std::optional<QString> entity,
                                                        std::optional<QString> sales) const {
    // An absent argument keeps the current choice, while a present one replaces it even when it is
    // an empty string.
    EntitySalesFilterState next = *this;
    if (entity) next.entityType = std::move(*entity);
    if (sales) next.salesType = std::move(*sales);
    return next;
}

EntitySalesFilterCubit::EntitySalesFilterCubit(QObject* parent) : Cubit(EntitySalesFilterState{}, parent) {}

QStringList EntitySalesFilterCubit::salesTypeOptions() {
    return {QStringLiteral("REGULAR"), QStringLiteral("NO_CHARGE")};
}

QStringList EntitySalesFilterCubit::entityTypeOptions() {
    return {QStringLiteral("PRODUCT"),      QStringLiteral("CATEGORY"),    QStringLiteral("BRAND"),
            QStringLiteral("MANUFACTURER"), QStringLiteral("INCOME_HEAD"), QStringLiteral("PRODUCT_GROUP")};
}

void EntitySalesFilterCubit::selectSalesType(const QString& value) {
    const EntitySalesFilterState next = state().copyWith(std::nullopt, value);
    // Choosing the value already set emits nothing, so listeners that reload on a change are not
    // set off by it.
    if (!(next == state())) emitState(next);
}

void EntitySalesFilterCubit::selectEntityType(const QString& value) {
    const EntitySalesFilterState next = state().copyWith(value, std::nullopt);
    if (!(next == state())) emitState(next);
}

void EntitySalesFilterCubit::clearAll() {
    if (!(state() == EntitySalesFilterState{})) emitState(EntitySalesFilterState{});
}

// ---- the request and the rows shown ----

zt_core::EntitySalesRequest entitySalesRequest(const ReportDateRange& range, const QString& storeId,
                                               const QString& userId, const EntitySalesFilterState* filter) {
    // Without a filter the request carries the same choices as a freshly made or cleared filter
    // sheet.
    const EntitySalesFilterState chosen = filter ? *filter : EntitySalesFilterState{};
    zt_core::EntitySalesRequest request;
    request.fromDate = entityIsoDate(range.start);
    request.toDate = entityIsoDate(range.end);
    request.entityType = chosen.entityType;
    request.storeID = storeId;
    request.regionID = QStringLiteral("ALL");
    request.salesType = chosen.salesType;
    request.departmentID = QStringLiteral("ALL");
    request.counterID = QStringLiteral("ALL");
    request.channelID = QString(QLatin1String(""));
    request.userID = userId;
    return request;
}

std::vector<const zt_core::EntityWiseSalesItem*> searchEntityRows(const std::vector<zt_core::EntityWiseSalesItem>& rows,
                                                                  const QString& query) {
    // Holds addresses of elements in the caller's vector, in their given order; they dangle once
    // that vector is resized or destroyed.
    std::vector<const zt_core::EntityWiseSalesItem*> kept;
    kept.reserve(rows.size());
    for (const auto& row : rows) {
        if (query.isEmpty() || entityFieldHolds(row.productName, query) || entityFieldHolds(row.categoryName, query) ||
            entityFieldHolds(row.brandName, query) || entityFieldHolds(row.sku, query) || entityFieldHolds(row.barcode, query)) {
            kept.push_back(&row);
        }
    }
    return kept;
}

const std::vector<const zt_core::EntityWiseSalesItem*>& EntityRowsMemo::rows(
        const std::shared_ptr<const zt_core::EntityWiseSales>& sales, const QString& query) {
    // Reports are compared by pointer, not by content, which is cheap and enough because a report
    // is const once loaded. Keeping the shared pointer in sales_ also keeps the rows behind rows_
    // alive. The returned reference shows the new selection after the next call with another
    // report or query, so a caller that needs the old one must copy it.
    if (sales != sales_ || query != query_) {
        sales_ = sales;
        query_ = query;
        rows_ = sales ? searchEntityRows(sales->data, query) : std::vector<const zt_core::EntityWiseSalesItem*>{};
    }
    return rows_;
}

EntitySalesTotals entitySalesTotals(const std::vector<const zt_core::EntityWiseSalesItem*>& rows) {
    EntitySalesTotals totals;
    for (const auto* row : rows) {
        totals.netSales += row->netSales;
        // The gross figure is the sum of the rows' total field, the one the table shows in its
        // last column.
        totals.grossSales += row->total;
        totals.netQuantity += row->netQuantity;
        totals.orders += row->orderCount;
    }
    return totals;
}

EntityLayout entityLayoutOf(const zt_core::EntityWiseSalesItem& row) {
    // The order decides, since a product row can also carry a category and a brand: "Tea" in
    // "Drinks" is a product row, and only with an empty product name would it count as a category
    // row.
    if (!row.productName.isEmpty()) return EntityLayout::product;
    if (!row.categoryName.isEmpty()) return EntityLayout::category;
    if (!row.brandName.isEmpty()) return EntityLayout::brand;
    return EntityLayout::unit;
}

bool hasBatchVariant(const zt_core::EntityWiseSalesItem& row) {
    // Either sign is enough: an id of at least 1, or a name that is not blank. An id of 0 alone
    // counts as no batch.
    return (row.batchVariantID && *row.batchVariantID >= 1) || !row.batchVariantName.trimmed().isEmpty();
}

QString batchVariantCell(const zt_core::EntityWiseSalesItem& row) {
    // A name wins over the id. With a blank name, id 7 gives "Batch 7", while a missing id or 0
    // gives the product name.
    if (!row.batchVariantName.trimmed().isEmpty()) return row.batchVariantName;
    if (!row.batchVariantID || *row.batchVariantID < 1) return row.productName;
    return QStringLiteral("Batch ") + QString::number(*row.batchVariantID);
}

EntityTable entitySalesTable(const std::vector<const zt_core::EntityWiseSalesItem*>& pageRows,
                             const EntityTableTexts& texts) {
    EntityTable table;
    // Must come before front(), which is undefined on an empty vector; the caller gets a table
    // without headers or rows.
    if (pageRows.empty()) return table;
    const auto h = [&texts](const char* key) { return texts.header(key); };
    const zt_core::EntityWiseSalesItem& first = *pageRows.front();
    table.layout = entityLayoutOf(first);
    // Decided once for the page, so that every row gets the same number of cells: 15 with the
    // batch column, 14 without.
    const bool withBatch = table.layout == EntityLayout::product && hasBatchVariant(first);
    switch (table.layout) {
        case EntityLayout::product:
            if (withBatch) table.headers << QStringLiteral("Batch Variant");
            table.headers << h("product_name") << h("unit") << h("category") << h("subcategory") << h("brand")
                          << h("barcode") << QStringLiteral("HSN/SAC Code") << h("sku") << h("order_count")
                          << h("sales") << h("discounts") << h("taxes") << h("charges") << h("total");
            break;
        case EntityLayout::category:
            table.headers << h("category") << h("brand") << h("total_products") << h("order_count") << h("quantity")
                          << h("sales") << h("discounts") << h("taxes") << h("charges") << h("total");
            break;
        case EntityLayout::brand:
            table.headers << h("brand") << h("total_products") << h("order_count") << h("quantity")
                          << h("netQuantity") << h("void_quantity") << h("sales") << h("discounts") << h("taxes")
                          << h("charges") << h("total");
            break;
        case EntityLayout::unit:
            table.headers << h("unit") << h("order_count") << h("quantity") << h("sales") << h("total");
            break;
    }
    table.rows.reserve(pageRows.size());
    for (const auto* r : pageRows) {
        QStringList cells;
        switch (table.layout) {
            case EntityLayout::product:
                // Stands under "Batch Variant" when that column is present, otherwise under the
                // product name heading, where a row without a batch falls back to its product
                // name. In each case below, the cells must keep the order of the headers above.
                cells << entityDash(batchVariantCell(*r));
                if (withBatch) cells << entityDash(r->productName);
                cells << entityDash(r->soldIn) << entityDash(r->categoryName) << entityDash(r->subCategoryName) << entityDash(r->brandName)
                      << entityDash(r->barcode) << entityDash(r->HSNOrSACCode) << entityDash(r->sku) << texts.count(r->orderCount)
                      << texts.count(r->sales) << texts.count(r->discounts) << texts.count(r->taxes)
                      << texts.count(r->charges) << texts.price(r->total);
                break;
            case EntityLayout::category:
                cells << entityDash(r->categoryName) << entityDash(r->brandName) << texts.count(r->totalProducts)
                      << texts.count(r->orderCount) << texts.count(r->quantity) << texts.count(r->sales)
                      << texts.count(r->discounts) << texts.count(r->taxes) << texts.count(r->charges)
                      << texts.price(r->total);
                break;
            case EntityLayout::brand:
                cells << entityDash(r->brandName) << texts.count(r->totalProducts) << texts.count(r->orderCount)
                      << texts.count(r->quantity) << texts.count(r->netQuantity) << texts.count(r->voidQuantity)
                      << texts.count(r->sales) << texts.count(r->discounts) << texts.count(r->taxes)
                      << texts.count(r->charges) << texts.price(r->total);
                break;
            case EntityLayout::unit:
                cells << entityDash(r->soldIn) << texts.count(r->orderCount) << texts.count(r->quantity)
                      << texts.count(r->sales) << texts.price(r->total);
                break;
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

QStringList entitySalesCsvHeader() {
    return {QStringLiteral("Product Name"), QStringLiteral("Category"),    QStringLiteral("Brand"),
            QStringLiteral("SKU"),          QStringLiteral("Barcode"),     QStringLiteral("Order Count"),
            QStringLiteral("Sales"),        QStringLiteral("Discounts"),   QStringLiteral("Taxes"),
            QStringLiteral("Charges"),      QStringLiteral("Total")};
}

// The same 11 columns whatever the layout of the screen table, in the order of
// entitySalesCsvHeader. Values go in unformatted, and an empty text stays empty instead of
// becoming a dash.
std::vector<CsvRow> entitySalesCsvRows(const std::vector<const zt_core::EntityWiseSalesItem*>& rows) {
    std::vector<CsvRow> out;
    out.reserve(rows.size());
    for (const auto* r : rows) {
        out.push_back({r->productName, r->categoryName, r->brandName, r->sku, r->barcode, r->orderCount, r->sales,
                       r->discounts, r->taxes, r->charges, r->total});
    }
    return out;
}

}  // namespace rodi

#include "moc_entity_sales_cubits.cpp"
