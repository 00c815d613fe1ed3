/*
 * Loads expense orders and categories through a replaceable fetch function and publishes the
 * outcome as states. A load emits Loading, awaits the fetch, turns a thrown standard exception
 * into an Error answer, and stores the data only on success. The cubit may be destroyed during the
 * await, so the code after it goes through a QPointer. Orders are also narrowed by the held search
 * text before each Result, while the categories' Result carries no data and its listeners read the
 * cache. The label functions at the end turn the held filters into chip texts.
 */
#include "rodi/domain/expense_management/expense_list_cubits.h"

#include <QPointer>

#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"

namespace rodi {

namespace {

template <typename T>
QString failureText(const zt_core::Resource<T>& answer) {
    // An error without a message gets a stock text because both `load` methods take an empty
    // return as no failure. They would otherwise go on to `std::get` the Result, which throws when
    // the answer is an Error.
    const auto* failed = std::get_if<zt_core::Error<T>>(&answer);
    if (!failed) return {};
    return failed->message.isEmpty() ? QStringLiteral("Something went wrong.") : failed->message;
}

}  // namespace

// Gives 0 when nothing matches. The sum is in doubles, unlike the whole paise of the draft's limit
// check.
double GetExpenseOrdersResult::totalAmount() const {
    double total = 0;
    for (const auto& order : filtered) total += order.expenseAmount;
    return total;
}

std::vector<zt_core::ExpenseOrderSummaryDto> filterExpenseOrders(const std::vector<zt_core::ExpenseOrderSummaryDto>& orders,
                                                                 const QString& search) {
    // Both sides are lowered so that letter case drops out; " TEA " finds "Tea and snacks".
    const QString text = search.trimmed().toLower();
    if (text.isEmpty()) return orders;
    std::vector<zt_core::ExpenseOrderSummaryDto> matching;
    for (const auto& order : orders) {
        if (order.accountName.toLower().contains(text) || QString::number(order.expenseOrderID).contains(text)) {
            matching.push_back(order);
        }
    }
    return matching;
}

GetExpenseOrdersCubit::GetExpenseOrdersCubit(Fetch fetch, QDateTime now, QObject* parent)
    : Cubit(GetExpenseOrdersInitial{}, parent), fetch_(std::move(fetch)), range_{now, now} {
    // The use case is looked up on each fetch, not here, so it need not be registered until the
    // first load. Being a local of the coroutine, it lives until its answer is in.
    if (!fetch_) {
        fetch_ = [](QString categoryId, QDate from, QDate to)
            -> QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseOrderSummaryDto>>> {
            auto useCase = zt_core::CoreDependencyInjection::inject<GetExpenseOrdersUseCase>();
            auto call = useCase->call(std::move(categoryId), from, to);
            co_return co_await std::move(call);
        };
    }
}

QCoro::Task<void> GetExpenseOrdersCubit::load(std::optional<QString> categoryId,
                                              std::optional<ExpenseDateRange> dateRange) {
    if (categoryId) categoryId_ = *categoryId;
    if (dateRange) range_ = *dateRange;
    // Each load takes the next number. If load 1 is still out when load 2 starts, `generation_` is
    // 2, and the answer to 1 is dropped whether it succeeded or failed.
    const quint64 mine = ++generation_;
    emitState(GetExpenseOrdersLoading{});
    QPointer<GetExpenseOrdersCubit> self(this);
    // The local copy keeps the callable and its captures alive during the await even if the cubit,
    // and `fetch_` with it, is destroyed.
    const Fetch fetch = fetch_;
    zt_core::Resource<std::vector<zt_core::ExpenseOrderSummaryDto>> answer =
        zt_core::Error<std::vector<zt_core::ExpenseOrderSummaryDto>>{};
    try {
        auto call = fetch(categoryId_, range_.start.date(), range_.end.date());
        answer = co_await std::move(call);
    } catch (const std::exception& e) {
        answer = zt_core::Error<std::vector<zt_core::ExpenseOrderSummaryDto>>{QString::fromUtf8(e.what())};
    }
    // The null test comes first because the generation is read through `self`. From here on
    // members are reached only through that pointer.
    if (!self || mine != self->generation_) co_return;
    if (const QString failed = failureText(answer); !failed.isEmpty()) {
        self->emitState(GetExpenseOrdersError{failed});
        co_return;
    }
    self->orders_ = std::get<zt_core::Result<std::vector<zt_core::ExpenseOrderSummaryDto>>>(answer).data;
    self->emitFiltered();
}

void GetExpenseOrdersCubit::search(const QString& text) {
    // Kept before the state is looked at, so a load still out applies this text when it reaches
    // `emitFiltered`.
    search_ = text;
    // While a load runs or after it failed, the orders held belong to the
    // previous filters (or are none yet): listing them would show figures
    // the chips do not describe. The text waits for the next answer.
    if (std::holds_alternative<GetExpenseOrdersResult>(state())) emitFiltered();
}

void GetExpenseOrdersCubit::emitFiltered() { emitState(GetExpenseOrdersResult{orders_, filterExpenseOrders(orders_, search_)}); }

GetExpenseCategoriesCubit::GetExpenseCategoriesCubit(Fetch fetch, QObject* parent)
    : Cubit(GetExpenseCategoriesInitial{}, parent), fetch_(std::move(fetch)) {
    if (!fetch_) {
        fetch_ = []() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseCategoryDto>>> {
            auto useCase = zt_core::CoreDependencyInjection::inject<GetExpenseCategoriesUseCase>();
            auto call = useCase->call();
            co_return co_await std::move(call);
        };
    }
}

QCoro::Task<void> GetExpenseCategoriesCubit::load(bool force) {
    // An empty cache counts as not loaded, so a store without categories is asked again on every
    // load.
    if (!force && !categories_.empty()) {
        emitState(GetExpenseCategoriesResult{});
        co_return;
    }
    emitState(GetExpenseCategoriesLoading{});
    QPointer<GetExpenseCategoriesCubit> self(this);
    const Fetch fetch = fetch_;
    zt_core::Resource<std::vector<zt_core::ExpenseCategoryDto>> answer =
        zt_core::Error<std::vector<zt_core::ExpenseCategoryDto>>{};
    try {
        auto call = fetch();
        answer = co_await std::move(call);
    } catch (const std::exception& e) {
        answer = zt_core::Error<std::vector<zt_core::ExpenseCategoryDto>>{QString::fromUtf8(e.what())};
    }
    // There is no generation check here: a load carries no filters, so an answer cannot belong to
    // outdated ones.
    if (!self) co_return;
    if (const QString failed = failureText(answer); !failed.isEmpty()) {
        self->emitState(GetExpenseCategoriesError{failed});
        co_return;
    }
    // The cache must be replaced before the Result goes out, since listeners fetch the list from
    // `categories()`.
    self->categories_ = std::get<zt_core::Result<std::vector<zt_core::ExpenseCategoryDto>>>(answer).data;
    self->emitState(GetExpenseCategoriesResult{});
}

QString expenseCategoryLabel(const QString& categoryId, const std::vector<zt_core::ExpenseCategoryDto>& categories,
                             const QString& allText, const QString& unknownText) {
    // "-1" is the id a new `GetExpenseOrdersCubit` starts with; it is tested first, so no category
    // is searched for it.
    if (categoryId == u"-1") return allText;
    for (const auto& category : categories) {
        if (QString::number(category.categoryID) == categoryId) return category.categoryName;
    }
    return unknownText;
}

QString expenseDateRangeLabel(const ExpenseDateRange& range, const QDate& today, const QString& todayText) {
    const QDate start = range.start.date();
    const QDate end = range.end.date();
    // Only dates are compared, so 09:00 to 18:00 today still reads as today. This test precedes
    // the single-day one, which would otherwise show today as a plain date.
    if (start == today && end == today) return todayText;
    if (start == end) return zt_core::DateTimeUtils::displayOrderDate(range.start);
    return zt_core::DateTimeUtils::displayOrderDate(range.start) + QStringLiteral(" \u2013 ") +
           zt_core::DateTimeUtils::displayOrderDate(range.end);
}

}  // namespace rodi
