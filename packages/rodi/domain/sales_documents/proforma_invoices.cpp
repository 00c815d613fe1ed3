/*
 * Reads and deletes invoices through replaceable sources, then decides what the list shows and
 * selects. Both state holders emit loading, wait for their source, and check that they still exist
 * before they report. The selection carries a pending id from a delete to the next result, so
 * onDeleted needs the list that still holds the deleted invoice and has to run before onResult
 * gets the new one. The search index builds each customer summary once, from a bounded walk over
 * the customer JSON, and answers lookups and queries from those stored texts.
 */
#include "rodi/domain/sales_documents/proforma_invoices.h"

#include <array>
#include <string_view>

#include <QPointer>
#include <QSet>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/single_values.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

GetProformaInvoicesCubit::GetProformaInvoicesCubit(Source source, QObject* parent)
    : Cubit(GetProformaInvoicesInitial{}, parent), source_(std::move(source)) {
    // The use case is looked up on each call rather than here, so it has to be registered by the
    // first reading, not when the cubit is built. The lambda captures nothing, and its coroutine
    // keeps the request and the use case alive while it waits.
    if (!source_) {
        source_ = [](zt_core::PIRequest request) -> QCoro::Task<zt_core::Resource<std::vector<ProformaData>>> {
            const auto invoices = zt_core::CoreDependencyInjection::inject<GetProformaInvoicesUseCase>();
            co_return co_await invoices->call(std::move(request));
        };
    }
}

QCoro::Task<void> GetProformaInvoicesCubit::getProformaInvoices(zt_core::PIRequest request) {
    QPointer<GetProformaInvoicesCubit> self(this);
    // Each call takes the next number and compares it after the wait. If a second call starts
    // while the first waits, serial_ becomes 2, the first resumes with 1 and leaves without a
    // state, whichever answer comes first.
    const quint64 mine = ++serial_;
    emitState(GetProformaInvoicesLoading{});
    auto reading = source_(std::move(request));
    const zt_core::Resource<std::vector<ProformaData>> answer = co_await std::move(reading);
    // The cubit may be destroyed during the wait, which clears self. It has to be tested first,
    // because serial_ is a member and can't be read once the object is gone.
    if (!self || mine != serial_) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::vector<ProformaData>>>(&answer)) {
        emitState(GetProformaInvoicesError{error->message});
    } else if (const auto* result = std::get_if<zt_core::Result<std::vector<ProformaData>>>(&answer)) {
        emitState(GetProformaInvoicesResult{result->data});
    }
}

DeleteProformaInvoiceCubit::DeleteProformaInvoiceCubit(Source source, QObject* parent)
    : Cubit(DeleteProformaInvoicesInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](zt_core::DeleteProformaInvoiceRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> {
            const auto remove = zt_core::CoreDependencyInjection::inject<DeleteProformaInvoiceUseCase>();
            co_return co_await remove->call(std::move(request));
        };
    }
}

QCoro::Task<void> DeleteProformaInvoiceCubit::deleteProforma(QString proformaInvoiceId) {
    // The loading state itself is the lock, so it has to be emitted before the wait below. Both
    // outcomes replace it, which lets the next delete through.
    if (std::holds_alternative<DeleteProformaInvoicesLoading>(state())) co_return;
    QPointer<DeleteProformaInvoiceCubit> self(this);
    emitState(DeleteProformaInvoicesLoading{});
    auto deleting = source_(zt_core::DeleteProformaInvoiceRequest{proformaInvoiceId});
    const zt_core::Resource<zt_core::GenericApiResponse> answer = co_await std::move(deleting);
    if (!self) co_return;
    const auto* result = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer);
    // The transport can succeed while the back office refuses, so both have to hold. Failures of
    // either kind end in the same state, which carries no message.
    if (result && result->data.status) {
        emitState(ProformaInvoiceDeleted{proformaInvoiceId});
    } else {
        emitState(DeleteProformaInvoiceError{});
    }
}

