/*
 * Runs the requests that follow a sale and turns their answers into states for a page to show.
 * Each request first emits its loading state, then launches a coroutine that works on captured
 * copies and reports through the emitter it is given. Use cases answer with a Resource, whose
 * Error becomes an error state and whose Result becomes the success state. The e-way bill path
 * also waits for the session and builds its request from the form, the order and that session. The
 * invoice view shares one coroutine template among its four document requests.
 */
#include "rodi/domain/orders/order_follow_up_cubits.h"

#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/reports/merchant_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"

namespace rodi {

namespace {

template <typename T>
using FollowUpAnswer = zt_core::Resource<T>;

// Parses with the C locale whatever the system's language: " 12.5 " gives 12.5, while "12,5", "5%"
// and blank text give none. The ok flag is what separates a real 0 from a failed parse.
std::optional<double> realOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// ---- invoice sending ----

SendInvoiceSmsWhatsappCubit::SendInvoiceSmsWhatsappCubit(std::shared_ptr<SendInvoiceDetails> send, QObject* parent)
    : Cubit(SendInvoiceSmsWhatsappInitial{}, parent), send_(std::move(send)) {}

void SendInvoiceSmsWhatsappCubit::sendInvoiceEmail(zt_core::SendOrderEmailRequest request) {
    // Loading is emitted before the launch, so it cannot overwrite an outcome that arrives at
    // once.
    emitState(SendInvoiceSmsWhatsappLoading{});
    // The shared pointer and the request are captured by value, so the coroutine does not reach
    // into the cubit. The captures live in the lambda object and not in the coroutine frame, so
    // that object has to outlive the coroutine.
    launch([send = send_, request](zt_core::StateEmitter<SendInvoiceSmsWhatsappState> out) -> QCoro::Task<void> {
        auto sending = send->sendInvoiceSmsEmail(request);
        const FollowUpAnswer<zt_core::SendOrderMessageResponse> answer = co_await std::move(sending);
        // The error is tested first because the std::get below throws std::bad_variant_access if
        // the answer does not hold a Result.
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::SendOrderMessageResponse>>(&answer)) {
            out(SendInvoiceEmailError{failed->message});
            co_return;
        }
        out(SendInvoiceEmailResult{std::get<zt_core::Result<zt_core::SendOrderMessageResponse>>(answer).data});
    });
}

// Ends in the same two e-mail states as sendInvoiceEmail, so a listener cannot tell from the state
// which of the two was sent.
void SendInvoiceSmsWhatsappCubit::sendProformaInvoiceEmail(zt_core::SendProformaOrderEmailRequest request) {
    emitState(SendInvoiceSmsWhatsappLoading{});
    launch([send = send_, request](zt_core::StateEmitter<SendInvoiceSmsWhatsappState> out) -> QCoro::Task<void> {
        auto sending = send->sendProformaInvoiceEmail(request);
        const FollowUpAnswer<zt_core::SendOrderMessageResponse> answer = co_await std::move(sending);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::SendOrderMessageResponse>>(&answer)) {
            out(SendInvoiceEmailError{failed->message});
            co_return;
        }
        out(SendInvoiceEmailResult{std::get<zt_core::Result<zt_core::SendOrderMessageResponse>>(answer).data});
    });
}

void SendInvoiceSmsWhatsappCubit::sendInvoiceSms(zt_core::SendOrderMessageRequest request) {
    emitState(SendInvoiceSmsWhatsappLoading{});
    launch([send = send_, request](zt_core::StateEmitter<SendInvoiceSmsWhatsappState> out) -> QCoro::Task<void> {
        auto sending = send->sendInvoiceSmsWhatsapp(request);
        const FollowUpAnswer<zt_core::SendOrderMessageResponse> answer = co_await std::move(sending);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::SendOrderMessageResponse>>(&answer)) {
            // The message states are separate types from the e-mail ones, which lets a listener on
            // this one cubit tell the two channels apart.
            out(SendInvoiceSmsWhatsappError{failed->message});
            co_return;
        }
        out(SendInvoiceSmsWhatsappResult{std::get<zt_core::Result<zt_core::SendOrderMessageResponse>>(answer).data});
    });
}

// ---- e-way bill ----

