/*
 * Fetches the stock levels of a store, holds the filter the user picks and turns the rows into
 * what is shown, exported and printed. One cubit publishes the fetched rows behind a shared
 * pointer; the other loads the lists of the filter and keeps the selections. A query combines the
 * filter state with the search text, and filtering gives pointers into the fetched rows, so those
 * rows must outlive the result. The CSV and print builders work on such pointer lists, the table
 * on single rows.
 */
#include "rodi/domain/report/stock_level/stock_level_cubit.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/enum_names.h"
#include "zt_core/utils/text_extensions.h"

namespace rodi {

namespace {

using zt_core::CoreDependencyInjection;

// This name and the next are both the label of the "All" entry and the value getFilteredData()
// tests for, so entry and filter must share them.
const QString kStockAllCategory = QStringLiteral("All Category");
const QString kStockAllBrands = QStringLiteral("All Brands");
const QString kStockAllLocationsKey = QStringLiteral("ACCESS_ALL_LOCATION_STOCK_LEVEL");

// An unset source, or one that throws a standard exception, reads as an empty list, so one
// unreadable table does not stop the others. The source is taken by value to keep the callable
// alive in this coroutine's frame while its task is awaited.
template <typename T>
QCoro::Task<std::vector<T>> stockListOrEmpty(std::function<QCoro::Task<std::vector<T>>()> source) {
    if (!source) co_return std::vector<T>{};
    try {
        auto reading = source();
        co_return co_await std::move(reading);
    } catch (const std::exception&) {
        co_return std::vector<T>{};
    }
}

// A user id that is not wholly a number gives none rather than 0: "12" gives 12, "12a" gives none.
std::optional<qint64> stockEmployeeOf(const std::optional<QString>& userId) {
    if (!userId) return std::nullopt;
    bool ok = false;
    const qint64 id = userId->toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Takes the part after the last dot of the enum's text, or the whole text when it has no dot.
QString stockSortText(zt_core::SortDataBy sort) { return zt_core::toNormalCase(zt_core::enumText(sort).section(u'.', -1)); }

QString stockDash(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

}  // namespace

zt_core::StockLevelRequest stockLevelRequest(const QString& storeId) {
    zt_core::StockLevelRequest request;
    request.sourceID = storeId;
    request.sourceType = QStringLiteral("STORE");
    return request;
}

// An unset fetch is replaced by one that looks up the use case at each call, so it need not be
// registered yet when the cubit is built.
StockLevelCubit::StockLevelCubit(StockLevelFetch fetch, QObject* parent)
    : Cubit(StockLevelInitial{}, parent), fetch_(std::move(fetch)) {
    if (!fetch_) {
        fetch_ = [](zt_core::StockLevelRequest request) {
            return CoreDependencyInjection::inject<GetStockLevelUseCase>()->call(std::move(request));
        };
    }
}

QCoro::Task<void> StockLevelCubit::fetchStockLevel(zt_core::StockLevelRequest request) {
    // Numbers the calls so that only the latest may publish. If call 1 answers after call 2 has
    // started, its number 1 no longer equals the counter 2 and its answer is dropped, whether rows
    // or error.
    const quint64 mine = ++generation_;
    emitState(StockLevelLoading{});
    const StockLevelFetch fetch = fetch_;
    // Tells after the await whether the cubit still exists. That must be asked before generation_
    // is read, as the member is gone with the cubit.
    zt_core::StateEmitter<StockLevelState> out = emitter();
    // A starting value only; the answer or the caught failure replaces it.
    zt_core::Resource<zt_core::StockLevel> answer = zt_core::Error<zt_core::StockLevel>{QString()};
    try {
        auto asking = fetch(std::move(request));
        answer = co_await std::move(asking);
    } catch (const std::exception& failure) {
        answer = zt_core::Error<zt_core::StockLevel>{QString::fromUtf8(failure.what())};
    }
    // A store chosen since: its own fetch tells the page what to show.
    if (!out.isAlive() || mine != generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::StockLevel>>(&answer)) {
        out(StockLevelError{failed->message});
        co_return;
    }
    // The rows are moved out of the answer and then shared, so the holders of the state use one
    // vector without copying it. An empty list gets its own state, so a StockLevelResult from here
    // has at least one row.
    auto rows = std::make_shared<StockLevelRows>(std::move(std::get<zt_core::Result<zt_core::StockLevel>>(answer).data.items));
    if (rows->empty()) {
        out(StockLevelEmpty{});
    } else {
        out(StockLevelResult{std::move(rows)});
    }
}

// ---- the filter ----

zt_core::Category stockAllCategoryEntry() {
    zt_core::Category c;
    c.id = 0;
    c.name = kStockAllCategory;
    return c;
}

zt_core::Brand stockAllBrandsEntry() { return {0, kStockAllBrands}; }

// Each source looks up its use case when called, so building the set needs nothing registered. The
// coroutines hold the use case in a local, which keeps it alive until its task has finished. A
// failed answer for stores or categories reads as an empty list.
StockFilterSources StockFilterSources::fromServiceLocator() {
    StockFilterSources s;
    s.stores = []() -> QCoro::Task<std::vector<zt_core::StoreInfo>> {
        const auto useCase = CoreDependencyInjection::inject<GetStoresUseCase>();
        auto reading = useCase->call();
        const auto answer = co_await std::move(reading);
        if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::StoreInfo>>>(&answer)) co_return ok->data;
        co_return std::vector<zt_core::StoreInfo>{};
    };
    s.categories = []() -> QCoro::Task<std::vector<zt_core::Category>> {
        const auto useCase = CoreDependencyInjection::inject<GetCategoriesUseCase>();
        auto reading = useCase->call();
        const auto answer = co_await std::move(reading);
        if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::Category>>>(&answer)) co_return ok->data;
        co_return std::vector<zt_core::Category>{};
    };
    s.brands = []() -> QCoro::Task<std::vector<zt_core::Brand>> {
        const auto useCase = CoreDependencyInjection::inject<GetBrandsUseCase>();
        auto reading = useCase->call();
        // There is no Resource to unwrap here; an exception passes through to the caller, where
        // stockListOrEmpty() turns it into an empty list.
        co_return co_await std::move(reading);
    };
    s.permission = [](std::optional<qint64> employee, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
        const auto useCase = CoreDependencyInjection::inject<zt_auth::VerifyEmployeePermissionUseCase>();
        auto asking = useCase->call(employee, std::move(key));
        co_return co_await std::move(asking);
    };
    s.sessionStoreId = [] { return zt_auth::SessionManager::instance().storeID(); };
    s.userId = [] { return zt_auth::SessionManager::instance().userId(); };
    return s;
}

StockFilterCubit::StockFilterCubit(StockFilterSources sources, QObject* parent)
    : Cubit(StockFilterState{}, parent), sources_(std::move(sources)) {}

std::optional<qint64> StockFilterCubit::sessionStoreId() const {
    return sources_.sessionStoreId ? sources_.sessionStoreId() : std::nullopt;
}

// Publishes the loading flag with the old lists still in place, then reads stores, categories,
// brands and the permission, and publishes them together in one state. The sources and the emitter
// are copied before the first await, and no member is touched again until isAlive() has been
// asked.
QCoro::Task<void> StockFilterCubit::loadFilters() {
    StockFilterState loading = state();
    loading.isLoading = true;
    emitState(loading);
    const StockFilterSources sources = sources_;
    zt_core::StateEmitter<StockFilterState> out = emitter();
    // One after another, as each reads its own table.
    auto storesTask = stockListOrEmpty(sources.stores);
    std::vector<zt_core::StoreInfo> stores = co_await std::move(storesTask);
    auto categoriesTask = stockListOrEmpty(sources.categories);
    std::vector<zt_core::Category> categories = co_await std::move(categoriesTask);
    // A brand table that cannot be read leaves "All Brands" alone rather than
    // a sheet that spins for ever.
    auto brandsTask = stockListOrEmpty(sources.brands);
    std::vector<zt_core::Brand> brands = co_await std::move(brandsTask);
    // The "All" entries go in even when a list came back empty; the front() calls below rely on
    // that.
    categories.insert(categories.begin(), stockAllCategoryEntry());
    brands.insert(brands.begin(), stockAllBrandsEntry());

    // The session's own store if the list has it, else the first one, else none. With stores 3, 5
    // and 8, session store 5 selects 5, while session store 9 selects 3.
    std::optional<zt_core::StoreInfo> store;
    const std::optional<qint64> own = sources.sessionStoreId ? sources.sessionStoreId() : std::nullopt;
    if (own) {
        const auto it = std::find_if(stores.begin(), stores.end(), [&](const auto& s) { return s.id == *own; });
        if (it != stores.end()) store = *it;
    }
    if (!store && !stores.empty()) store = stores.front();

    // Stays false unless the check answers with a true result: an unset source, an Error and a
    // standard exception all leave only the session's own store open.
    bool allLocations = false;
    if (sources.permission) {
        try {
            auto asking = sources.permission(stockEmployeeOf(sources.userId ? sources.userId() : std::nullopt), kStockAllLocationsKey);
            const zt_core::Resource<bool> answer = co_await std::move(asking);
            if (const auto* held = std::get_if<zt_core::Result<bool>>(&answer)) allLocations = held->data;
        } catch (const std::exception&) {
            allLocations = false;
        }
    }
    if (!out.isAlive()) co_return;
    // Read afresh instead of reusing `loading`, so a sort order or zero-stock choice made during
    // the load survives. Store, category and brand are set anew below.
    StockFilterState next = state();
    next.stores = std::move(stores);
    next.categories = std::move(categories);
    next.brands = std::move(brands);
    next.selectedStore = store;
    next.selectedCategory = next.categories.front();
    next.selectedBrand = next.brands.front();
    next.canAccessAllLocations = allLocations;
    next.isLoading = false;
    out(std::move(next));
}

// Does not ask maySelectStore() itself; a caller has to ask first, as the "Store" options do.
void StockFilterCubit::selectStore(const zt_core::StoreInfo& store) {
    StockFilterState next = state();
    next.selectedStore = store;
    emitState(std::move(next));
}

void StockFilterCubit::selectCategory(const zt_core::Category& category) {
    StockFilterState next = state();
    next.selectedCategory = category;
    emitState(std::move(next));
}

void StockFilterCubit::selectBrand(const zt_core::Brand& brand) {
    StockFilterState next = state();
    next.selectedBrand = brand;
    emitState(std::move(next));
}

void StockFilterCubit::changeSort(zt_core::SortDataBy sort) {
    StockFilterState next = state();
    next.sortBy = sort;
    emitState(std::move(next));
}

void StockFilterCubit::toggleHideZeroStock() {
    StockFilterState next = state();
    next.hideZeroStock = !next.hideZeroStock;
    emitState(std::move(next));
}

// Goes back to the "All" entries, which loadFilters() puts at the front, or to no selection while
// the lists are still empty. The chosen store stays.
void StockFilterCubit::clearAll() {
    StockFilterState next = state();
    next.selectedCategory = next.categories.empty() ? std::nullopt : std::optional(next.categories.front());
    next.selectedBrand = next.brands.empty() ? std::nullopt : std::optional(next.brands.front());
    next.hideZeroStock = false;
    next.sortBy = zt_core::SortDataBy::none;
    emitState(std::move(next));
}

// These texts are also the keys optionValues() compares with, so a change here must be made there
// too; an unknown key gives no values.
QStringList StockFilterCubit::optionList() {
    return {QStringLiteral("Store"), QStringLiteral("Category"), QStringLiteral("Brand"), QStringLiteral("Sort By"),
            QStringLiteral("Hide Zero Stock")};
}

// Without the right to all locations only the session's own store passes; without a session store
// none does.
bool StockFilterCubit::maySelectStore(const zt_core::StoreInfo& store) const {
    if (state().canAccessAllLocations) return true;
    const std::optional<qint64> own = sessionStoreId();
    return own && *own == store.id;
}

QString stockLocationRefusal() { return QStringLiteral("You are not authorized to change location"); }

// The chosen marks are a snapshot of the state at this call, so the list has to be built again
// after a choice. The actions hold their own copy of the entry and a guarded pointer to the cubit,
// so running one after the cubit is gone does nothing.
std::vector<StockFilterOption> StockFilterCubit::optionValues(const QString& option, std::function<void()> refused) {
    const StockFilterState& s = state();
    std::vector<StockFilterOption> out;
    const QPointer<StockFilterCubit> self(this);
    if (option == QLatin1String("Store")) {
        for (const auto& store : s.stores) {
            const bool chosen = s.selectedStore && s.selectedStore->id == store.id;
            // The right is checked when the action runs, not when the list is built. A refused
            // choice leaves the selection alone and calls `refused` if it is set.
            out.push_back({store.storeName, chosen, [self, store, refused] {
                               if (!self) return;
                               if (!self->maySelectStore(store)) {
                                   if (refused) refused();
                                   return;
                               }
                               self->selectStore(store);
                           }});
        }
    } else if (option == QLatin1String("Category")) {
        for (const auto& category : s.categories) {
            // Both id and name must match, so a category that shared id 0 with the "All" entry
            // would not be marked along with it.
            const bool chosen = s.selectedCategory && s.selectedCategory->id == category.id &&
                                s.selectedCategory->name == category.name;
            out.push_back({category.name, chosen, [self, category] {
                               if (self) self->selectCategory(category);
                           }});
        }
    } else if (option == QLatin1String("Brand")) {
        for (const auto& brand : s.brands) {
            const bool chosen = s.selectedBrand && s.selectedBrand->id == brand.id && s.selectedBrand->name == brand.name;
            out.push_back({brand.name, chosen, [self, brand] {
                               if (self) self->selectBrand(brand);
                           }});
        }
    } else if (option == QLatin1String("Sort By")) {
        for (const auto sort : {zt_core::SortDataBy::lowToHigh, zt_core::SortDataBy::highToLow, zt_core::SortDataBy::none}) {
            out.push_back({stockSortText(sort), s.sortBy == sort, [self, sort] {
                               if (self) self->changeSort(sort);
                           }});
        }
    } else if (option == QLatin1String("Hide Zero Stock")) {
        out.push_back({QStringLiteral("Hide Zero Stock"), s.hideZeroStock, [self] {
                           if (self) self->toggleHideZeroStock();
                       }});
    }
    return out;
}

// ---- the rows shown ----

StockLevelQuery StockLevelQuery::of(const StockFilterState& filter, const QString& search) {
    // An unset selection leaves its name empty, which getFilteredData() treats like the "All"
    // entry: no restriction. Names are carried rather than ids because the rows are matched by
    // name.
    StockLevelQuery q;
    q.search = search;
    if (filter.selectedCategory) q.categoryName = filter.selectedCategory->name;
    if (filter.selectedBrand) q.brandName = filter.selectedBrand->name;
    q.hideZeroStock = filter.hideZeroStock;
    q.sortBy = filter.sortBy;
    return q;
}

// A row must pass every active condition. The search looks in the product name only, ignoring
// case, while category and brand must equal the chosen name exactly. The result points into `rows`
// and is valid only while that vector lives unchanged.
std::vector<const zt_core::StockLevelItem*> getFilteredData(const StockLevelRows& rows, const StockLevelQuery& query) {
    const bool byCategory = !query.categoryName.isEmpty() && query.categoryName != kStockAllCategory;
    const bool byBrand = !query.brandName.isEmpty() && query.brandName != kStockAllBrands;
    std::vector<const zt_core::StockLevelItem*> kept;
    kept.reserve(rows.size());
    for (const auto& row : rows) {
        // Compared without case in place: a lower-cased copy of every name
        // cost more than the search itself over 100,000 rows.
        if (!query.search.isEmpty() && !row.productName.contains(query.search, Qt::CaseInsensitive)) continue;
        if (byCategory && row.categoryName != query.categoryName) continue;
        if (byBrand && row.brandName != query.brandName) continue;
        // Written as "not above zero", so negative and NaN stocks are hidden along with 0. The
        // uncut value is tested: a stock of 0.4 stays in the list although stockWhole() shows it
        // as 0.
        if (query.hideZeroStock && !(row.inventory > 0)) continue;
        kept.push_back(&row);
    }
    // The stable sort keeps the fetched order among rows of equal stock; without a sort order the
    // fetched order stands throughout.
    if (query.sortBy == zt_core::SortDataBy::lowToHigh) {
        std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->inventory < b->inventory; });
    } else if (query.sortBy == zt_core::SortDataBy::highToLow) {
        std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->inventory > b->inventory; });
    }
    return kept;
}