namespace {

std::optional<ProformaData> firstWithId(const std::vector<ProformaData>& invoices, const QString& id) {
    for (const ProformaData& invoice : invoices) {
        if (invoice.summary.proformaInvoiceID == id) return invoice;
    }
    return std::nullopt;
}

// The list must not be empty, since front() has no element to give then; onResult returns early
// for that case.
std::optional<ProformaData> firstWithIdOrFirst(const std::vector<ProformaData>& invoices, const QString& id) {
    if (auto found = firstWithId(invoices, id)) return found;
    return invoices.front();
}

}  // namespace

std::optional<ProformaData> ProformaListSelection::onResult(const std::vector<ProformaData>& invoices,
                                                            const std::optional<ProformaData>& selected) {
    // An empty list drops the pending neighbour but leaves initialApplied_ alone, so an opening id
    // still waits for the first result that has invoices.
    if (invoices.empty()) {
        nextId_.reset();
        return std::nullopt;
    }
    std::optional<ProformaData> pick;
    // The order of the cases matters: a neighbour chosen after a delete wins over the opening id,
    // and that wins over the current selection. The neighbour is used once and then cleared, or
    // later results would keep jumping back to it.
    if (nextId_) {
        pick = firstWithIdOrFirst(invoices, *nextId_);
        nextId_.reset();
    } else if (!initialApplied_ && !initialId_.isEmpty()) {
        pick = firstWithIdOrFirst(invoices, initialId_);
    } else if (selected && !selected->summary.proformaInvoiceID.isEmpty()) {
        // The invoice is taken from the new list by id, not from the old selection, so the pick
        // shows the data just loaded.
        pick = firstWithIdOrFirst(invoices, selected->summary.proformaInvoiceID);
    } else {
        pick = invoices.front();
    }
    // Set after a pick of any kind, so the opening id is spent even when it was not listed or a
    // pending neighbour took its place.
    initialApplied_ = true;
    return pick;
}

// With A, B, C, deleting B keeps C and deleting C keeps B. An id that is not in the list keeps
// nothing, and the next result follows the other rules of onResult.
void ProformaListSelection::onDeleted(const std::vector<ProformaData>& invoices, const QString& deletedId) {
    nextId_.reset();
    if (invoices.size() < 2) return;
    for (std::size_t i = 0; i < invoices.size(); ++i) {
        if (invoices[i].summary.proformaInvoiceID != deletedId) continue;
        // At least two invoices are left at this point, so the last one has an index of 1 or more
        // and i - 1 can't wrap below zero.
        const std::size_t neighbour = i + 1 < invoices.size() ? i + 1 : i - 1;
        nextId_ = invoices[neighbour].summary.proformaInvoiceID;
        return;
    }
}

namespace {

constexpr std::array<std::string_view, 8> kCustomerKeys = {"name",  "fullName", "customerName", "phone",
                                                          "mobile", "email",    "id",           "customerID"};

// The match is exact and case-sensitive: "phone" counts, "Phone" does not.
bool isCustomerKey(const std::string& key) {
    for (std::string_view k : kCustomerKeys) {
        if (key == k) return true;
    }
    return false;
}

// The state of one walk: tokens keeps the order of discovery, while seen makes the duplicate test
// quick. The two have to grow together, as add does.
struct TokenWalk {
    QStringList tokens;
    QSet<QString> seen;

    bool full() const { return tokens.size() >= ProformaCustomerSummary::kMaxTokens; }

    void add(const zt_core::Json& value) {
        if (value.is_null()) return;
        const QString text = zt_core::stringValueOf(&value).trimmed();
        if (text.isEmpty() || seen.contains(text)) return;
        seen.insert(text);
        tokens.push_back(text);
    }

    // The root is depth 0, so values at depth 32 are still visited and those at 33 are not. A
    // plain value adds nothing by itself: only the value of a customer key becomes a token, so
    // ["Asha"] yields none while [{"name": "Asha"}] yields "Asha".
    void walk(const zt_core::Json& value, int depth) {
        if (full() || depth > ProformaCustomerSummary::kMaxTokenDepth) return;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end() && !full(); ++it) {
                // The value is added first and then walked as well, so customer objects nested
                // under any key are found too.
                if (isCustomerKey(it.key())) add(it.value());
                walk(it.value(), depth + 1);
            }
        } else if (value.is_array()) {
            for (const zt_core::Json& element : value) {
                if (full()) return;
                walk(element, depth + 1);
            }
        }
    }
};

