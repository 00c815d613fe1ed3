/*
 * Loads the stock movement report for a date range and shapes the reply for the table, the cards
 * and the CSV export. A fetch emits loading, awaits the reply and copies its items into a shared
 * list; the search and stock filter then hand on pointers into that list instead of copying rows.
 * Headers and rows are first built with the full column set, and the cost columns are cut
 * afterwards when they may not show. That right comes from a separate employee check, which falls
 * back to no.
 */
#include "rodi/domain/report/stock_movement_cubit.h"

#include <cmath>
#include <exception>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

namespace {

QString movementIsoDate(const QDateTime& time) { return time.date().toString(QStringLiteral("yyyy-MM-dd")); }

const QString kShowCostPriceKey = QStringLiteral("SHOW_COST_PRICE");

// The two cost columns stand at these places of the 17.
constexpr int kClosingCostColumn = 12;
constexpr int kCostColumns = 2;

// Cuts places 12 and 13, so what stood at 14 moves to 12 and 17 entries become 15. Header keys,
// table rows, CSV header and CSV rows all pass through here, which keeps them aligned. The list
// must be in full column order and hold at least 14 entries, or the erase runs past its end.
template <typename List>
List withoutCostColumns(List full) {
    full.erase(full.begin() + kClosingCostColumn, full.begin() + kClosingCostColumn + kCostColumns);
    return full;
}

// The way back from `fromItem`, needed because the CSV builder takes report items. Fields that a
// variant does not carry keep the item's defaults.
zt_core::StockMovementItem asMovementItem(const StockVariant& v) {
    zt_core::StockMovementItem item;
    item.productName = v.productName;
    item.barcode = v.barcode;
    item.brandName = v.brandName;
    item.sku = v.sku;
    item.unitName = v.unitName;
    item.variantName = v.variantName;
    item.avgCost = v.avgCost;
    item.stockIn = v.stockIn;
    item.stockTransfer = v.stockTransfer;
    item.stockOut = v.stockOut;
    item.stockOpening = v.stockOpening;
    item.stockNet = v.stockNet;
    item.stockClosing = v.stockClosing;
    item.stockClosingCost = v.stockClosingCost;
    item.itr = v.itr;
    item.dsi = v.dsi;
    item.avgStockLevel = v.avgStockLevel;
    return item;
}

}  // namespace

// The values are matched to the fields by position, so this list must follow the declaration order
// of `StockVariant`. Two swapped figures would still compile, as they are all doubles.
StockVariant StockVariant::fromItem(const zt_core::StockMovementItem& item) {
    return {item.productName, item.barcode,      item.brandName,     item.sku,      item.unitName,
            item.variantName, item.avgCost,      item.stockIn,       item.stockTransfer, item.stockOut,
            item.stockOpening, item.stockNet,    item.stockClosing,  item.stockClosingCost, item.itr,
            item.dsi,         item.avgStockLevel};
}

StockMovementCubit::StockMovementCubit(StockMovementFetch fetch, std::function<std::optional<qint64>()> storeId,
                                       QObject* parent)
    : Cubit(StockMovementInitial{}, parent), fetch_(std::move(fetch)), storeId_(std::move(storeId)) {
    if (!fetch_) {
        // The use case is looked up on each fetch, not when the cubit is built.
        fetch_ = [](zt_core::StockMovementRequest request) {
            return zt_core::CoreDependencyInjection::inject<GetStockMovementUseCase>()->call(std::move(request));
        };
    }
    if (!storeId_) storeId_ = [] { return zt_auth::SessionManager::instance().storeID(); };
}

zt_core::StockMovementRequest StockMovementCubit::buildDefaultRequest(const std::optional<ReportDateRange>& range,
                                                                      std::optional<qint64> storeId) {
    // The clock is read once, so without a range both ends fall on the same day even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const ReportDateRange days = range.value_or(ReportDateRange{now, now});
    return zt_core::StockMovementRequest::forStore(movementIsoDate(days.start), movementIsoDate(days.end), storeId);
}

QCoro::Task<void> StockMovementCubit::fetchStockMovement(std::optional<ReportDateRange> range) {
    // Each call takes the next number. If a first range holds 1 and a second raises the counter to
    // 2, the first answer finds 1 != 2 on its return and is dropped.
    const quint64 mine = ++generation_;
    emitState(StockMovementLoading{});
    // The coroutine keeps its own copy of the function and an emitter, because the cubit may be
    // destroyed while the reply is awaited.
    const StockMovementFetch fetch = fetch_;
    zt_core::StateEmitter<StockMovementState> out = emitter();
    zt_core::Resource<zt_core::StockMovement> answer = zt_core::Error<zt_core::StockMovement>{QString()};
    try {
        // Reading the store and building the request happen inside the try, so a throw there also
        // ends in the error state rather than leaving the page loading.
        auto asking = fetch(buildDefaultRequest(range, storeId_()));
        answer = co_await std::move(asking);
    } catch (const std::exception& failure) {
        answer = zt_core::Error<zt_core::StockMovement>{QString::fromUtf8(failure.what())};
    }
    // The alive check must come first: `generation_` belongs to the cubit and may not be read once
    // that is gone.
    if (!out.isAlive() || mine != generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::StockMovement>>(&answer)) {
        out(StockMovementError{failed->message});
        co_return;
    }
    const auto& items = std::get<zt_core::Result<zt_core::StockMovement>>(answer).data.items;
    // Every answer gets a new list, even one with equal rows, so the memo's pointer comparison
    // notices it.
    auto variants = std::make_shared<StockVariants>();
    variants->reserve(items.size());
    for (const auto& item : items) variants->push_back(StockVariant::fromItem(item));
    out(StockMovementLoaded{std::move(variants)});
}

