/*
 * Loads a sales order's detail and posts its invoices, publishing each step as a state. A load
 * asks for the order, then for its store's delivery plan switch, and emits success once both are
 * known; a call counter drops replies that a newer load has overtaken. An invoice claims its key
 * in the process-wide InvoicesInFlight before sending and releases it once the outcome is known,
 * even if its holder has gone by then. After each suspension the code checks that the holder is
 * alive before touching it.
 */
#include "rodi/domain/sales_documents/sales_order/sales_order_detail_cubits.h"

#include "rodi/domain/sales_documents/sales_order/sales_order_config_guard.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"
#include "zt_core/models/sales_order/invoice_sales_order_request.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

constexpr const char* kUnknownError = "Unknown error";

qint64 sessionChainOrZero() { return zt_auth::SessionManager::instance().chainID().value_or(0); }

}  // namespace

SalesOrderDetailCubit::Services SalesOrderDetailCubit::Services::fromLocator() {
    Services services;
    services.detail = zt_core::CoreDependencyInjection::inject<GetSalesOrderDetailUseCase>();
    services.config = zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>();
    return services;
}

SalesOrderDetailCubit::SalesOrderDetailCubit(Services services, QObject* parent)
    : Cubit(SalesOrderDetailLoading{}, parent), services_(std::move(services)) {
    // The function is kept, not its result, so each load reads the chain id current at that time.
    if (!services_.chainId) services_.chainId = &sessionChainOrZero;
}

// load awaits this with no try block of its own, so a std::exception is caught here and read as
// "off". The order is then still shown, without delivery plans.
QCoro::Task<bool> SalesOrderDetailCubit::deliveryPlanSwitch(std::shared_ptr<zt_core::SalesOrderConfigHelper> config,
                                                            qint64 storeId) {
    if (!config) co_return false;
    try {
        const zt_core::ResolvedOperationConfig generation = co_await config->forOperation(
            QStringLiteral("SALES_ORDER"), zt_core::SalesOrderConfigEventCode::generation,
            SalesOrderConfigGuard::scopeFor(storeId));
        co_return generation.boolean(QStringLiteral("DELIVERY_PLAN_POLICY"), QStringLiteral("enabled"));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("Delivery plan switch unreadable: %1").arg(QString::fromUtf8(e.what())),
            QStringLiteral("SalesOrderDetailCubit"));
    }
    co_return false;
}

QCoro::Task<void> SalesOrderDetailCubit::load(QString salesOrderID, QString externalSalesOrderID) {
    // Each load takes the next number. If load 1 is still waiting when load 2 starts, calls_ is 2,
    // and load 1 ends without emitting when its reply arrives.
    const quint64 call = ++calls_;
    auto emitNext = emitter();
    emitState(SalesOrderDetailLoading{});
    zt_core::GetSalesOrderDetailRequest request;
    request.chainID = services_.chainId();
    request.salesOrderID = std::move(salesOrderID);
    request.externalSalesOrderID = std::move(externalSalesOrderID);
    // A local copy keeps the use case and the helper alive through both suspensions, even if the
    // holder is destroyed meanwhile.
    const auto services = services_;
    auto asking = services.detail->call(std::move(request));
    const zt_core::Resource<zt_core::SalesOrderDetailResponse> answer = co_await std::move(asking);
    // isAlive must be tested first: calls_ is a member and may not be read once the holder is
    // gone.
    if (!emitNext.isAlive() || call != calls_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::SalesOrderDetailResponse>>(&answer)) {
        emitNext(SalesOrderDetailError{failed->message});
        co_return;
    }
    zt_core::SalesOrderDetailResponse response = std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data;
    // A reply without a summary gives store 0, which scopeFor turns into "any location".
    const qint64 storeId = response.summary ? response.summary->storeID : 0;
    const bool plans = co_await deliveryPlanSwitch(services.config, storeId);
    // The switch was a second suspension, so the holder may have gone or a newer load may have
    // started since the first test.
    if (!emitNext.isAlive() || call != calls_) co_return;
    emitNext(SalesOrderDetailSuccess{std::move(response), plans});
}

bool SalesOrderDetailCubit::deliveryPlanEnabled() const {
    const auto* loaded = std::get_if<SalesOrderDetailSuccess>(&state());
    return loaded && loaded->deliveryPlanEnabled;
}

const zt_core::SalesOrderDetailResponse* SalesOrderDetailCubit::response() const {
    const auto* loaded = std::get_if<SalesOrderDetailSuccess>(&state());
    // The pointer leads into the current state and holds only until the next state is emitted, for
    // example by another load. Do not keep it across a suspension.
    return loaded ? &loaded->response : nullptr;
}

InvoicesInFlight& InvoicesInFlight::instance() {
    static InvoicesInFlight set;
    return set;
}

