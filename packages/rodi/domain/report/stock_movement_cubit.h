#pragma once

// The stock movement report's state holder and what its page shows of a
// reply: the request of a range, the rows after the search and the stock
// filter, the table and card numbers, and the export with or without the
// cost columns. No widget: tested headless.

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
#include "zt_core/models/report/stock_movement_report.h"
#include "zt_core/network/resource.h"

namespace rodi {

// One row of the report: a reply item's names and figures, without its ids.
struct StockVariant {
    QString productName;
    QString barcode;
    QString brandName;
    QString sku;
    QString unitName;
    QString variantName;
    double avgCost = 0;
    double stockIn = 0;
    double stockTransfer = 0;
    double stockOut = 0;
    double stockOpening = 0;
    double stockNet = 0;
    double stockClosing = 0;
    double stockClosingCost = 0;
    double itr = 0;
    double dsi = 0;
    double avgStockLevel = 0;

    static StockVariant fromItem(const zt_core::StockMovementItem& item);
    bool operator==(const StockVariant&) const = default;
};

using StockVariants = std::vector<StockVariant>;

struct StockMovementInitial {};
struct StockMovementLoading {};
struct StockMovementLoaded {
    // Shared, so that the page's memo tells one answer from the next and the
    // export's worker keeps the rows alive.
    std::shared_ptr<const StockVariants> variants;  // may be empty
};
struct StockMovementError {
    QString message;
};
using StockMovementState = std::variant<StockMovementInitial, StockMovementLoading, StockMovementLoaded, StockMovementError>;

using StockMovementFetch =
    std::function<QCoro::Task<zt_core::Resource<zt_core::StockMovement>>(zt_core::StockMovementRequest)>;

class StockMovementCubit : public zt_core::Cubit<StockMovementState> {
    Q_OBJECT
public:
    // Without a fetch: GetStockMovementUseCase of the service locator.
    // Without a store reader: the session's store.
    explicit StockMovementCubit(StockMovementFetch fetch = {}, std::function<std::optional<qint64>()> storeId = {},
                                QObject* parent = nullptr);

    // Loading at once, then Loaded (the rows in reply order, none for an
    // empty reply) or Error (the message, or what was thrown). When loads
    // overlap, the newest range decides: an older answer arriving later is
    // dropped.
    QCoro::Task<void> fetchStockMovement(std::optional<ReportDateRange> range = std::nullopt);

    // Days "yyyy-MM-dd" (today for both without a range); "STORE_<id>" and
    // the id, or "ALL" for both without a store.
    static zt_core::StockMovementRequest buildDefaultRequest(const std::optional<ReportDateRange>& range,
                                                             std::optional<qint64> storeId);

private:
    StockMovementFetch fetch_;
    std::function<std::optional<qint64>()> storeId_;
    quint64 generation_ = 0;
};

// ---- the rows shown ----

struct StockMovementQuery {
    QString search;  // already lower case
    bool onlyWithStock = false;
    bool operator==(const StockMovementQuery&) const = default;
};

// Whether the stock filter keeps a variant: closing stock above 0.
bool hasStockLeft(const StockVariant& variant);
// Variants whose product name, variant name or barcode holds the search,
// and with stock left when asked. Order kept.
std::vector<const StockVariant*> filterStockVariants(const StockVariants& rows, const StockMovementQuery& query);

// The filtered rows of the last reply and query, kept until either changes:
// paging and rebuilds reuse them.
class StockMovementRowsMemo {
public:
    const std::vector<const StockVariant*>& rows(const std::shared_ptr<const StockVariants>& variants,
                                                 const StockMovementQuery& query);

private:
    std::shared_ptr<const StockVariants> variants_;
    StockMovementQuery query_;
    std::vector<const StockVariant*> rows_;
};

// The table's number: the shortest text that reads back as the same number,
// a whole one with ".0" (12 → "12.0").
QString stockTableNumber(double value);
// The card's number: a whole one without decimals (12.0 → "12"), any other in
// plain decimal form.
QString stockCardNumber(double value);

// The table's catalogue keys, 15 or 17 with the cost columns.
QStringList stockMovementHeaderKeys(bool withCost);
// A table row's texts, in the order of the keys; "-" under "Validation".
QStringList stockMovementTableRow(const StockVariant& variant, bool withCost);

// The export's header and rows, 15 or 17 columns; the figures as numbers.
QStringList stockMovementCsvHeader(bool withCost);
std::vector<CsvRow> stockMovementCsvRows(const std::vector<const StockVariant*>& rows, bool withCost);

// Whether the cost figures may show: the employee check's answer; hidden
// without an employee (the check answers no) and when the check fails.
using EmployeePermissionCheck =
    std::function<QCoro::Task<zt_core::Resource<bool>>(std::optional<qint64> employeeId, QString key)>;
QCoro::Task<bool> resolveShowCostPrice(EmployeePermissionCheck check, std::optional<QString> userId);

}  // namespace rodi
