#pragma once

// The state holders of the product-wise sales report: the fetch of the rows
// and the filter sheet's options and choices, with the request they make and
// the rows the page shows of a result. No widget: tested headless.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/report/report_rules.h"
#include "rodi/domain/usecases/reports/csv_export.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/catalogue/sort_data_by.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/user/user_info.h"
#include "zt_core/network/resource.h"

namespace rodi {

// ---- the report rows ----
struct ProductSalesInitial {};
struct ProductSalesLoading {};
struct ProductSalesResult {
    // Shared, so that the page's memo of the filtered rows can tell one
    // answer from the next without comparing rows.
    std::shared_ptr<const zt_core::ProductSummary> summary;  // never without rows
};
struct ProductSalesEmpty {};
struct ProductSalesError {
    QString message;
};
using ProductSalesState =
    std::variant<ProductSalesInitial, ProductSalesLoading, ProductSalesResult, ProductSalesEmpty, ProductSalesError>;

using ProductSalesFetch = std::function<QCoro::Task<zt_core::Resource<zt_core::ProductSummary>>(zt_core::ProductSalesRequest)>;

class ProductSalesCubit : public zt_core::Cubit<ProductSalesState> {
    Q_OBJECT
public:
    // Without a fetch: GetProductSalesUseCase of the service locator.
    explicit ProductSalesCubit(ProductSalesFetch fetch = {}, QObject* parent = nullptr);
    // Loading at once, then Result (rows), Empty (none) or Error (its
    // message). When loads overlap, the newest request decides: an older
    // answer arriving later is dropped, so an earlier range's rows never
    // stand under a newer date bar.
    QCoro::Task<void> fetchProductSales(zt_core::ProductSalesRequest request);

private:
    ProductSalesFetch fetch_;
    quint64 generation_ = 0;
};

// ---- the filter sheet ----

// The pseudo entries at the head of the option lists; the manufacturer list
// has one too, so that an untouched filter asks for every manufacturer.
zt_core::UserInfo allUsersEntry();                  // -1, "All"
zt_core::ManufacturerItem allManufacturersEntry();  // -1, "All Manufacturers"
zt_core::Category allCategoriesEntry();             // -1, "All Category"
zt_core::Brand allBrandsEntry();                    // -1, "All Brands"

struct ProductSalesFilterState {
    std::vector<zt_core::UserInfo> users;
    std::vector<zt_core::ManufacturerItem> manufacturers;
    std::vector<zt_core::Category> categories;
    std::vector<zt_core::Brand> brands;
    std::optional<zt_core::UserInfo> selectedUser;
    std::optional<zt_core::ManufacturerItem> selectedManufacturer;
    std::optional<zt_core::Category> selectedCategory;
    std::optional<zt_core::Brand> selectedBrand;
    zt_core::SortDataBy sortBy = zt_core::SortDataBy::none;
    bool showRawProducts = false;
    bool showNoChargeProducts = false;
    bool isLoading = false;
};

// The filter groups in the sheet's order.
QStringList productSalesOptionList();

// One option of a group: its text, whether it is chosen, and the choice a
// tap makes (applied to the holder at once).
struct ProductSalesOption {
    QString text;
    bool selected = false;
    std::function<void()> choose;
};

// Where the option lists come from; each answers a list, an empty one when
// its source fails.
struct ProductSalesFilterSources {
    std::function<QCoro::Task<std::vector<zt_core::UserInfo>>()> users;
    std::function<QCoro::Task<std::vector<zt_core::ManufacturerItem>>()> manufacturers;
    std::function<QCoro::Task<std::vector<zt_core::Category>>()> categories;
    std::function<QCoro::Task<std::vector<zt_core::Brand>>()> brands;
    // The local employees, the back office's manufacturers, the active local
    // categories and the local brands, through the service locator's use cases.
    static ProductSalesFilterSources fromServiceLocator();
};

class ProductSalesFilterCubit : public zt_core::Cubit<ProductSalesFilterState> {
    Q_OBJECT
public:
    explicit ProductSalesFilterCubit(ProductSalesFilterSources sources, QObject* parent = nullptr);

    // isLoading, then the four lists one after another with their pseudo
    // entries at the head, each pseudo entry chosen; sort and flags kept.
    QCoro::Task<void> loadFilters();
    void selectUser(const zt_core::UserInfo& user);
    void selectManufacturer(const zt_core::ManufacturerItem& manufacturer);
    void selectCategory(const zt_core::Category& category);
    void selectBrand(const zt_core::Brand& brand);
    void changeSort(zt_core::SortDataBy sort);
    void toggleShowRawProducts();
    void toggleShowNoChargeProducts();
    // Every choice back to the head of its list (the pseudo entries), both
    // flags off, no sort; one state.
    void clearAll();

    QStringList optionList() const { return productSalesOptionList(); }
    // The options of a group from the current state; none for an unknown group.
    std::vector<ProductSalesOption> optionValues(const QString& group);

private:
    ProductSalesFilterSources sources_;
};

// ---- the request and the rows shown ----

// The request of a range for the store and the signed-in user; without a
// filter state every filter field reads "none" (-1, false, "All").
zt_core::ProductSalesRequest productSalesRequest(const ReportDateRange& range, const QString& storeId,
                                                 const QString& userId,
                                                 const ProductSalesFilterState* filter = nullptr);

// The till's own narrowing of a result.
struct ProductRowsQuery {
    QString search;  // already lower case
    bool showNoChargeProducts = false;
    zt_core::SortDataBy sortBy = zt_core::SortDataBy::none;
    bool operator==(const ProductRowsQuery&) const = default;
};

// Rows whose name holds the search, with a no-charge count above 0 when
// asked, ordered by variant count when asked; rows of equal variant count
// keep the back office's order.
std::vector<const zt_core::ProductSummaryItem*> filterProductRows(const std::vector<zt_core::ProductSummaryItem>& rows,
                                                                  const ProductRowsQuery& query);

// The filtered rows of the last result and query, kept until either changes:
// paging and rebuilds reuse them.
class ProductRowsMemo {
public:
    const std::vector<const zt_core::ProductSummaryItem*>& rows(
            const std::shared_ptr<const zt_core::ProductSummary>& summary, const ProductRowsQuery& query);

private:
    std::shared_ptr<const zt_core::ProductSummary> summary_;
    ProductRowsQuery query_;
    std::vector<const zt_core::ProductSummaryItem*> rows_;
};

// grossSales + NCAmount.
double productSaleAmount(const zt_core::ProductSummaryItem& row);

// The 17 columns of the export and its rows, numbers as numbers.
QStringList productSalesCsvHeader();
std::vector<CsvRow> productSalesCsvRows(const std::vector<const zt_core::ProductSummaryItem*>& rows);

}  // namespace rodi
