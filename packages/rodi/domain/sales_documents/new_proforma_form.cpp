/*
 * Runs the lookups behind the proforma form and holds its rules as plain functions. Each cubit
 * takes its data source as a function and falls back to a registered use case when given an empty
 * one. A lookup emits Loading, awaits the source, checks that the cubit still exists and then
 * emits the outcome. The stock outcome feeds saveBlocked, while request gathers the form's values
 * into the object handed on.
 */
#include "rodi/domain/sales_documents/new_proforma_form.h"

#include <QPointer>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"

namespace rodi {

// Passes an empty hub source on, so the other constructor fills in the default for it.
GetStoresCubit::GetStoresCubit(Source source, QObject* parent) : GetStoresCubit(std::move(source), {}, parent) {}

GetStoresCubit::GetStoresCubit(Source source, HubSource hubs, QObject* parent)
    : Cubit(GetStoresInitial{}, parent), source_(std::move(source)), hubs_(std::move(hubs)) {
    // The use case is looked up when the function is called, not here, so constructing the cubit
    // does not need it registered yet. The local variable keeps the use case held until the
    // awaited call finishes.
    if (!hubs_) {
        hubs_ = [](std::optional<qint64> userId,
                   bool isTransfer) -> QCoro::Task<zt_core::Resource<std::vector<zt_core::InventoryHub>>> {
            const auto hubList = zt_core::CoreDependencyInjection::inject<GetInventoryHubUseCase>();
            co_return co_await hubList->call(userId, isTransfer);
        };
    }
    if (!source_) {
        source_ = []() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> {
            const auto stores = zt_core::CoreDependencyInjection::inject<GetStoresUseCase>();
            co_return co_await stores->call();
        };
    }
}

// Stores and hubs share one state, so a later hub read replaces the stores shown here.
QCoro::Task<void> GetStoresCubit::getStores() {
    // The cubit may be destroyed while the coroutine waits. The guarded pointer then turns null,
    // and the check after the await stops before any member is touched.
    QPointer<GetStoresCubit> self(this);
    emitState(GetStoresLoading{});
    auto reading = source_();
    const zt_core::Resource<std::vector<zt_core::StoreInfo>> answer = co_await std::move(reading);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::StoreInfo>>>(&answer)) {
        emitState(GetStoresError{error->message});
    } else {
        emitState(GetStoresResult{std::get<zt_core::Result<std::vector<zt_core::StoreInfo>>>(answer).data});
    }
}

QCoro::Task<void> GetStoresCubit::getInventoryHub(bool isTransfer, QString userId) {
    QPointer<GetStoresCubit> self(this);
    emitState(GetStoresLoading{});
    // userIdOf turns the text into the optional number that the source expects.
    auto reading = hubs_(GetInventoryHubUseCase::userIdOf(userId), isTransfer);
    const zt_core::Resource<std::vector<zt_core::InventoryHub>> answer = co_await std::move(reading);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::InventoryHub>>>(&answer)) {
        emitState(GetStoresError{error->message});
    } else if (const auto* result = std::get_if<zt_core::Result<std::vector<zt_core::InventoryHub>>>(&answer)) {
        emitState(GetInventoryHubResult{result->data});
    }
}

InventoryInvoiceStatusCubit::InventoryInvoiceStatusCubit(Source source, QObject* parent)
    : Cubit(InventoryInvoiceStatusInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](qint64 storeId, zt_core::Json products) -> QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>> {
            const auto check = zt_core::CoreDependencyInjection::inject<CheckStockInventoryInvoice>();
            co_return co_await check->call(storeId, std::move(products));
        };
    }
}

// Each call takes a new serial, and an answer is used only if its serial is still the latest. If a
// check for one store takes 1 and a second check takes 2 before the first answers, the first
// returns silently and the second decides the state.
QCoro::Task<void> InventoryInvoiceStatusCubit::checkInventoryInvoice(std::vector<zt_core::NewOrderItem> lines,
                                                                     qint64 storeId) {
    QPointer<InventoryInvoiceStatusCubit> self(this);
    const quint64 mine = ++serial_;
    emitState(InventoryInvoiceStatusLoading{});
    // Starts as an explicit array, so an invoice without lines sends an empty list rather than a
    // JSON null.
    zt_core::Json products = zt_core::Json::array();
    for (const zt_core::NewOrderItem& line : lines) products.push_back(line.toJson());
    auto checking = source_(storeId, std::move(products));
    const zt_core::Resource<zt_core::InventoryStatus> answer = co_await std::move(checking);
    // The pointer has to be tested first: serial_ is a member and cannot be read once the cubit is
    // gone.
    if (!self || mine != serial_) co_return;
    if (const auto* result = std::get_if<zt_core::Result<zt_core::InventoryStatus>>(&answer)) {
        if (result->data.status) {
            emitState(InventoryInvoiceStatusAvailable{});
        } else {
            emitState(InventoryInvoiceStatusNotAvailable{});
        }
    } else {
        // Any answer other than a result ends here, and the error's message is not passed on.
        emitState(InventoryInvoiceStatusError{});
    }
}

// The stores and stock sources stay empty, which is the value the two cubits replace with their
// use cases, and today keeps its default of the current date. The id and the payment setting are
// functions, so each is evaluated when called rather than fixed here.
NewProformaSources NewProformaSources::fromLocator() {
    NewProformaSources s;
    s.orderLines = orderLinesOfSession();
    s.proformaId = [] {
        return zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>()->generateProformaInvoiceID();
    };
    s.recordPayment = [] { return zt_core::SettingHelper::isEnableRecordPaymentPI(); };
    return s;
}

// A today of 10 March 2025 gives 10 March 2025 to 31 December 2026, so the span is longest early
// in the year.
std::pair<QDate, QDate> NewProformaFormRules::pickerBounds(QDate today) {
    return {today, QDate(today.year() + 1, 12, 31)};
}

std::optional<QString> NewProformaFormRules::invoiceDateError(const QString& shown) {
    return zt_core::FormValidator::validateRequired(shown);
}

std::optional<QString> NewProformaFormRules::noteError(const QString& note) {
    return zt_core::FormValidator::validateText(note);
}

// Tests only whether a store id is present, not its value; without payment recording a missing
// store passes.
std::optional<QString> NewProformaFormRules::storeError(bool recordPayment, std::optional<qint64> storeId) {
    if (recordPayment && !storeId) return QStringLiteral("A fulfilment store is required for this order.");
    return std::nullopt;
}

// An error or a check not yet started does not block, so a failed stock lookup leaves saving
// possible.
bool NewProformaFormRules::saveBlocked(const InventoryInvoiceStatusState& stock) {
    return std::holds_alternative<InventoryInvoiceStatusLoading>(stock) ||
           std::holds_alternative<InventoryInvoiceStatusNotAvailable>(stock);
}

RequestNewProforma NewProformaFormRules::request(QString proformaId, std::optional<QDate> expiryDate,
                                                 std::optional<QDate> invoiceDate, QString note,
                                                 zt_core::AmountDetail amountDetail,
                                                 std::vector<zt_core::NewOrderItem> lines, QDate today) {
    RequestNewProforma r;
    r.proformaId = std::move(proformaId);
    r.expiryDate = expiryDate;
    // A missing invoice date becomes today, whereas a missing expiry date stays empty in the
    // request.
    r.invoiceDate = invoiceDate.value_or(today);
    r.note = std::move(note);
    r.amountDetail = std::move(amountDetail);
    r.orderItems = std::move(lines);
    return r;
}

}  // namespace rodi

#include "moc_new_proforma_form.cpp"
