/*
 * Turns marketplace requests into states. Each request emits Loading at once, then launches a
 * coroutine that reports through its emitter: an Error with the reply's message, or the result.
 * triggerGeneration() sits on top and picks the request from a field name, reading the codes it
 * needs from the Loaded record, so a tracker must have been fetched first. The record helpers at
 * the end read that JSON and decide which links may be opened.
 */
#include "rodi/domain/orders/unicommerce/unicommerce_tracker_cubit.h"

#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/platform_files.h"
#include "zt_data_source/repository/online_store_repository.h"

namespace rodi {

namespace {

const QString kTrackerUnavailable = QStringLiteral("Marketplace is not available");

zt_core::Json firstRecord(const zt_core::UnicommerceTrackerResponse& reply) {
    // front() on an empty list is undefined, so no records gives an object without fields.
    return reply.data.empty() ? zt_core::Json::object() : reply.data.front();
}

// The first text under "easyecom_invoice" anywhere in the answer, depth first.
std::optional<QString> trackerInvoiceIn(const zt_core::Json& node) {
    // A node's own key is tried before its children, and a value that is not text does not end the
    // search. In a list whose first entry holds null under the key and whose second holds "a.pdf",
    // the answer is "a.pdf". An empty text does count as found.
    if (node.is_object()) {
        const auto found = node.find("easyecom_invoice");
        if (found != node.end() && found->is_string()) return QString::fromStdString(found->get<std::string>());
    }
    if (node.is_object() || node.is_array()) {
        for (const auto& child : node) {
            if (auto link = trackerInvoiceIn(child)) return link;
        }
    }
    return std::nullopt;
}

}  // namespace

UnicommerceTrackerCubit::UnicommerceTrackerCubit(std::shared_ptr<UnicommerceUseCase> useCase, QObject* parent)
    : Cubit(UnicommerceTrackerInitial{}, parent), useCase_(std::move(useCase)) {
    using zt_core::CoreDependencyInjection;
    // With no use case given and no repository registered, the pointer stays null and each request
    // answers Loading, then kTrackerUnavailable.
    if (!useCase_ && CoreDependencyInjection::isRegistered<zt_data_source::UnicommerceRepository>()) {
        useCase_ = std::make_shared<UnicommerceUseCase>(CoreDependencyInjection::inject<zt_data_source::UnicommerceRepository>());
    }
}

void UnicommerceTrackerCubit::fetchTracker(QString piNumber) {
    emitState(UnicommerceTrackerLoading{});
    // The use case and the number are captured by value and this is not captured at all: the
    // shared pointer keeps the use case alive during the waits, and results leave only through
    // out.
    launch([useCase = useCase_, piNumber](zt_core::StateEmitter<UnicommerceTrackerState> out) -> QCoro::Task<void> {
        using Reply = zt_core::UnicommerceTrackerResponse;
        if (!useCase) {
            out(UnicommerceTrackerError{kTrackerUnavailable});
            co_return;
        }
        auto asking = useCase->fetchTracker(piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(UnicommerceTrackerError{failed->message});
            co_return;
        }
        const Reply& tracker = std::get<zt_core::Result<Reply>>(answer).data;
        // Only the first record is shown; further ones are dropped.
        if (!tracker.data.empty()) {
            out(UnicommerceTrackerLoaded{tracker.data.front()});
            co_return;
        }
        // Asked only when the first request succeeded with no records. A failed first request has
        // already ended in Error, without a second try.
        auto falling = useCase->fetchAwbFallback(piNumber);
        const auto fallback = co_await std::move(falling);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&fallback)) {
            out(UnicommerceTrackerError{failed->message});
            co_return;
        }
        // An empty fallback still counts as loaded, with a record that has no fields.
        out(UnicommerceTrackerLoaded{firstRecord(std::get<zt_core::Result<Reply>>(fallback).data)});
    });
}

// The flag decides which arguments count: EasyEcom uses invoiceId alone, the other way uses
// invoiceCode with piNumber, and the rest is ignored.
void UnicommerceTrackerCubit::generateInvoicePdf(QString invoiceCode, QString invoiceId, bool easyEcom,
                                                 QString piNumber) {
    emitState(UnicommerceTrackerLoading{});
    launch([useCase = useCase_, invoiceCode, invoiceId, easyEcom,
            piNumber](zt_core::StateEmitter<UnicommerceTrackerState> out) -> QCoro::Task<void> {
        if (!useCase) {
            out(UnicommerceTrackerError{kTrackerUnavailable});
            co_return;
        }
        if (easyEcom) {
            using Reply = zt_core::UnicommerceGenerateEasyEcomInvoiceResponse;
            auto asking = useCase->generateInvoiceEasyEcom(invoiceId);
            const auto answer = co_await std::move(asking);
            if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
                out(UnicommerceTrackerError{failed->message});
                co_return;
            }
            const Reply& reply = std::get<zt_core::Result<Reply>>(answer).data;
            // Emitted even when no link was found, with an empty text in its place, so whoever
            // reads this state has to allow for an empty link.
            out(UnicommerceTrackerPdfGenerated{UnicommerceTrackerRecord::easyEcomInvoiceLink(reply.serverResponse)});
            co_return;
        }
        using Reply = zt_core::UnicommerceGeneratePdfResponse;
        auto asking = useCase->generateInvoicePdf(invoiceCode, piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(UnicommerceTrackerError{failed->message});
            co_return;
        }
        // The link goes out as the server sent it; openableLink() is not applied here.
        out(UnicommerceTrackerPdfGenerated{std::get<zt_core::Result<Reply>>(answer).data.remote});
    });
}

