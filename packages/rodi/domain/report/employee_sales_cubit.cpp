/*
 * Fetches the employee sales report and turns its rows into what the screen and the export show. A
 * load ends in a shared, read-only report; the search picks rows from it as pointers, and the
 * totals and CSV rows are worked out from such a list. The pointers lead into the report's own
 * rows, so it must stay alive and unchanged while they are used.
 */
#include "rodi/domain/report/employee_sales_cubit.h"

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

EmployeeSalesCubit::EmployeeSalesCubit(EmployeeSalesFetch fetch, QObject* parent)
    : Cubit(EmployeeSalesInitial{}, parent), fetch_(std::move(fetch)) {
    if (!fetch_) {
        // The use case is looked up on each fetch, not at construction, so the holder can be made
        // before it is registered.
        fetch_ = [](zt_core::EmployeeSalesRequest request) {
            return zt_core::CoreDependencyInjection::inject<GetEmployeeSalesUseCase>()->call(std::move(request));
        };
    }
}

QCoro::Task<void> EmployeeSalesCubit::fetchEmployeeSales(zt_core::EmployeeSalesRequest request) {
    // Numbers this load. If a second one starts while the first waits, generation_ goes from 1 to
    // 2 and the first answer is dropped, as 1 no longer matches.
    const quint64 mine = ++generation_;
    emitState(EmployeeSalesLoading{});
    // A copy in the coroutine's own frame: the callable outlives the wait even when the holder,
    // and fetch_ with it, is destroyed.
    const EmployeeSalesFetch fetch = fetch_;
    zt_core::StateEmitter<EmployeeSalesState> out = emitter();
    auto asking = fetch(std::move(request));
    const zt_core::Resource<zt_core::EmployeeSales> answer = co_await std::move(asking);
    // The order matters: generation_ belongs to the holder and may be read only once it is known
    // to be alive.
    if (!out.isAlive() || mine != generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::EmployeeSales>>(&answer)) {
        out(EmployeeSalesError{failed->message});
        co_return;
    }
    auto sales = std::make_shared<const zt_core::EmployeeSales>(std::get<zt_core::Result<zt_core::EmployeeSales>>(answer).data);
    if (sales->data.empty()) {
        out(EmployeeSalesEmpty{});
        co_return;
    }
    out(EmployeeSalesResult{std::move(sales)});
}

zt_core::EmployeeSalesRequest employeeSalesRequest(const ReportDateRange& range, const QString& storeId) {
    zt_core::EmployeeSalesRequest request;
    request.fromDate = range.start.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.toDate = range.end.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.storeID = storeId;
    return request;
}

QString employeeDisplayName(const zt_core::EmployeeSalesItem& row, bool trimmed) {
    const QString name = row.billingUsername.trimmed();
    if (name.isEmpty()) return QStringLiteral("Unknown");
    // The blank test uses the trimmed name either way; " Ann " still comes back with its spaces
    // unless trimmed is set.
    return trimmed ? name : row.billingUsername;
}

std::optional<qint64> employeeOrderCount(const zt_core::EmployeeSalesItem& row) {
    if (row.orderCount < 0) return std::nullopt;
    return row.orderCount;
}

std::vector<const zt_core::EmployeeSalesItem*> searchEmployeeRows(const std::vector<zt_core::EmployeeSalesItem>& rows,
                                                                  const QString& search) {
    std::vector<const zt_core::EmployeeSalesItem*> kept;
    kept.reserve(rows.size());
    for (const auto& row : rows) {
        // Only the fields are lowered here, so a search of "Ann" would match nothing while "ann"
        // finds "Joanne".
        if (search.isEmpty() || row.billingUsername.toLower().contains(search) ||
            row.storeName.toLower().contains(search)) {
            kept.push_back(&row);
        }
    }
    return kept;
}

EmployeeSalesTotals employeeSalesTotals(const std::vector<const zt_core::EmployeeSalesItem*>& rows) {
    EmployeeSalesTotals totals;
    for (const auto* row : rows) {
        totals.grossSales += row->grossSales;
        totals.netSales += row->netSales;
        // A missing count adds nothing: rows of 5, -1 and 3 give 8 orders, while the row's sales
        // still count.
        totals.orders += employeeOrderCount(*row).value_or(0);
    }
    return totals;
}

QStringList employeeSalesCsvHeader(bool hasMultipleStores) {
    QStringList header{QStringLiteral("Employee")};
    if (hasMultipleStores) header << QStringLiteral("Store");
    header << QStringLiteral("Orders") << QStringLiteral("Products") << QStringLiteral("Sales")
           << QStringLiteral("Discounts") << QStringLiteral("Taxes") << QStringLiteral("Charges")
           << QStringLiteral("Gross Sales") << QStringLiteral("Net Sales") << QStringLiteral("Rounding")
           << QStringLiteral("UPT") << QStringLiteral("ATV") << QStringLiteral("Void Count")
           << QStringLiteral("Void Sales") << QStringLiteral("NC Count") << QStringLiteral("NC Sales");
    return header;
}

std::vector<CsvRow> employeeSalesCsvRows(const std::vector<const zt_core::EmployeeSalesItem*>& rows,
                                         bool hasMultipleStores) {
    std::vector<CsvRow> out;
    out.reserve(rows.size());
    for (const auto* r : rows) {
        CsvRow row{employeeDisplayName(*r)};
        if (hasMultipleStores) row.push_back(r->storeName);
        const std::optional<qint64> orders = employeeOrderCount(*r);
        // A missing count leaves a default cell instead of -1, which keeps the later values under
        // their headings.
        row.push_back(orders ? CsvCell(*orders) : CsvCell());
        // Same order as the headings from "Products" to "NC Sales"; a change to one list needs the
        // same change in the other.
        for (const double value : {r->ProductCount, r->sales, r->discounts, r->taxes, r->charges, r->grossSales,
                                   r->netSales, r->rounding, r->UPT, r->ATV, r->voidCount, r->voidSales, r->NCCount,
                                   r->NCSales}) {
            row.push_back(value);
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace rodi

#include "moc_employee_sales_cubit.cpp"