GenerateEWayBillCubit::GenerateEWayBillCubit(std::shared_ptr<GenerateEWayBillUseCase> useCase, SessionRead session,
                                             QObject* parent)
    : Cubit(GenerateEWayBillInitial{}, parent), useCase_(std::move(useCase)), session_(std::move(session)) {
    // The session is read when generate runs, not at construction, so a cubit made earlier still
    // sees the session of that moment. A caller can pass its own read instead.
    if (!session_) {
        session_ = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
            auto reading = zt_auth::SessionManager::instance().meta();
            co_return co_await std::move(reading);
        };
    }
}

QStringList GenerateEWayBillCubit::splitCsv(const QString& text) {
    QStringList parts;
    if (text.trimmed().isEmpty()) return parts;
    for (const QString& part : text.split(QLatin1Char(','))) {
        // The text "CGST, ,SGST " gives "CGST" and "SGST": the middle part is empty once trimmed
        // and is left out.
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) parts << trimmed;
    }
    return parts;
}

// Pairs the four lists by index. With ids "3,4", names "CGST,SGST", percentages "9%,9%" and values
// "4.5", the count is 1 and the one entry is CGST with id 3, percentage 9 and value 4.5.
zt_core::Json GenerateEWayBillCubit::taxes(const zt_core::OrderDetailItem& line) {
    const QStringList ids = splitCsv(line.taxIDs);
    const QStringList names = splitCsv(line.taxNames);
    const QStringList percentages = splitCsv(line.taxPercentages);
    const QStringList values = splitCsv(line.taxValues);
    // The shortest length bounds the loop, so no index can run past the end of any of the four
    // lists.
    const qsizetype count = std::min({ids.size(), names.size(), percentages.size(), values.size()});
    zt_core::Json list = zt_core::Json::array();
    for (qsizetype i = 0; i < count; ++i) {
        bool idOk = false;
        const qint64 id = ids[i].toLongLong(&idOk);
        QString percentage = percentages[i];
        // The sign has to go before realOf, which would refuse "18%" and so turn the percentage
        // into 0.
        percentage.remove(QLatin1Char('%'));
        const QString& name = names[i];
        // The one name fills three fields, and the IGST flag is found by looking for "igst" in it
        // without regard to case: "IGST 18" sets it, "CGST" does not. An id or number that cannot
        // be parsed is sent as 0, and the entry is kept. The remaining fields are the same for
        // every tax.
        list.push_back(zt_core::Json{{"accountID", 0},
                                     {"accountName", name},
                                     {"nameOnBill", name},
                                     {"taxName", name},
                                     {"isActive", 1},
                                     {"isAssignedToStore", 1},
                                     {"isIGST", name.toLower().contains(QLatin1String("igst"))},
                                     {"oldProdList", zt_core::Json::array()},
                                     {"prodList", zt_core::Json::array()},
                                     {"parentTaxID", 0},
                                     {"storeID", -1},
                                     {"userID", -1},
                                     {"taxID", idOk ? id : 0},
                                     {"taxPercentage", realOf(percentage).value_or(0.0)},
                                     {"taxValue", realOf(values[i]).value_or(0.0)}});
    }
    return list;
}

zt_core::Json GenerateEWayBillCubit::itemList(const zt_core::OrderDetail& detail, const QString& timezone) {
    zt_core::Json list = zt_core::Json::array();
    // The groups are flattened: the result is one list of lines with no trace of the grouping.
    for (const zt_core::GroupedOrderDetailItem& group : detail.items) {
        for (const zt_core::OrderDetailItem& line : group.items) {
            // Both void counts are taken off: 5 ordered with 1 and 2 voided leaves 2. When the
            // voids exceed the order, as with 2 ordered and 3 voided, the result is held at 0 and
            // the line is skipped.
            const double remaining = std::max(0.0, line.quantityOrdered - line.voidQuantity - line.voidedQuantity);
            if (remaining <= 0) continue;
            // Mind the price fields: "productOriginalPrice" is filled from basePrice, while
            // "productBasePrice" comes from productBasePrice. The cost price is sent as 0 for
            // every line.
            list.push_back(zt_core::Json{{"productID", line.productID},
                                         {"productName", line.productName},
                                         {"orderSubID", line.orderSubID},
                                         {"batchID", line.batchID},
                                         {"costPrice", 0.0},
                                         {"HSNOrSACCode", line.hsnOrSacCode},
                                         {"MRP", line.mrp},
                                         {"productActualPrice", line.productActualPrice},
                                         {"productBasePrice", line.productBasePrice},
                                         {"productOriginalPrice", line.basePrice},
                                         {"quantity", remaining},
                                         {"taxableAmount", line.taxableValue},
                                         {"taxes", taxes(line)},
                                         {"timezone", timezone},
                                         {"unit", line.displayUnitName}});
        }
    }
    return list;
}

