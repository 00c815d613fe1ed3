#pragma once

// The state holders of the entity-wise sales report: the fetch of the rows,
// the filter sheet's sales type and entity type, the request they make, and
// what the page shows of a result (search, totals, the table's layout and
// cells, the export). No widget: tested headless.

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/report/report_rules.h"
#include "rodi/domain/usecases/reports/csv_export.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/network/resource.h"

namespace rodi {

// ---- the report rows ----
struct EntitySalesInitial {};
struct EntitySalesLoading {};
struct EntitySalesResult {
    // Shared, so that the page's memo tells one answer from the next and the
    // export's worker keeps the rows alive.
    std::shared_ptr<const zt_core::EntityWiseSales> sales;  // never without rows
};
struct EntitySalesEmpty {};
struct EntitySalesError {
    QString message;
};
using EntitySalesState =
    std::variant<EntitySalesInitial, EntitySalesLoading, EntitySalesResult, EntitySalesEmpty, EntitySalesError>;

using EntitySalesFetch =
    std::function<QCoro::Task<zt_core::Resource<zt_core::EntityWiseSales>>(zt_core::EntitySalesRequest)>;

class EntitySalesCubit : public zt_core::Cubit<EntitySalesState> {
    Q_OBJECT
public:
    // Without a fetch: GetEntitySalesUseCase of the service locator, looked
    // up at each call.
    explicit EntitySalesCubit(EntitySalesFetch fetch = {}, QObject* parent = nullptr);
    // Loading at once, then Result (rows), Empty (none) or Error (its
    // message); never throws. When loads overlap the newest request decides:
    // an older answer arriving later is dropped.
    QCoro::Task<void> fetchEntitySales(zt_core::EntitySalesRequest request);

private:
    EntitySalesFetch fetch_;
    quint64 generation_ = 0;
};

// ---- the filter sheet ----

struct EntitySalesFilterState {
    QString salesType = QStringLiteral("REGULAR");
    QString entityType = QStringLiteral("PRODUCT");

    EntitySalesFilterState copyWith(std::optional<QString> entityType, std::optional<QString> salesType) const;
    bool operator==(const EntitySalesFilterState&) const = default;
};

class EntitySalesFilterCubit : public zt_core::Cubit<EntitySalesFilterState> {
    Q_OBJECT
public:
    explicit EntitySalesFilterCubit(QObject* parent = nullptr);

    // "REGULAR", "NO_CHARGE"; sent as they stand.
    static QStringList salesTypeOptions();
    // "PRODUCT", "CATEGORY", "BRAND", "MANUFACTURER", "INCOME_HEAD", "PRODUCT_GROUP".
    static QStringList entityTypeOptions();
    // The state with that one field replaced; the same value emits nothing.
    void selectSalesType(const QString& value);
    void selectEntityType(const QString& value);
    // Back to "REGULAR" and "PRODUCT".
    void clearAll();
};

// ---- the request and the rows shown ----

// All ten keys; without a filter state "PRODUCT" and "REGULAR".
zt_core::EntitySalesRequest entitySalesRequest(const ReportDateRange& range, const QString& storeId,
                                               const QString& userId, const EntitySalesFilterState* filter = nullptr);

// Rows whose product name, category, brand, SKU or barcode holds the query
// (already lower case); an empty query keeps every row. Order kept.
std::vector<const zt_core::EntityWiseSalesItem*> searchEntityRows(const std::vector<zt_core::EntityWiseSalesItem>& rows,
                                                                  const QString& query);

// The searched rows of the last result and query, kept until either
// changes: paging and rebuilds reuse them.
class EntityRowsMemo {
public:
    const std::vector<const zt_core::EntityWiseSalesItem*>& rows(
            const std::shared_ptr<const zt_core::EntityWiseSales>& sales, const QString& query);

private:
    std::shared_ptr<const zt_core::EntityWiseSales> sales_;
    QString query_;
    std::vector<const zt_core::EntityWiseSalesItem*> rows_;
};

// Over every matching row, whatever the page.
struct EntitySalesTotals {
    double netSales = 0;    // Σ netSales
    double grossSales = 0;  // Σ total
    double netQuantity = 0;
    double orders = 0;      // Σ orderCount
};
EntitySalesTotals entitySalesTotals(const std::vector<const zt_core::EntityWiseSalesItem*>& rows);

// The table's layout, chosen by the first row of the page.
enum class EntityLayout { product, category, brand, unit };
EntityLayout entityLayoutOf(const zt_core::EntityWiseSalesItem& firstRow);
// A batch id of 1 or more, or a batch name that is not blank.
bool hasBatchVariant(const zt_core::EntityWiseSalesItem& row);
// The batch name; the product name without a batch id; else "Batch <id>".
QString batchVariantCell(const zt_core::EntityWiseSalesItem& row);

// One page as a table: the headers (catalogue texts given by `header`, the
// quoted ones as they stand) and the cells, text cells "-" when empty.
struct EntityTableTexts {
    std::function<QString(const char* key)> header;  // a catalogue key's text
    std::function<QString(double)> count;
    std::function<QString(double)> price;
};
struct EntityTable {
    EntityLayout layout = EntityLayout::unit;
    QStringList headers;
    std::vector<QStringList> rows;
};
EntityTable entitySalesTable(const std::vector<const zt_core::EntityWiseSalesItem*>& pageRows,
                             const EntityTableTexts& texts);

// The 11 columns of the export, the same for every entity type, and its
// rows with the figures as numbers.
QStringList entitySalesCsvHeader();
std::vector<CsvRow> entitySalesCsvRows(const std::vector<const zt_core::EntityWiseSalesItem*>& rows);

}  // namespace rodi
