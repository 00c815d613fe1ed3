/*
 * Fetches the product sales rows, holds the filter sheet's choices, and turns both into a request,
 * the rows to show and the export's cells. The filter state goes through productSalesRequest to
 * fetchProductSales, whose result holds the rows in a shared summary; ProductRowsMemo and
 * filterProductRows then narrow and order them as pointers into that summary. Some choices
 * therefore travel in the request, while search, the no-charge flag and the sort act on rows
 * already fetched. Both holders are coroutine based and may be destroyed during an await, so what
 * they need afterwards is copied into locals first.
 */
#include "rodi/domain/report/product_sales_cubits.h"

#include <algorithm>
#include <exception>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/text_extensions.h"

namespace rodi {

namespace {

using zt_core::CoreDependencyInjection;

// A failed option source leaves its list empty; the sheet still opens.
template <typename T>
QCoro::Task<std::vector<T>> orEmpty(const std::function<QCoro::Task<std::vector<T>>()>& source) {
    // An unset source counts as an empty list, so a caller may leave any of the four functions
    // out.
    if (!source) co_return std::vector<T>{};
    // The try covers both the call, which may throw before it hands back a task, and the await,
    // where a failure inside the task is rethrown. An exception not derived from std::exception
    // still passes through.
    try {
        auto loading = source();
        co_return co_await std::move(loading);
    } catch (const std::exception&) {
        co_return std::vector<T>{};
    }
}

// The result has at least one element, which is what lets loadFilters call front() on it without a
// check.
template <typename T>
std::vector<T> withHead(T head, std::vector<T> rest) {
    rest.insert(rest.begin(), std::move(head));
    return rest;
}

// Copies the head of the list, or gives no value for an empty one, where front() would be
// undefined.
template <typename T>
std::optional<T> first(const std::vector<T>& list) {
    return list.empty() ? std::nullopt : std::optional<T>(list.front());
}

// Drops the time of day without converting the zone, so a range from 10:00 to 18:00 of one day
// yields the same text for both ends.
QString isoDate(const QDateTime& time) { return time.date().toString(QStringLiteral("yyyy-MM-dd")); }

// "lowToHigh" of "SortDataBy.lowToHigh", then "Lowtohigh".
QString sortText(zt_core::SortDataBy sort) { return zt_core::toNormalCase(zt_core::enumText(sort).section(u'.', -1)); }

}  // namespace

// ---- the report rows ----

ProductSalesCubit::ProductSalesCubit(ProductSalesFetch fetch, QObject* parent)
    : Cubit(ProductSalesInitial{}, parent), fetch_(std::move(fetch)) {
    // The default looks the use case up when a fetch runs, not here, so the holder can be built
    // before the service locator has it registered.
    if (!fetch_) {
        fetch_ = [](zt_core::ProductSalesRequest request) {
            return CoreDependencyInjection::inject<GetProductSalesUseCase>()->call(std::move(request));
        };
    }
}

QCoro::Task<void> ProductSalesCubit::fetchProductSales(zt_core::ProductSalesRequest request) {
    // Each call takes its own number. If a second call starts while the first still waits,
    // generation_ is 2 and the first holds 1, so the first answer no longer matches and is
    // dropped.
    const quint64 mine = ++generation_;
    emitState(ProductSalesLoading{});
    // The fetch is copied into the coroutine's frame because the holder, and fetch_ with it, may
    // be destroyed during the await. The emitter serves the same end: it is asked whether the
    // holder lives before generation_ is read, since that read goes through the holder.
    const ProductSalesFetch fetch = fetch_;
    zt_core::StateEmitter<ProductSalesState> out = emitter();
    auto asking = fetch(std::move(request));
    const zt_core::Resource<zt_core::ProductSummary> answer = co_await std::move(asking);
    // The holder may be gone (the page closed) or a newer request out.
    if (!out.isAlive() || mine != generation_) co_return;
    // The error is ruled out first, as the std::get below throws when the answer holds something
    // other than a Result.
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::ProductSummary>>(&answer)) {
        out(ProductSalesError{failed->message});
        co_return;
    }
    // A new shared object is made for each answer, so ProductRowsMemo sees a different pointer and
    // filters again even when the rows are equal to the previous ones.
    auto summary = std::make_shared<const zt_core::ProductSummary>(std::get<zt_core::Result<zt_core::ProductSummary>>(answer).data);
    if (summary->data.empty()) {
        out(ProductSalesEmpty{});
        co_return;
    }
    out(ProductSalesResult{std::move(summary)});
}

// ---- the filter sheet ----