std::optional<zt_core::CustomerAddress> GenerateEWayBillCubit::customerShippingAddress(
    const zt_core::SelectedCustomer& customer) {
    if (customer.address.empty()) return std::nullopt;
    for (const zt_core::CustomerAddress& a : customer.address) {
        if (a.isAddressValid()) return a;
    }
    // An address that fails the validity check is still preferred to none, so callers must not
    // take the result as valid.
    return customer.address.front();
}

zt_core::EWayBillRequest GenerateEWayBillCubit::buildRequest(const EWayBillFormDetails& form,
                                                             const zt_core::OrderDetail& detail,
                                                             const zt_core::SessionMeta& meta, qint64 userId) {
    // The form's values come first, because the assignments below replace some of them with data
    // from the customer and the order.
    zt_core::EWayBillValues v = eWayBillValuesOf(form, meta, userId);
    if (const std::optional<zt_core::CustomerAddress> a = customerShippingAddress(form.customer)) {
        // The five parts are given by position, so their order must stay in step with the target.
        // A customer without any address leaves the field as eWayBillValuesOf set it.
        v.customerAddressFallback = {a->addressLine1, a->addressLine2, a->city, a->pincode, a->state};
    }
    v.customerBusinessName = form.customer.firstName;
    // The number is optional, and without one the value already in v stays.
    if (form.customer.gstNumber) v.customerGSTN = *form.customer.gstNumber;
    v.itemList = itemList(detail, meta.store.timezone);
    zt_core::EWayBillRequest request;
    request.orderID = detail.summary.orderID;
    request.userID = QString::number(userId);
    request.ewayBill = zt_core::EWayBillRequestItem::make(v);
    return request;
}

void GenerateEWayBillCubit::generate(EWayBillFormDetails form, zt_core::OrderDetail detail) {
    emitState(GenerateEWayBillLoading{});
    // The form and the order are moved into the lambda, as they are needed only after the session
    // read has resumed. buildRequest is static, so the coroutine can call it without holding the
    // cubit.
    launch([useCase = useCase_, session = session_, form = std::move(form),
            detail = std::move(detail)](zt_core::StateEmitter<GenerateEWayBillState> out) -> QCoro::Task<void> {
        auto reading = session();
        const std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
        // The request needs the store's and the user's data, so without a session the work ends
        // here and nothing is sent.
        if (!meta) {
            out(GenerateEWayBillError{QStringLiteral("Session details not found")});
            co_return;
        }
        // The id from sessionUserIdNumber wins, and the one in the session's user record is used
        // only when that gives none.
        const qint64 userId = sessionUserIdNumber().value_or(meta->user.userId);
        auto sending = useCase->call(buildRequest(form, detail, *meta, userId));
        const zt_core::Resource<zt_core::GenericApiResponse> answer = co_await std::move(sending);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::GenericApiResponse>>(&answer)) {
            out(GenerateEWayBillError{failed->message});
            co_return;
        }
        out(GenerateEWayBillSuccess{std::get<zt_core::Result<zt_core::GenericApiResponse>>(answer).data});
    });
}

// ---- invoice view ----

ViewInvoiceServices ViewInvoiceServices::fromLocator() {
    // Filled by position: order, proforma, stock. A null pointer is allowed here, since
    // documentWork tests for it before any call.
    return {zt_core::injectOrNull<ViewOrderInvoiceUseCase>(), zt_core::injectOrNull<ViewProformaOrderInvoiceUseCase>(),
            zt_core::injectOrNull<StockInvoiceUseCase>()};
}

