#pragma once

// The proforma invoice list without widgets: the list and delete holders,
// which invoice stays selected after a result or a delete, the customer
// summary a listed invoice shows, and the search over the loaded list.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/proforma_data.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct GetProformaInvoicesInitial {};
struct GetProformaInvoicesLoading {};
struct GetProformaInvoicesResult {
    std::vector<ProformaData> invoices;
};
struct GetProformaInvoicesError {
    QString message;
};
using GetProformaInvoicesState = std::variant<GetProformaInvoicesInitial, GetProformaInvoicesLoading,
                                              GetProformaInvoicesResult, GetProformaInvoicesError>;

// The invoices of one date range, read in one call.
class GetProformaInvoicesCubit : public zt_core::Cubit<GetProformaInvoicesState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<std::vector<ProformaData>>>(zt_core::PIRequest)>;
    // Without a source: the registered use case.
    explicit GetProformaInvoicesCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then the invoices or the failure's message. A reading
    // overtaken by a later one (another range picked meanwhile) reports
    // nothing, so an old range never replaces the new one's list.
    QCoro::Task<void> getProformaInvoices(zt_core::PIRequest request);

private:
    Source source_;
    quint64 serial_ = 0;
};

struct DeleteProformaInvoicesInitial {};
struct DeleteProformaInvoicesLoading {};
struct ProformaInvoiceDeleted {
    QString proformaInvoiceId;
};
struct DeleteProformaInvoiceError {};
using DeleteProformaInvoiceState = std::variant<DeleteProformaInvoicesInitial, DeleteProformaInvoicesLoading,
                                                ProformaInvoiceDeleted, DeleteProformaInvoiceError>;

// Deletes one invoice on the back office.
class DeleteProformaInvoiceCubit : public zt_core::Cubit<DeleteProformaInvoiceState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(
        zt_core::DeleteProformaInvoiceRequest)>;
    explicit DeleteProformaInvoiceCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then deleted with the id, or the error. A reply whose
    // "status" is false did not delete: it is the error too. A second call
    // while one runs is ignored (a double tap deletes once).
    QCoro::Task<void> deleteProforma(QString proformaInvoiceId);

private:
    Source source_;
};

// Which listed invoice is selected.
class ProformaListSelection {
public:
    explicit ProformaListSelection(QString initialProformaInvoiceId = {})
        : initialId_(std::move(initialProformaInvoiceId)) {}

    // The invoice to select in a new result, given the one selected now:
    // the neighbour kept after a delete, else (once) the id the list was
    // opened with, else the current one; the first when the id is not
    // listed; none for an empty list. The opening id only ever picks among
    // the loaded invoices.
    std::optional<ProformaData> onResult(const std::vector<ProformaData>& invoices,
                                         const std::optional<ProformaData>& selected);
    // After `deletedId` was deleted from `invoices`: the one after it, or
    // before it when it was the last, is selected by the next result.
    void onDeleted(const std::vector<ProformaData>& invoices, const QString& deletedId);

    const std::optional<QString>& nextId() const { return nextId_; }

private:
    QString initialId_;
    bool initialApplied_ = false;
    std::optional<QString> nextId_;
};

// The customers of an invoice as one line: "Asha, 9876543210". The value
// of "customersIDs" may be JSON text, JSON or plain text; nothing readable
// falls back to the billing user's name. The walk goes at most
// kMaxTokenDepth levels deep and keeps at most kMaxTokens tokens, so a
// hostile value exhausts neither the stack nor the screen.
struct ProformaCustomerSummary {
    static constexpr int kMaxTokenDepth = 32;
    static constexpr int kMaxTokens = 50;

    static QString extractCustomerSummary(const zt_core::Json& customersIds, const QString& billingUsername);
    // The values of the customer keys ("name", "phone", ...) of every
    // object, depth first, each once, in the order first met.
    static QStringList collectCustomerTokens(const zt_core::Json& value);
};

// One invoice with its customer summary, made once per result so typing
// does not decode the customers again.
struct ProformaSearchEntry {
    ProformaData invoice;
    QString customerSummary;
    QString idLower;
    QString customerLower;
    QString amount;  // "grossBill" with two decimals
};

struct ProformaSuggestion {
    QString proformaInvoiceId;
    QString customerSummary;
    QString amount;  // "grossBill" with two decimals
};

class ProformaSearchIndex {
public:
    ProformaSearchIndex() = default;
    explicit ProformaSearchIndex(const std::vector<ProformaData>& invoices);

    const std::vector<ProformaSearchEntry>& entries() const { return entries_; }
    // The summary of a listed invoice; empty when not listed.
    QString customerSummaryOf(const QString& proformaInvoiceId) const;
    // The trimmed, lower-cased query in the id or the customer summary, in
    // list order; none for an empty query.
    std::vector<ProformaSuggestion> suggestions(const QString& query) const;
    std::optional<ProformaData> invoiceOf(const QString& proformaInvoiceId) const;

private:
    std::vector<ProformaSearchEntry> entries_;
};

}  // namespace rodi
