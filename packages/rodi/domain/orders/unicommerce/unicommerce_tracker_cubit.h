#pragma once

// The tracking record a marketplace keeps for one online order, and the
// invoice PDF and shipping label generated from it. With EasyEcom on the
// tracker and invoice calls go to EasyEcom; the label call is the same for
// both services.

#include <memory>
#include <optional>
#include <variant>

#include <QString>
#include <QUrl>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"

namespace rodi {

class UnicommerceUseCase;

struct UnicommerceTrackerInitial {};
struct UnicommerceTrackerLoading {};
struct UnicommerceTrackerLoaded {
    zt_core::Json data;  // the record, keys in the order received; an empty object when there is none
};
struct UnicommerceTrackerPdfGenerated {
    QString url;  // empty: the service answered without a link
};
struct UnicommerceTrackerShippingLabelGenerated {};
struct UnicommerceTrackerError {
    QString message;
};
using UnicommerceTrackerState =
    std::variant<UnicommerceTrackerInitial, UnicommerceTrackerLoading, UnicommerceTrackerLoaded,
                 UnicommerceTrackerPdfGenerated, UnicommerceTrackerShippingLabelGenerated, UnicommerceTrackerError>;

// Why a tapped "Generate PDF" called nothing.
enum class UnicommerceTrackerRefusal {
    none,                   // a generation started
    noPackageCode,          // "Shipping package code not generated yet"
    noInvoiceCode,          // "Invoice code not generated yet"
    invoiceLabelNotAvailable,  // "The invoice label couldn't be found."
    notLoaded,              // no record shown: nothing to do, nothing said
};

class UnicommerceTrackerCubit : public zt_core::Cubit<UnicommerceTrackerState> {
    Q_OBJECT
public:
    // The use case defaults to one over the located marketplace repository.
    explicit UnicommerceTrackerCubit(std::shared_ptr<UnicommerceUseCase> useCase = {}, QObject* parent = nullptr);

    // Loading, then the first record of the tracker; when it has none, the
    // first of the AWB fallback (an empty record when that has none too), or
    // the error of whichever call failed.
    void fetchTracker(QString piNumber);
    // Loading, then PdfGenerated with the link (EasyEcom: the invoice id
    // alone is sent; Unicommerce: the code and the PI number), or the error.
    void generateInvoicePdf(QString invoiceCode, QString invoiceId, bool easyEcom, QString piNumber);
    // Loading, then ShippingLabelGenerated, or the error.
    void generateShippingLabel(QString piNumber, QString packageCode);
    // The "Generate PDF" of a record key: what the record allows is started,
    // else the refusal says why nothing was called.
    UnicommerceTrackerRefusal triggerGeneration(const QString& key, const QString& piNumber, bool easyEcom);

private:
    std::shared_ptr<UnicommerceUseCase> useCase_;
};

// How the record is read and shown.
struct UnicommerceTrackerRecord {
    // The value as text: a text as it is, a number in its text form, null or
    // absent empty.
    static QString text(const zt_core::Json& record, const QString& key);
    // "chainID" and "storeID", in any case, are not shown.
    static bool isHidden(const QString& key);
    // The keys shown as a PDF link; "invoiceLabelLocation" only with EasyEcom.
    static bool isPdfKey(const QString& key, bool easyEcom);
    // True when the record's "shippingPackageCode" is not empty.
    static bool hasPackageCode(const zt_core::Json& record);
    // The invoice link of an EasyEcom answer: "easyecom_invoice" of the text
    // read as JSON (at its top or under "data"), else cut out of the raw text.
    static QString easyEcomInvoiceLink(const QString& serverResponse);
    // A link the system may open or the program fetch: an absolute https
    // address with a host (plain http on loopback only); none otherwise.
    static std::optional<QUrl> openableLink(const QString& link);
};

}  // namespace rodi