ViewInvoiceCubit::ViewInvoiceCubit(ViewInvoiceServices services, QObject* parent)
    : Cubit(ViewInvoiceInitial{}, parent), services_(std::move(services)) {}

namespace {

// The work of one document request: its use case's answer as a state.
template <typename Reply, typename Call>
std::function<QCoro::Task<void>(zt_core::StateEmitter<ViewInvoiceState>)> documentWork(bool available, Call call) {
    // Availability is passed as a flag because call would dereference a null use case, so call
    // runs only after the test. Both are captured by value and call holds its own shared pointer,
    // which keeps the use case alive during the request. Any Reply type works as long as its data
    // has a url.
    return [available, call](zt_core::StateEmitter<ViewInvoiceState> out) -> QCoro::Task<void> {
        if (!available) {
            out(ViewInvoiceError{QStringLiteral("Invoices cannot be shown here")});
            co_return;
        }
        auto asking = call();
        const zt_core::Resource<Reply> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(ViewInvoiceError{failed->message});
            co_return;
        }
        out(ViewInvoiceResult{std::get<zt_core::Result<Reply>>(answer).data.url});
    };
}

}  // namespace

void ViewInvoiceCubit::getOrderInvoice(zt_core::ViewInvoiceRequest request) {
    emitState(ViewInvoiceLoading{});
    // The local copy is what the lambda captures, so it does not depend on services_ later. With a
    // missing use case the page sees loading and then the error.
    auto useCase = services_.order;
    launch(documentWork<zt_core::ViewInvoiceResponse>(useCase != nullptr, [useCase, request] { return useCase->call(request); }));
}

void ViewInvoiceCubit::getProformaOrderInvoice(zt_core::ViewProformaInvoiceRequest request) {
    emitState(ViewInvoiceLoading{});
    auto useCase = services_.proforma;
    launch(documentWork<zt_core::ViewInvoiceResponse>(useCase != nullptr, [useCase, request] { return useCase->call(request); }));
}

void ViewInvoiceCubit::getStockRequisitionInvoice(zt_core::StockRequisitionPdfRequest request) {
    emitState(ViewInvoiceLoading{});
    auto useCase = services_.stock;
    // Requisitions and transactions share one service and one reply type, and differ only in the
    // request and the method called.
    launch(documentWork<zt_core::StockTransactionPdfResponse>(
        useCase != nullptr, [useCase, request] { return useCase->getStockRequisitionPdf(request); }));
}

void ViewInvoiceCubit::getStockTransactionInvoice(zt_core::StockTransactionPdfRequest request) {
    emitState(ViewInvoiceLoading{});
    auto useCase = services_.stock;
    launch(documentWork<zt_core::StockTransactionPdfResponse>(
        useCase != nullptr, [useCase, request] { return useCase->getStockTransactionPdf(request); }));
}

void ViewInvoiceCubit::load(InvoiceType type, const QString& id) {
    // Used by the order and proforma branches alone; without a chain id they send -1.
    const qint64 chainId = zt_auth::SessionManager::instance().chainID().value_or(-1);
    // There is no default branch, which lets a compiler warn when a new InvoiceType is not
    // handled. The cases follow no enum order, so match them by name.
    switch (type) {
        case InvoiceType::order:
            getOrderInvoice(zt_core::ViewInvoiceRequest{id, chainId});
            return;
        case InvoiceType::pi:
            getProformaOrderInvoice(zt_core::ViewProformaInvoiceRequest{id, chainId});
            return;
        case InvoiceType::stockRequisition: {
            zt_core::StockRequisitionPdfRequest request;
            request.requisitionID = id;
            // A missing user id does not stop the request; it goes out with an empty one.
            request.userID = zt_auth::SessionManager::instance().userId().value_or(QString());
            getStockRequisitionInvoice(std::move(request));
            return;
        }
        case InvoiceType::stockTransaction: {
            // Only the id is set, and the other fields keep the defaults of the request type.
            zt_core::StockTransactionPdfRequest request;
            request.transactionID = id;
            getStockTransactionInvoice(std::move(request));
            return;
        }
    }
}

}  // namespace rodi

#include "moc_order_follow_up_cubits.cpp"
