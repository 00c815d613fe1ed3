#pragma once

// The stock level report's two state holders and the rows its page shows:
// one store's stock fetched whole, then searched by product name, narrowed
// by category, brand and stock, sorted and paged on the till. No widget:
// tested headless.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/report/stock_movement_cubit.h"
#include "rodi/domain/usecases/reports/csv_export.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/sort_data_by.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/store/store_info.h"
#include "zt_core/network/resource.h"
#include "zt_core/print/core/print_records.h"

namespace rodi {

using StockLevelRows = std::vector<zt_core::StockLevelItem>;

struct StockLevelInitial {};
struct StockLevelLoading {};
struct StockLevelResult {
    // Shared, so that the page's memo tells one answer from the next and an
    // export's worker keeps the rows alive. Never empty.
    std::shared_ptr<const StockLevelRows> rows;
};
struct StockLevelEmpty {};
struct StockLevelError {
    QString message;
};
using StockLevelState =
        std::variant<StockLevelInitial, StockLevelLoading, StockLevelResult, StockLevelEmpty, StockLevelError>;

using StockLevelFetch = std::function<QCoro::Task<zt_core::Resource<zt_core::StockLevel>>(zt_core::StockLevelRequest)>;

// {"sourceID": the store id as decimal text, "sourceType": "STORE"}.
zt_core::StockLevelRequest stockLevelRequest(const QString& storeId);

class StockLevelCubit : public zt_core::Cubit<StockLevelState> {
    Q_OBJECT
public:
    // Without a fetch: GetStockLevelUseCase of the service locator.
    explicit StockLevelCubit(StockLevelFetch fetch = {}, QObject* parent = nullptr);

    // Loading at once, then Result (the rows in reply order), Empty or Error
    // (the message, or what was thrown). Fetches are not cancelled; the
    // newest request decides and an older answer arriving later is dropped.
    QCoro::Task<void> fetchStockLevel(zt_core::StockLevelRequest request);

private:
    StockLevelFetch fetch_;
    quint64 generation_ = 0;
};

// ---- the filter ----

zt_core::Category stockAllCategoryEntry();  // 0, "All Category"
zt_core::Brand stockAllBrandsEntry();       // 0, "All Brands"

struct StockFilterState {
    std::vector<zt_core::StoreInfo> stores;
    std::vector<zt_core::Category> categories;
    std::vector<zt_core::Brand> brands;
    std::optional<zt_core::StoreInfo> selectedStore;
    std::optional<zt_core::Category> selectedCategory;
    std::optional<zt_core::Brand> selectedBrand;
    zt_core::SortDataBy sortBy = zt_core::SortDataBy::none;
    bool hideZeroStock = false;
    bool canAccessAllLocations = false;
    bool isLoading = false;
};

// Where the filter's lists and rights come from. A failing store or
// category read gives an empty list; `brands` may throw.
struct StockFilterSources {
    std::function<QCoro::Task<std::vector<zt_core::StoreInfo>>()> stores;
    std::function<QCoro::Task<std::vector<zt_core::Category>>()> categories;
    std::function<QCoro::Task<std::vector<zt_core::Brand>>()> brands;
    EmployeePermissionCheck permission;
    std::function<std::optional<qint64>()> sessionStoreId;
    std::function<std::optional<QString>()> userId;
    // The local stores, active categories and brands, the employee check of
    // the service locator, and the session's store and user.
    static StockFilterSources fromServiceLocator();
};

// One value of an option as the sheet lists it.
struct StockFilterOption {
    QString text;
    bool selected = false;
    std::function<void()> choose;
};

class StockFilterCubit : public zt_core::Cubit<StockFilterState> {
    Q_OBJECT
public:
    explicit StockFilterCubit(StockFilterSources sources, QObject* parent = nullptr);

    // isLoading, then one state with the three lists ("All Category" and
    // "All Brands" at their heads, chosen), the session's store (else the
    // first) and the answer to "ACCESS_ALL_LOCATION_STOCK_LEVEL" (no on any
    // failure). When the brands cannot be read the brand list is "All
    // Brands" alone and the loading still ends.
    QCoro::Task<void> loadFilters();

    void selectStore(const zt_core::StoreInfo& store);
    void selectCategory(const zt_core::Category& category);
    void selectBrand(const zt_core::Brand& brand);
    void changeSort(zt_core::SortDataBy sort);
    void toggleHideZeroStock();
    // "All Category", "All Brands", no sort, zero stock shown; the store stays.
    void clearAll();

    // "Store", "Category", "Brand", "Sort By", "Hide Zero Stock".
    static QStringList optionList();
    // Whether a tap on `store` may choose it: the session's own store always,
    // another (or any, without a session store) only with the location right.
    bool maySelectStore(const zt_core::StoreInfo& store) const;
    // The values of an option from the current state, with their choices; a
    // store refused by maySelectStore chooses nothing and calls `refused`.
    std::vector<StockFilterOption> optionValues(const QString& option, std::function<void()> refused = {});

    std::optional<qint64> sessionStoreId() const;

private:
    StockFilterSources sources_;
};

// "You are not authorized to change location".
QString stockLocationRefusal();

// ---- the rows shown ----

struct StockLevelQuery {
    QString search;  // already lower case
    QString categoryName;
    QString brandName;
    bool hideZeroStock = false;
    zt_core::SortDataBy sortBy = zt_core::SortDataBy::none;
    bool operator==(const StockLevelQuery&) const = default;

    // The filter state's choices and the search in force.
    static StockLevelQuery of(const StockFilterState& filter, const QString& search);
};

// In this order: product names holding the search (nothing else is
// searched); the category and the brand by exact text, "All ..." and an
// empty name keeping every row; stock above 0 when zero stock is hidden
// (negatives go too); ascending or descending stock, rows of equal stock in
// reply order. The fetched rows are never reordered.
std::vector<const zt_core::StockLevelItem*> getFilteredData(const StockLevelRows& rows, const StockLevelQuery& query);

// The filtered rows of the last answer and query, kept until either changes:
// paging and rebuilds reuse them.
class StockLevelRowsMemo {
public:
    const std::vector<const zt_core::StockLevelItem*>& rows(const std::shared_ptr<const StockLevelRows>& fetched,
                                                            const StockLevelQuery& query);
    int computations() const { return computations_; }

private:
    std::shared_ptr<const StockLevelRows> fetched_;
    StockLevelQuery query_;
    std::vector<const zt_core::StockLevelItem*> rows_;
    bool held_ = false;
    int computations_ = 0;
};

// The stock as a whole number cut toward zero: 2.75 → 2, −0.5 → 0.
qint64 stockWhole(double inventory);

// The table's columns (catalogue keys), with "stock_cost" only with the cost.
QStringList stockLevelColumnKeys(bool withCost);
// A table row's texts in the order of the keys; `price` formats the cost.
QStringList stockLevelTableRow(const zt_core::StockLevelItem& row, bool withCost,
                               const std::function<QString(double)>& price);
// The export: the same columns in English, the stock and cost as numbers.
QStringList stockLevelCsvHeader(bool withCost);
std::vector<CsvRow> stockLevelCsvRows(const std::vector<const zt_core::StockLevelItem*>& rows, bool withCost);

// The slip: each row's name and whole stock; the cost, and the slip's total
// as the sum of the rows' costs, only with the cost right.
zt_core::StockLevelData stockLevelPrintData(const std::vector<const zt_core::StockLevelItem*>& rows, bool withCost,
                                            zt_core::StorePrintData store);

}  // namespace rodi
