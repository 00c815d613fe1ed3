#pragma once

// The state holder of the employee-wise sales report, its request, search,
// totals and export rows. No widget: tested headless.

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
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct EmployeeSalesInitial {};
struct EmployeeSalesLoading {};
struct EmployeeSalesResult {
    std::shared_ptr<const zt_core::EmployeeSales> sales;  // never without rows
};
struct EmployeeSalesEmpty {};
struct EmployeeSalesError {
    QString message;
};
using EmployeeSalesState = std::variant<EmployeeSalesInitial, EmployeeSalesLoading, EmployeeSalesResult,
                                        EmployeeSalesEmpty, EmployeeSalesError>;

using EmployeeSalesFetch =
        std::function<QCoro::Task<zt_core::Resource<zt_core::EmployeeSales>>(zt_core::EmployeeSalesRequest)>;

class EmployeeSalesCubit : public zt_core::Cubit<EmployeeSalesState> {
    Q_OBJECT
public:
    // Without a fetch: GetEmployeeSalesUseCase of the service locator.
    explicit EmployeeSalesCubit(EmployeeSalesFetch fetch = {}, QObject* parent = nullptr);
    // Loading at once, then Result, Empty or Error; of overlapping loads the
    // newest request decides.
    QCoro::Task<void> fetchEmployeeSales(zt_core::EmployeeSalesRequest request);

private:
    EmployeeSalesFetch fetch_;
    quint64 generation_ = 0;
};

// fromDate, toDate ("yyyy-MM-dd", local) and the store.
zt_core::EmployeeSalesRequest employeeSalesRequest(const ReportDateRange& range, const QString& storeId);

// The billing user as received, "Unknown" when it is blank; `trimmed` for the card.
QString employeeDisplayName(const zt_core::EmployeeSalesItem& row, bool trimmed = false);
// The row's order count; none when the back office sent none (the reader
// gives -1 for a missing one), shown as "-" and added to no total.
std::optional<qint64> employeeOrderCount(const zt_core::EmployeeSalesItem& row);

// Rows whose billing user or store name, in lower case, holds the search
// (already lower case); all rows for an empty one.
std::vector<const zt_core::EmployeeSalesItem*> searchEmployeeRows(const std::vector<zt_core::EmployeeSalesItem>& rows,
                                                                  const QString& search);

struct EmployeeSalesTotals {
    double grossSales = 0;
    double netSales = 0;
    qint64 orders = 0;
};
EmployeeSalesTotals employeeSalesTotals(const std::vector<const zt_core::EmployeeSalesItem*>& rows);

// The 17 columns (16 without stores) and the rows, numbers as numbers.
QStringList employeeSalesCsvHeader(bool hasMultipleStores);
std::vector<CsvRow> employeeSalesCsvRows(const std::vector<const zt_core::EmployeeSalesItem*>& rows,
                                         bool hasMultipleStores);

}  // namespace rodi