// ---- the rows shown ----

bool hasStockLeft(const StockVariant& variant) { return variant.stockClosing > 0; }

// The result points into `rows`, which must outlive it and stay unchanged. An empty search keeps
// every row.
std::vector<const StockVariant*> filterStockVariants(const StockVariants& rows, const StockMovementQuery& query) {
    std::vector<const StockVariant*> kept;
    kept.reserve(rows.size());
    for (const auto& v : rows) {
        // Compared without case in place: a lower-cased copy of three texts
        // per row cost more than the search itself over 100,000 rows.
        if (!query.search.isEmpty() && !v.productName.contains(query.search, Qt::CaseInsensitive) &&
            !v.variantName.contains(query.search, Qt::CaseInsensitive) &&
            !v.barcode.contains(query.search, Qt::CaseInsensitive)) {
            continue;
        }
        if (query.onlyWithStock && !hasStockLeft(v)) continue;
        kept.push_back(&v);
    }
    return kept;
}

const std::vector<const StockVariant*>& StockMovementRowsMemo::rows(const std::shared_ptr<const StockVariants>& variants,
                                                                    const StockMovementQuery& query) {
    // Answers are compared by address, not row by row. Holding the shared pointer keeps the cached
    // row pointers valid and stops a new list from reusing the old address. A fresh memo needs no
    // extra flag: no list and a default query match its empty rows.
    if (variants != variants_ || !(query == query_)) {
        variants_ = variants;
        query_ = query;
        rows_ = variants ? filterStockVariants(*variants, query) : std::vector<const StockVariant*>{};
    }
    return rows_;
}

QString stockTableNumber(double value) { return zt_core::doubleToQString(value); }

QString stockCardNumber(double value) {
    QString text = zt_core::doubleToQString(value);
    // 12.0 gives "12.0" and is cut to "12", while 2.5 stays as it is. The suffix test protects
    // texts without ".0", and the finite test is needed because infinity equals its own
    // truncation.
    if (std::isfinite(value) && value == std::trunc(value) && text.endsWith(QStringLiteral(".0"))) text.chop(2);
    return text;
}

QStringList stockMovementHeaderKeys(bool withCost) {
    const QStringList all = {QStringLiteral("product_name"), QStringLiteral("barcode"),      QStringLiteral("brand"),
                             QStringLiteral("sku"),          QStringLiteral("unit"),         QStringLiteral("opening"),
                             QStringLiteral("stock_in"),     QStringLiteral("stock_out"),    QStringLiteral("transfer"),
                             QStringLiteral("validation"),   QStringLiteral("net"),          QStringLiteral("closing"),
                             QStringLiteral("closing_cost"), QStringLiteral("avg_cost"),     QStringLiteral("itr"),
                             QStringLiteral("dsi"),          QStringLiteral("avg_stock")};
    return withCost ? all : withoutCostColumns(all);
}

QStringList stockMovementTableRow(const StockVariant& v, bool withCost) {
    const auto n = &stockTableNumber;
    // Each value must stand at the place of its key in `stockMovementHeaderKeys`, with the closing
    // cost and average cost at 12 and 13, since the cut goes by place alone.
    const QStringList all = {v.productName,        v.barcode,          v.brandName,     v.sku,
                             v.unitName,           n(v.stockOpening),  n(v.stockIn),    n(v.stockOut),
                             n(v.stockTransfer),   QStringLiteral("-"), n(v.stockNet),  n(v.stockClosing),
                             n(v.stockClosingCost), n(v.avgCost),      n(v.itr),        n(v.dsi),
                             n(v.avgStockLevel)};
    return withCost ? all : withoutCostColumns(all);
}

QStringList stockMovementCsvHeader(bool withCost) {
    const QStringList all = CsvText::stockMovementHeader();
    return withCost ? all : withoutCostColumns(all);
}

std::vector<CsvRow> stockMovementCsvRows(const std::vector<const StockVariant*>& rows, bool withCost) {
    std::vector<zt_core::StockMovementItem> items;
    items.reserve(rows.size());
    for (const auto* v : rows) items.push_back(asMovementItem(*v));
    std::vector<CsvRow> out = CsvText::stockMovementRows(items);
    // The cut comes after the full rows are built, in step with `stockMovementCsvHeader`.
    if (!withCost) {
        for (CsvRow& row : out) row = withoutCostColumns(std::move(row));
    }
    return out;
}

QCoro::Task<bool> resolveShowCostPrice(EmployeePermissionCheck check, std::optional<QString> userId) {
    if (!check) co_return false;
    std::optional<qint64> employee;
    if (userId) {
        bool ok = false;
        const qint64 id = userId->toLongLong(&ok);
        // An id that is not a number, such as "abc", leaves the employee empty; the check is still
        // asked and decides.
        if (ok) employee = id;
    }
    try {
        auto asking = check(employee, kShowCostPriceKey);
        const zt_core::Resource<bool> answer = co_await std::move(asking);
        const auto* held = std::get_if<zt_core::Result<bool>>(&answer);
        // An error reply holds no result and so counts as no, just like a plain false.
        co_return held && held->data;
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace rodi

#include "moc_stock_movement_cubit.cpp"