zt_core::UserInfo allUsersEntry() { return {-1, QStringLiteral("All")}; }
// The id -1 is also what productSalesRequest sends when nothing is chosen, so picking this entry
// and having no choice give the same request.
zt_core::ManufacturerItem allManufacturersEntry() { return {-1, QStringLiteral("All Manufacturers")}; }
zt_core::Category allCategoriesEntry() {
    zt_core::Category all;
    all.id = -1;
    all.name = QStringLiteral("All Category");
    return all;
}
zt_core::Brand allBrandsEntry() { return {-1, QStringLiteral("All Brands")}; }

// These texts are also the keys optionValues compares against, exactly and case-sensitively. A
// text changed here but not there would give a group without options.
QStringList productSalesOptionList() {
    return {QStringLiteral("User"),           QStringLiteral("Manufacturer"),
            QStringLiteral("Brand"),          QStringLiteral("Category"),
            QStringLiteral("Show Raw Products"), QStringLiteral("Show No Charge Products"),
            QStringLiteral("Sort By Quantity")};
}

// The lambdas capture nothing and look their use case up when called; each keeps it in a local so
// that it lasts across the await.
ProductSalesFilterSources ProductSalesFilterSources::fromServiceLocator() {
    ProductSalesFilterSources sources;
    sources.users = []() -> QCoro::Task<std::vector<zt_core::UserInfo>> {
        const auto useCase = CoreDependencyInjection::inject<zt_auth::GetUsersUseCase>();
        auto reading = useCase->call();
        co_return co_await std::move(reading);
    };
    sources.manufacturers = []() -> QCoro::Task<std::vector<zt_core::ManufacturerItem>> {
        const auto useCase = CoreDependencyInjection::inject<GetManufacturerUseCase>();
        auto asking = useCase->call();
        const auto answer = co_await std::move(asking);
        // A failure reported as a value rather than thrown would pass orEmpty unnoticed, so it is
        // turned into an empty list here. The categories below do the same.
        if (const auto* ok = std::get_if<zt_core::Result<zt_core::Manufacturer>>(&answer)) co_return ok->data.data;
        co_return std::vector<zt_core::ManufacturerItem>{};
    };
    sources.categories = []() -> QCoro::Task<std::vector<zt_core::Category>> {
        const auto useCase = CoreDependencyInjection::inject<GetCategoriesUseCase>();
        auto reading = useCase->call();
        const auto answer = co_await std::move(reading);
        if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::Category>>>(&answer)) co_return ok->data;
        co_return std::vector<zt_core::Category>{};
    };
    sources.brands = []() -> QCoro::Task<std::vector<zt_core::Brand>> {
        const auto useCase = CoreDependencyInjection::inject<GetBrandsUseCase>();
        auto reading = useCase->call();
        co_return co_await std::move(reading);
    };
    return sources;
}

// Until loadFilters finishes, the option lists are empty and no entry is selected.
ProductSalesFilterCubit::ProductSalesFilterCubit(ProductSalesFilterSources sources, QObject* parent)
    : Cubit(ProductSalesFilterState{}, parent), sources_(std::move(sources)) {}

QCoro::Task<void> ProductSalesFilterCubit::loadFilters() {
    ProductSalesFilterState loading = state();
    loading.isLoading = true;
    emitState(loading);
    // Copied for the same reason as the fetch above: the awaits below touch locals alone, so one
    // check that the holder is alive, after the last of them, is enough.
    const ProductSalesFilterSources sources = sources_;
    zt_core::StateEmitter<ProductSalesFilterState> out = emitter();
    // One after another, as each source reads its own table or call.
    auto usersTask = orEmpty(sources.users);
    auto users = co_await std::move(usersTask);
    auto manufacturersTask = orEmpty(sources.manufacturers);
    auto manufacturers = co_await std::move(manufacturersTask);
    auto categoriesTask = orEmpty(sources.categories);
    auto categories = co_await std::move(categoriesTask);
    auto brandsTask = orEmpty(sources.brands);
    auto brands = co_await std::move(brandsTask);
    if (!out.isAlive()) co_return;
    // The state is read again rather than reusing the copy made before the awaits, so a sort or
    // flag changed while the lists were loading survives. An entry selected in that time does not:
    // the four selections are reset to the heads below.
    ProductSalesFilterState next = state();
    next.users = withHead(allUsersEntry(), std::move(users));
    next.manufacturers = withHead(allManufacturersEntry(), std::move(manufacturers));
    next.categories = withHead(allCategoriesEntry(), std::move(categories));
    next.brands = withHead(allBrandsEntry(), std::move(brands));
    next.selectedUser = next.users.front();
    next.selectedManufacturer = next.manufacturers.front();
    next.selectedCategory = next.categories.front();
    next.selectedBrand = next.brands.front();
    next.isLoading = false;
    out(std::move(next));
}

// Like the other setters, this copies the state, replaces one field and emits the whole. The
// argument may refer into the current state's list, as it is copied into next before that state is
// replaced.
void ProductSalesFilterCubit::selectUser(const zt_core::UserInfo& user) {
    ProductSalesFilterState next = state();
    next.selectedUser = user;
    emitState(std::move(next));
}

