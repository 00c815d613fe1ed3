#pragma once

// The expense list's two state holders: the store's expense orders of a date
// range and category, narrowed on the till by a search text, and the expense
// categories kept for the filter, the chip and the editor.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/network/resource.h"

namespace rodi {

// A range of days the list asks for; only the local dates of its ends count.
struct ExpenseDateRange {
    QDateTime start;
    QDateTime end;
};

struct GetExpenseOrdersInitial {};
struct GetExpenseOrdersLoading {};
struct GetExpenseOrdersResult {
    std::vector<zt_core::ExpenseOrderSummaryDto> orders;    // all loaded, in the back office's order
    std::vector<zt_core::ExpenseOrderSummaryDto> filtered;  // those the search matches, in that order
    // The sum of "expenseAmount" over the filtered orders.
    double totalAmount() const;
};
struct GetExpenseOrdersError {
    QString message;
};
using GetExpenseOrdersState =
    std::variant<GetExpenseOrdersInitial, GetExpenseOrdersLoading, GetExpenseOrdersResult, GetExpenseOrdersError>;

// The orders that match a search text: blanks match all; otherwise the
// account (category) name in any letter case contains it, or the order id's
// digits do ("12" finds 120 and 312).
std::vector<zt_core::ExpenseOrderSummaryDto> filterExpenseOrders(const std::vector<zt_core::ExpenseOrderSummaryDto>& orders,
                                                                 const QString& search);

class GetExpenseOrdersCubit : public zt_core::Cubit<GetExpenseOrdersState> {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseOrderSummaryDto>>>(
        QString categoryId, QDate from, QDate to)>;
    // The registered GetExpenseOrdersUseCase when none is given. The range
    // starts and ends at the moment of creation (`now` for tests): today.
    explicit GetExpenseOrdersCubit(Fetch fetch = {}, QDateTime now = QDateTime::currentDateTime(),
                                   QObject* parent = nullptr);

    // A given filter replaces the held one. Loading, then the filtered Result
    // or Error (the held orders then stay). A newer load supersedes one still
    // out: the older answer is dropped, so the list matches the chips.
    QCoro::Task<void> load(std::optional<QString> categoryId = std::nullopt,
                           std::optional<ExpenseDateRange> dateRange = std::nullopt);
    // A new filtered Result from the held orders; no call. While a load runs
    // or after one failed, the text is only kept for the next answer.
    void search(const QString& text);

    const QString& categoryId() const { return categoryId_; }
    const ExpenseDateRange& dateRange() const { return range_; }
    const QString& searchText() const { return search_; }

private:
    void emitFiltered();

    Fetch fetch_;
    ExpenseDateRange range_;
    QString categoryId_ = QStringLiteral("-1");
    QString search_;
    std::vector<zt_core::ExpenseOrderSummaryDto> orders_;
    quint64 generation_ = 0;
};

struct GetExpenseCategoriesInitial {};
struct GetExpenseCategoriesLoading {};
struct GetExpenseCategoriesResult {};
struct GetExpenseCategoriesError {
    QString message;
};
using GetExpenseCategoriesState = std::variant<GetExpenseCategoriesInitial, GetExpenseCategoriesLoading,
                                               GetExpenseCategoriesResult, GetExpenseCategoriesError>;

class GetExpenseCategoriesCubit : public zt_core::Cubit<GetExpenseCategoriesState> {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseCategoryDto>>>()>;
    // The registered GetExpenseCategoriesUseCase (active ones, by sort order)
    // when none is given.
    explicit GetExpenseCategoriesCubit(Fetch fetch = {}, QObject* parent = nullptr);

    // A filled cache answers at once unless forced. Otherwise Loading, then
    // Result with the cache replaced, or Error with the cache kept.
    QCoro::Task<void> load(bool force = false);
    const std::vector<zt_core::ExpenseCategoryDto>& categories() const { return categories_; }

private:
    Fetch fetch_;
    std::vector<zt_core::ExpenseCategoryDto> categories_;
};

// The category chip: `allText` for "-1", the name of the cached category of
// that id, or `unknownText` while none matches (not loaded yet).
QString expenseCategoryLabel(const QString& categoryId, const std::vector<zt_core::ExpenseCategoryDto>& categories,
                             const QString& allText, const QString& unknownText);
// The date chip: `todayText` when both ends are today; one display date for
// a single other day; otherwise "start – end".
QString expenseDateRangeLabel(const ExpenseDateRange& range, const QDate& today, const QString& todayText);

}  // namespace rodi