QString InvoicesInFlight::keyOf(const QString& salesOrderID, const QString& fulfillmentID) {
    // The line break keeps the two ids apart: order "1" with fulfilment "23" and order "12" with
    // fulfilment "3" would both read "123" without it.
    return fulfillmentID.isEmpty() ? salesOrderID : salesOrderID + QLatin1Char('\n') + fulfillmentID;
}

bool InvoicesInFlight::add(const QString& salesOrderID) {
    // insert both tests and claims the key in one step; a duplicate changes nothing and sends no
    // signal.
    if (!ids_.insert(salesOrderID).second) return false;
    emit changed();
    return true;
}

void InvoicesInFlight::remove(const QString& salesOrderID) {
    // Removing a key that is not in the set is harmless and sends no signal.
    if (ids_.erase(salesOrderID) > 0) emit changed();
}

InvoiceSalesOrderCubit::InvoiceSalesOrderCubit(std::shared_ptr<InvoiceSalesOrderUseCase> invoice, QObject* parent)
    : Cubit(InvoiceSalesOrderInitial{}, parent), invoice_(std::move(invoice)) {}

std::shared_ptr<InvoiceSalesOrderUseCase> InvoiceSalesOrderCubit::locatedUseCase() {
    return zt_core::CoreDependencyInjection::inject<InvoiceSalesOrderUseCase>();
}

bool InvoiceSalesOrderCubit::blocksInvoiceOf(const QString& salesOrderID, const QString& fulfillmentID) const {
    // This compares the exact key: asked for the whole of "SO1", it does not match a running "SO1"
    // with fulfilment "F1". The wider match below looks at this holder's own state.
    if (InvoicesInFlight::instance().contains(InvoicesInFlight::keyOf(salesOrderID, fulfillmentID))) return true;
    // Asked for the whole order, any invoice of it in this holder counts.
    const auto same = [&](const QString& order, const QString& fulfilment) {
        // With "SO1" and "F1" in the state, a question for "SO1" alone or for "F1" matches, and
        // one for "F2" does not.
        return order == salesOrderID && (fulfillmentID.isEmpty() || fulfilment == fulfillmentID);
    };
    if (const auto* running = std::get_if<InvoiceSalesOrderLoading>(&state())) {
        return same(running->salesOrderID, running->fulfillmentID);
    }
    // Success goes on blocking until another state replaces it, whereas an error does not block,
    // so the invoice can be tried again.
    if (const auto* done = std::get_if<InvoiceSalesOrderSuccess>(&state())) return same(done->salesOrderID, done->fulfillmentID);
    return false;
}

QCoro::Task<void> InvoiceSalesOrderCubit::invoiceOrder(QString chainId, QString salesOrderID, QString fulfillmentID) {
    // One request per invoice at a time across every screen: a page closed
    // and opened again while its request runs must not book a second one.
    const QString key = InvoicesInFlight::keyOf(salesOrderID, fulfillmentID);
    // The claim comes before the first suspension, so no other call can slip in between the test
    // and the request. From here on the key must be released at the end, or this invoice stays
    // blocked for the life of the process.
    if (!InvoicesInFlight::instance().add(key)) co_return;
    auto emitNext = emitter();
    emitState(InvoiceSalesOrderLoading{salesOrderID, fulfillmentID});
    zt_core::InvoiceSalesOrderRequest request;
    request.salesOrderID = salesOrderID;
    request.fulfillmentID = fulfillmentID;
    // Starting from an error means that an exception, or an answer of neither kind, still ends the
    // loading state.
    InvoiceSalesOrderState next = InvoiceSalesOrderError{QString::fromLatin1(kUnknownError)};
    try {
        // Keeps the use case alive while the request is out, even if the holder is destroyed.
        const auto invoice = invoice_;
        // toLongLong gives 0 for a chain id that is not a number.
        auto posting = invoice->call(chainId.toLongLong(), std::move(request));
        const zt_core::Resource<QString> answer = co_await std::move(posting);
        if (const auto* ok = std::get_if<zt_core::Result<QString>>(&answer)) {
            next = InvoiceSalesOrderSuccess{salesOrderID, ok->data.isEmpty() ? QStringLiteral("Invoice Generated") : ok->data,
                                            fulfillmentID};
        } else if (const auto* failed = std::get_if<zt_core::Error<QString>>(&answer)) {
            next = InvoiceSalesOrderError{failed->message};
        }
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("Invoice of %1 ended without an answer: %2").arg(salesOrderID, QString::fromUtf8(e.what())),
            QStringLiteral("InvoiceSalesOrderCubit"));
    }
    // Released before the state is emitted, so a listener that reacts to an error finds the
    // invoice free again. It uses only the local key and the shared set, so it also runs when the
    // holder has gone.
    InvoicesInFlight::instance().remove(key);
    if (emitNext.isAlive()) emitNext(std::move(next));
}

}  // namespace rodi
