#pragma once

// The state holders of what follows a saved sale: sending its invoice,
// generating its e-way bill and showing its rendered document. Each goes
// through its loading state to exactly one outcome per call; none throws.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/e_way_bill_form_details.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"
#include "zt_core/models/order/requests/send_order_email_request.h"
#include "zt_core/models/order/requests/send_order_message_request.h"
#include "zt_core/models/order/requests/view_invoice_request.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/network/resource.h"

namespace zt_core {
struct SessionMeta;
}

namespace rodi {

class SendInvoiceDetails;
class GenerateEWayBillUseCase;
class ViewOrderInvoiceUseCase;
class ViewProformaOrderInvoiceUseCase;
class StockInvoiceUseCase;

// The documents the back office renders, in this order.
enum class InvoiceType { order, stockTransaction, stockRequisition, pi };

// ---- invoice sending ----
struct SendInvoiceSmsWhatsappInitial {};
struct SendInvoiceSmsWhatsappLoading {};
struct SendInvoiceSmsWhatsappResult {
    zt_core::SendOrderMessageResponse reply;
};
struct SendInvoiceSmsWhatsappError {
    QString message;
};
struct SendInvoiceEmailResult {
    zt_core::SendOrderMessageResponse reply;
};
struct SendInvoiceEmailError {
    QString message;
};
using SendInvoiceSmsWhatsappState =
    std::variant<SendInvoiceSmsWhatsappInitial, SendInvoiceSmsWhatsappLoading, SendInvoiceSmsWhatsappResult,
                 SendInvoiceSmsWhatsappError, SendInvoiceEmailResult, SendInvoiceEmailError>;

class SendInvoiceSmsWhatsappCubit : public zt_core::Cubit<SendInvoiceSmsWhatsappState> {
    Q_OBJECT
public:
    explicit SendInvoiceSmsWhatsappCubit(std::shared_ptr<SendInvoiceDetails> send, QObject* parent = nullptr);
    // "v1/merchant/<chain>/sendReceipt": the e-mail states.
    void sendInvoiceEmail(zt_core::SendOrderEmailRequest request);
    // ".../sendPI": the e-mail states.
    void sendProformaInvoiceEmail(zt_core::SendProformaOrderEmailRequest request);
    // ".../sendOrderMessage", SMS and WhatsApp alike: the message states.
    void sendInvoiceSms(zt_core::SendOrderMessageRequest request);

private:
    std::shared_ptr<SendInvoiceDetails> send_;
};

// ---- e-way bill of an existing order ----
struct GenerateEWayBillInitial {};
struct GenerateEWayBillLoading {};
struct GenerateEWayBillSuccess {
    zt_core::GenericApiResponse reply;
};
struct GenerateEWayBillError {
    QString message;
};
using GenerateEWayBillState =
    std::variant<GenerateEWayBillInitial, GenerateEWayBillLoading, GenerateEWayBillSuccess, GenerateEWayBillError>;

class GenerateEWayBillCubit : public zt_core::Cubit<GenerateEWayBillState> {
    Q_OBJECT
public:
    using SessionRead = std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()>;
    // The session read defaults to the signed-in session's.
    explicit GenerateEWayBillCubit(std::shared_ptr<GenerateEWayBillUseCase> useCase, SessionRead session = {},
                                   QObject* parent = nullptr);
    // Loading, then the reply or the error; "Session details not found"
    // without a session.
    void generate(EWayBillFormDetails form, zt_core::OrderDetail detail);

    static zt_core::EWayBillRequest buildRequest(const EWayBillFormDetails& form, const zt_core::OrderDetail& detail,
                                                 const zt_core::SessionMeta& meta, qint64 userId);
    // Every line whose ordered quantity less its void and its further
    // deduction is above 0, in order, with that quantity.
    static zt_core::Json itemList(const zt_core::OrderDetail& detail, const QString& timezone);
    // One entry per index of the shortest of the four comma-separated lists.
    static zt_core::Json taxes(const zt_core::OrderDetailItem& line);
    // Blank gives none; parts trimmed, empty ones dropped.
    static QStringList splitCsv(const QString& text);
    // The first valid address of the customer, else the first; none without.
    static std::optional<zt_core::CustomerAddress> customerShippingAddress(const zt_core::SelectedCustomer& customer);

private:
    std::shared_ptr<GenerateEWayBillUseCase> useCase_;
    SessionRead session_;
};

// ---- invoice view ----
struct ViewInvoiceInitial {};
struct ViewInvoiceLoading {};
struct ViewInvoiceResult {
    QString url;
};
struct ViewInvoiceError {
    QString message;
};
using ViewInvoiceState = std::variant<ViewInvoiceInitial, ViewInvoiceLoading, ViewInvoiceResult, ViewInvoiceError>;

// The use cases of the four documents; a missing one answers an error.
struct ViewInvoiceServices {
    std::shared_ptr<ViewOrderInvoiceUseCase> order;
    std::shared_ptr<ViewProformaOrderInvoiceUseCase> proforma;
    std::shared_ptr<StockInvoiceUseCase> stock;
    static ViewInvoiceServices fromLocator();
};

class ViewInvoiceCubit : public zt_core::Cubit<ViewInvoiceState> {
    Q_OBJECT
public:
    explicit ViewInvoiceCubit(ViewInvoiceServices services, QObject* parent = nullptr);
    void getOrderInvoice(zt_core::ViewInvoiceRequest request);
    void getProformaOrderInvoice(zt_core::ViewProformaInvoiceRequest request);
    void getStockRequisitionInvoice(zt_core::StockRequisitionPdfRequest request);
    void getStockTransactionInvoice(zt_core::StockTransactionPdfRequest request);
    // The request of the type for the id, from the session (chain id for an
    // order and a proforma, user id for a requisition), sent once.
    void load(InvoiceType type, const QString& id);

private:
    ViewInvoiceServices services_;
};

}  // namespace rodi