void UnicommerceTrackerCubit::generateShippingLabel(QString piNumber, QString packageCode) {
    emitState(UnicommerceTrackerLoading{});
    launch([useCase = useCase_, piNumber, packageCode](zt_core::StateEmitter<UnicommerceTrackerState> out)
               -> QCoro::Task<void> {
        using Reply = zt_core::UnicommerceGenericResponse;
        if (!useCase) {
            out(UnicommerceTrackerError{kTrackerUnavailable});
            co_return;
        }
        auto asking = useCase->generateShippingLabel(piNumber, packageCode);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(UnicommerceTrackerError{failed->message});
            co_return;
        }
        // Only success matters here, and the state carries no data. The record is gone from
        // state() since Loading, so triggerGeneration() answers notLoaded until fetchTracker() has
        // loaded one again.
        out(UnicommerceTrackerShippingLabelGenerated{});
    });
}

UnicommerceTrackerRefusal UnicommerceTrackerCubit::triggerGeneration(const QString& key, const QString& piNumber,
                                                                     bool easyEcom) {
    const auto* loaded = std::get_if<UnicommerceTrackerLoaded>(&state());
    if (!loaded) return UnicommerceTrackerRefusal::notLoaded;
    // A copy, because the generate calls below emit Loading, which replaces the state that loaded
    // points into.
    const zt_core::Json record = loaded->data;
    if (key == QLatin1String("shippingLabelPdfLocation")) {
        const QString code = UnicommerceTrackerRecord::text(record, QStringLiteral("shippingPackageCode"));
        // Refused before anything is emitted, so the loaded record stays on show.
        if (code.isEmpty()) return UnicommerceTrackerRefusal::noPackageCode;
        generateShippingLabel(piNumber, code);
        return UnicommerceTrackerRefusal::none;
    }
    if (key == QLatin1String("invoiceLocation")) {
        if (easyEcom) {
            // EasyEcom finds the invoice by its id alone, sent even when empty.
            generateInvoicePdf({}, UnicommerceTrackerRecord::text(record, QStringLiteral("invoiceID")), true, piNumber);
            return UnicommerceTrackerRefusal::none;
        }
        const QString code = UnicommerceTrackerRecord::text(record, QStringLiteral("InvoiceCode"));
        // Unlike the EasyEcom id above, an empty code is not sent.
        if (code.isEmpty()) return UnicommerceTrackerRefusal::noInvoiceCode;
        generateInvoicePdf(code, {}, false, piNumber);
        return UnicommerceTrackerRefusal::none;
    }
    // A known field for which no request exists, hence a refusal of its own.
    if (key == QLatin1String("invoiceLabelLocation")) return UnicommerceTrackerRefusal::invoiceLabelNotAvailable;
    // An unknown field name shares this answer with a missing record, so notLoaded alone does not
    // tell which it was.
    return UnicommerceTrackerRefusal::notLoaded;
}

QString UnicommerceTrackerRecord::text(const zt_core::Json& record, const QString& key) {
    // Anything but an object reads as empty. A missing field and an empty one look alike to
    // callers, and the code checks treat them the same.
    if (!record.is_object()) return {};
    return zt_core::MapParse::optionalText(record, key.toStdString()).value_or(QString());
}

bool UnicommerceTrackerRecord::isHidden(const QString& key) {
    // Compared in lower case, so "chainId" and "ChainID" are both hidden.
    const QString lower = key.toLower();
    return lower == QLatin1String("chainid") || lower == QLatin1String("storeid");
}

bool UnicommerceTrackerRecord::isPdfKey(const QString& key, bool easyEcom) {
    // Matched in exact case, unlike isHidden(). The label field counts as a PDF only for EasyEcom,
    // though triggerGeneration() has no request for it.
    if (key == QLatin1String("invoiceLocation") || key == QLatin1String("shippingLabelPdfLocation")) return true;
    return easyEcom && key == QLatin1String("invoiceLabelLocation");
}

bool UnicommerceTrackerRecord::hasPackageCode(const zt_core::Json& record) {
    return !text(record, QStringLiteral("shippingPackageCode")).isEmpty();
}

QString UnicommerceTrackerRecord::easyEcomInvoiceLink(const QString& serverResponse) {
    // The answer is the marketplace's own JSON passed through as text; the cut
    // of the raw text stays for an answer that is not JSON (or nests too deep
    // to be walked).
    const zt_core::Json parsed =
        zt_core::parseJsonTextOrLog(serverResponse.toStdString(), QStringLiteral("A marketplace invoice answer"),
                                    QStringLiteral("UnicommerceTracker"));
    if (!parsed.is_discarded()) {
        // Valid JSON without the link falls through to the raw cut as well, just like text that
        // did not parse.
        if (auto link = trackerInvoiceIn(parsed)) return *link;
    }
    return zt_core::UnicommerceGenerateEasyEcomInvoiceResponse{serverResponse}.invoicePdfUrl().value_or(QString());
}

std::optional<QUrl> UnicommerceTrackerRecord::openableLink(const QString& link) {
    // Tolerant: a marketplace may leave a blank unencoded; the scheme and the
    // host decide, whatever the path holds.
    const QUrl url(link.trimmed());
    // A link with no scheme, such as "labels/a.pdf", is relative and refused, and so is an empty
    // one. The shipping label download passes through this same check before it fetches.
    if (url.isRelative() || !zt_core::isAllowedWebAddress(url)) return std::nullopt;
    return url;
}

}  // namespace rodi