void ProductSalesFilterCubit::selectManufacturer(const zt_core::ManufacturerItem& manufacturer) {
    ProductSalesFilterState next = state();
    next.selectedManufacturer = manufacturer;
    emitState(std::move(next));
}

void ProductSalesFilterCubit::selectCategory(const zt_core::Category& category) {
    ProductSalesFilterState next = state();
    next.selectedCategory = category;
    emitState(std::move(next));
}

void ProductSalesFilterCubit::selectBrand(const zt_core::Brand& brand) {
    ProductSalesFilterState next = state();
    next.selectedBrand = brand;
    emitState(std::move(next));
}

// The sort is not part of productSalesRequest; it orders fetched rows through ProductRowsQuery.
void ProductSalesFilterCubit::changeSort(zt_core::SortDataBy sort) {
    ProductSalesFilterState next = state();
    next.sortBy = sort;
    emitState(std::move(next));
}

// This flag is sent as showRawProductsOnly, so it affects the rows through a new fetch.
void ProductSalesFilterCubit::toggleShowRawProducts() {
    ProductSalesFilterState next = state();
    next.showRawProducts = !next.showRawProducts;
    emitState(std::move(next));
}

// Unlike the raw products flag, this one is not put in the request; its counterpart in
// ProductRowsQuery narrows the fetched rows.
void ProductSalesFilterCubit::toggleShowNoChargeProducts() {
    ProductSalesFilterState next = state();
    next.showNoChargeProducts = !next.showNoChargeProducts;
    emitState(std::move(next));
}

// The option lists and isLoading stay as they are. Before the lists are loaded the selections
// become empty instead of the heads, which gives the same request.
void ProductSalesFilterCubit::clearAll() {
    ProductSalesFilterState next = state();
    next.selectedUser = first(next.users);
    next.selectedManufacturer = first(next.manufacturers);
    next.selectedCategory = first(next.categories);
    next.selectedBrand = first(next.brands);
    next.showRawProducts = false;
    next.showNoChargeProducts = false;
    next.sortBy = zt_core::SortDataBy::none;
    emitState(std::move(next));
}

// The selected marks are a snapshot of the current state, so the options have to be asked for
// again after a choice. Each choose function owns a copy of its entry and outlasts a reload of the
// lists, but it also holds this and must not be called once the holder is gone.
std::vector<ProductSalesOption> ProductSalesFilterCubit::optionValues(const QString& group) {
    const ProductSalesFilterState& s = state();
    std::vector<ProductSalesOption> options;
    if (group == QLatin1String("User")) {
        for (const auto& user : s.users) {
            // A user matches by id and name together, while the other lists compare the id alone.
            options.push_back({user.userName, s.selectedUser && s.selectedUser->userId == user.userId &&
                                                      s.selectedUser->userName == user.userName,
                               [this, user] { selectUser(user); }});
        }
    } else if (group == QLatin1String("Manufacturer")) {
        for (const auto& m : s.manufacturers) {
            options.push_back({m.name, s.selectedManufacturer && s.selectedManufacturer->id == m.id,
                               [this, m] { selectManufacturer(m); }});
        }
    } else if (group == QLatin1String("Brand")) {
        for (const auto& b : s.brands) {
            options.push_back({b.name, s.selectedBrand && s.selectedBrand->id == b.id, [this, b] { selectBrand(b); }});
        }
    } else if (group == QLatin1String("Category")) {
        for (const auto& c : s.categories) {
            options.push_back({c.name, s.selectedCategory && s.selectedCategory->id == c.id,
                               [this, c] { selectCategory(c); }});
        }
    } else if (group == QLatin1String("Show Raw Products")) {
        // A flag group has a single option bearing the group's own text; choosing it flips the
        // flag, so a second tap undoes the first.
        options.push_back({group, s.showRawProducts, [this] { toggleShowRawProducts(); }});
    } else if (group == QLatin1String("Show No Charge Products")) {
        options.push_back({group, s.showNoChargeProducts, [this] { toggleShowNoChargeProducts(); }});
    } else if (group == QLatin1String("Sort By Quantity")) {
        for (const auto sort : {zt_core::SortDataBy::lowToHigh, zt_core::SortDataBy::highToLow, zt_core::SortDataBy::none}) {
            options.push_back({sortText(sort), s.sortBy == sort, [this, sort] { changeSort(sort); }});
        }
    }
    return options;
}

// ---- the request and the rows shown ----