// Filters again only when the rows or the query changed. The rows are compared by pointer, so a
// new fetch counts as a change even with equal contents. Holding `fetched_` keeps alive the rows
// that the cached pointers refer to. The returned reference is to the cache itself, whose contents
// the next recomputation replaces.
const std::vector<const zt_core::StockLevelItem*>& StockLevelRowsMemo::rows(
        const std::shared_ptr<const StockLevelRows>& fetched, const StockLevelQuery& query) {
    if (!held_ || fetched != fetched_ || !(query == query_)) {
        held_ = true;
        fetched_ = fetched;
        query_ = query;
        rows_ = fetched ? getFilteredData(*fetched, query) : std::vector<const zt_core::StockLevelItem*>{};
        ++computations_;
    }
    return rows_;
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. Infinity and NaN are caught first, since
// converting them to an integer is undefined.
qint64 stockWhole(double inventory) {
    if (!std::isfinite(inventory)) return 0;
    return static_cast<qint64>(std::trunc(inventory));
}

// The order here must match the cells of stockLevelTableRow(): the cost, when present, stands
// between the stock level and the category.
QStringList stockLevelColumnKeys(bool withCost) {
    QStringList keys = {QStringLiteral("product_name"), QStringLiteral("sku"), QStringLiteral("barcode"),
                        QStringLiteral("stock_level")};
    if (withCost) keys << QStringLiteral("stock_cost");
    keys << QStringLiteral("category") << QStringLiteral("brand");
    return keys;
}

// Gives one cell for each key of stockLevelColumnKeys(), provided both get the same `withCost`.
// Empty texts show as "-", except the product name, which is left as it is.
QStringList stockLevelTableRow(const zt_core::StockLevelItem& row, bool withCost,
                               const std::function<QString(double)>& price) {
    QStringList cells = {row.productName, stockDash(row.sku), stockDash(row.barcode), QString::number(stockWhole(row.inventory))};
    // Without a price formatter the cost is written with two decimals: 3.5 becomes "3.50".
    if (withCost) cells << (price ? price(row.inventoryCost) : QString::number(row.inventoryCost, 'f', 2));
    cells << stockDash(row.categoryName) << stockDash(row.brandName);
    return cells;
}

// Must be called with the same `withCost` as stockLevelCsvRows(), or seven headings would stand
// over six cells, or the reverse.
QStringList stockLevelCsvHeader(bool withCost) {
    QStringList header = {QStringLiteral("Product Name"), QStringLiteral("SKU"), QStringLiteral("Barcode"),
                          QStringLiteral("Stock Level")};
    if (withCost) header << QStringLiteral("Stock Cost");
    header << QStringLiteral("Category") << QStringLiteral("Brand");
    return header;
}

std::vector<CsvRow> stockLevelCsvRows(const std::vector<const zt_core::StockLevelItem*>& rows, bool withCost) {
    std::vector<CsvRow> out;
    out.reserve(rows.size());
    for (const auto* row : rows) {
        // Numbers stay numbers, so a spreadsheet sums them; texts go through
        // the shared guard when the file is built.
        CsvRow line = {row->productName, stockDash(row->sku), stockDash(row->barcode), QVariant::fromValue(stockWhole(row->inventory))};
        // The cost goes in as the unrounded double, not as a formatted price.
        if (withCost) line.push_back(row->inventoryCost);
        line.push_back(stockDash(row->categoryName));
        line.push_back(stockDash(row->brandName));
        out.push_back(std::move(line));
    }
    return out;
}

zt_core::StockLevelData stockLevelPrintData(const std::vector<const zt_core::StockLevelItem*>& rows, bool withCost,
                                            zt_core::StorePrintData store) {
    zt_core::StockLevelData data;
    data.store = std::move(store);
    data.header.title = QStringLiteral("Stock Level");
    data.showCost = withCost;
    data.items.reserve(rows.size());
    // A row's cost is the value of its whole stock (the table's "Stock Cost"),
    // so the slip totals the costs themselves; cost × stock would count the
    // stock twice.
    double costs = 0;
    // Each cost is rounded to two decimals before it is added: two rows of 1.004 total 2.00,
    // whereas their raw sum 2.008 would round to 2.01.
    for (const auto* row : rows) costs += withCost ? std::round(row->inventoryCost * 100) / 100 : 0;
    if (withCost) data.costTotal = costs;
    for (const auto* row : rows) {
        zt_core::PrintItem item;
        item.name = row->productName;
        item.quantity = QString::number(stockWhole(row->inventory));
        // The item keeps the unrounded cost, unlike the total above; without costs the price is 0.
        item.price = withCost ? row->inventoryCost : 0;
        data.items.push_back(std::move(item));
    }
    return data;
}

}  // namespace rodi

#include "moc_stock_level_cubit.cpp"