// Besides blank text, these are the spellings of an empty JSON value that can arrive as plain
// text, in any letter case.
bool meansNothing(const QString& text) {
    const QString lower = text.trimmed().toLower();
    return lower.isEmpty() || lower == u"[]" || lower == u"{}" || lower == u"null";
}

}  // namespace

QStringList ProformaCustomerSummary::collectCustomerTokens(const zt_core::Json& value) {
    TokenWalk walk;
    walk.walk(value, 0);
    return walk.tokens;
}

QString ProformaCustomerSummary::extractCustomerSummary(const zt_core::Json& customersIds,
                                                        const QString& billingUsername) {
    const QString fallback = billingUsername.trimmed();
    QString result;
    if (customersIds.is_string()) {
        const QString text = QString::fromStdString(customersIds.get<std::string>()).trimmed();
        result = text;
        // Only text that opens like an array or object is decoded. If decoding fails, the text
        // stays as received; if it succeeds without finding a token, the result becomes empty and
        // the billing user's name is used.
        if (text.startsWith(u'[') || text.startsWith(u'{')) {
            const std::string utf8 = text.toStdString();
            const zt_core::Json decoded = zt_core::parseJsonText(utf8);
            if (!decoded.is_discarded()) result = collectCustomerTokens(decoded).join(QStringLiteral(", "));
        }
    } else if (customersIds.is_array() || customersIds.is_object()) {
        result = collectCustomerTokens(customersIds).join(QStringLiteral(", "));
    }
    return meansNothing(result) ? fallback : result;
}

// Each entry holds its own copy of the invoice, so the index does not depend on the given vector
// afterwards. A new result needs a new index.
ProformaSearchIndex::ProformaSearchIndex(const std::vector<ProformaData>& invoices) {
    entries_.reserve(invoices.size());
    for (const ProformaData& invoice : invoices) {
        ProformaSearchEntry entry;
        entry.invoice = invoice;
        entry.customerSummary = ProformaCustomerSummary::extractCustomerSummary(invoice.summary.customersIDs,
                                                                                invoice.summary.billingUsername);
        entry.idLower = invoice.summary.proformaInvoiceID.toLower();
        entry.customerLower = entry.customerSummary.toLower();
        entry.amount = QString::fromStdString(zt_core::toStringAsFixed(invoice.summary.grossBill, 2));
        entries_.push_back(std::move(entry));
    }
}

QString ProformaSearchIndex::customerSummaryOf(const QString& proformaInvoiceId) const {
    for (const ProformaSearchEntry& entry : entries_) {
        if (entry.invoice.summary.proformaInvoiceID == proformaInvoiceId) return entry.customerSummary;
    }
    return {};
}

std::optional<ProformaData> ProformaSearchIndex::invoiceOf(const QString& proformaInvoiceId) const {
    for (const ProformaSearchEntry& entry : entries_) {
        if (entry.invoice.summary.proformaInvoiceID == proformaInvoiceId) return entry.invoice;
    }
    return std::nullopt;
}

// The query matches anywhere in the text, so "12" finds "PI-0123". The stored texts are already
// lower-cased, which is why the query has to be as well. The amount is shown but not searched.
std::vector<ProformaSuggestion> ProformaSearchIndex::suggestions(const QString& query) const {
    std::vector<ProformaSuggestion> out;
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return out;
    for (const ProformaSearchEntry& entry : entries_) {
        if (!entry.idLower.contains(q) && !entry.customerLower.contains(q)) continue;
        out.push_back({entry.invoice.summary.proformaInvoiceID, entry.customerSummary, entry.amount});
    }
    return out;
}

}  // namespace rodi

#include "moc_proforma_invoices.cpp"