zt_core::ProductSalesRequest productSalesRequest(const ReportDateRange& range, const QString& storeId,
                                                 const QString& userId, const ProductSalesFilterState* filter) {
    zt_core::ProductSalesRequest request;
    request.fromDate = isoDate(range.start);
    request.toDate = isoDate(range.end);
    request.storeID = storeId;
    request.userID = userId;
    // Without a filter the remaining fields keep the defaults ProductSalesRequest gives them.
    if (!filter) return request;
    request.category = filter->selectedCategory ? filter->selectedCategory->id : -1;
    request.manufacturerID = filter->selectedManufacturer ? filter->selectedManufacturer->id : -1;
    request.brand = filter->selectedBrand ? filter->selectedBrand->id : -1;
    request.showRawProductsOnly = filter->showRawProducts;
    // The chosen user is sent by name, not by id, and is separate from userID, which comes from
    // the caller.
    request.billingUsername = filter->selectedUser ? filter->selectedUser->userName : QStringLiteral("All");
    return request;
}

// The result points into rows, so that vector must outlive it and stay unmodified.
std::vector<const zt_core::ProductSummaryItem*> filterProductRows(const std::vector<zt_core::ProductSummaryItem>& rows,
                                                                  const ProductRowsQuery& query) {
    std::vector<const zt_core::ProductSummaryItem*> kept;
    kept.reserve(rows.size());
    for (const auto& row : rows) {
        // Only the name is lowered, not the search: "tea" finds "Green Tea", but "Tea" would find
        // nothing.
        if (!query.search.isEmpty() && !row.productName.toLower().contains(query.search)) continue;
        if (query.showNoChargeProducts && !(row.NCCount > 0)) continue;
        kept.push_back(&row);
    }
    // With counts 5, 2, 5, 1, low to high gives 1, 2, 5, 5 and high to low 5, 5, 2, 1. The first 5
    // stays ahead of the second in both, so one order is not simply the reverse of the other.
    // Without a sort the order of rows is kept.
    if (query.sortBy == zt_core::SortDataBy::lowToHigh) {
        std::stable_sort(kept.begin(), kept.end(), [](auto* a, auto* b) { return a->variantCount < b->variantCount; });
    } else if (query.sortBy == zt_core::SortDataBy::highToLow) {
        std::stable_sort(kept.begin(), kept.end(), [](auto* a, auto* b) { return a->variantCount > b->variantCount; });
    }
    return kept;
}

const std::vector<const zt_core::ProductSummaryItem*>& ProductRowsMemo::rows(
        const std::shared_ptr<const zt_core::ProductSummary>& summary, const ProductRowsQuery& query) {
    // The summary is compared by address and the query by value, so an unchanged pair costs no
    // pass over the rows.
    if (summary != summary_ || !(query == query_)) {
        // Holding the summary keeps alive the items rows_ points to, even after the page's state
        // has moved on. The returned reference shows new contents after a call with another
        // summary or query.
        summary_ = summary;
        query_ = query;
        rows_ = summary ? filterProductRows(summary->data, query) : std::vector<const zt_core::ProductSummaryItem*>{};
    }
    return rows_;
}

// A row with gross sales of 200 and an NC amount of 50 gives 250.
double productSaleAmount(const zt_core::ProductSummaryItem& row) { return row.grossSales + row.NCAmount; }

// The order must match productSalesCsvRows cell by cell, as nothing else ties a title to its
// value: the eighth title, "Sales Amount", stands over productSaleAmount.
QStringList productSalesCsvHeader() {
    return {QStringLiteral("Product Name"),        QStringLiteral("Order Count"),
            QStringLiteral("Unit"),                QStringLiteral("Category"),
            QStringLiteral("Brand"),               QStringLiteral("Barcode"),
            QStringLiteral("Current Stock Level"), QStringLiteral("Sales Amount"),
            QStringLiteral("Net Sales"),           QStringLiteral("Gross Sales"),
            QStringLiteral("NC Count"),            QStringLiteral("NC Amount"),
            QStringLiteral("Variant Count"),       QStringLiteral("Manufacturer"),
            QStringLiteral("Order Regular Value"), QStringLiteral("Avg Selling Price"),
            QStringLiteral("Avg Profit Per Variant")};
}

// Rows come out in the order given, so a filtered and sorted list is exported as such. The
// pointers are followed without a check and must be non-null and still valid.
std::vector<CsvRow> productSalesCsvRows(const std::vector<const zt_core::ProductSummaryItem*>& rows) {
    std::vector<CsvRow> out;
    out.reserve(rows.size());
    for (const auto* r : rows) {
        out.push_back({r->productName, r->orderCount, r->unitName, r->category, r->brandName, r->barcode,
                       r->inventryLevel, productSaleAmount(*r), r->netSales, r->grossSales, r->NCCount, r->NCAmount,
                       r->variantCount, r->manufacturerName, r->orderRegularValue, r->avgSellingPrice,
                       r->avgProfitPerVariant});
    }
    return out;
}

}  // namespace rodi

#include "moc_product_sales_cubits.cpp"
