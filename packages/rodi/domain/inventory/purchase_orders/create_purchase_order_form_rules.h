#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_requisition_item_dto.h"
#include "zt_core/models/inventory/vendor.h"

namespace rodi {

// The purchase order's header form without its widgets: what it starts with,
// what its pickers offer, which recipients it may send, and the mode its Next
// builds for the product-picking page.

// The dates the two pickers offer: the same day number three months back and
// three months ahead, the month overflowing as the calendar does (31 May
// back three months is "31 February", which is 3 March in a common year).
struct PurchaseOrderDateBounds {
    QDate first;
    QDate last;
};
PurchaseOrderDateBounds purchaseOrderDateBounds(const QDate& today);

// The recipients of a joined text (typed chips or a requisition's e-mail):
// split at ",", ";" and white space, blanks dropped, repeats (ignoring case)
// dropped. An address that fails the recipient check is left out and named;
// more than 50 leaves the rest out too.
struct RecipientCheck {
    QStringList accepted;
    QStringList leftOut;
    // For the field's error line; none when nothing was left out.
    std::optional<QString> message;
};
RecipientCheck checkRecipients(const QString& joined);
// The chips as the back office takes them: joined by "," without spaces.
QString joinRecipients(const QStringList& chips);

// The header fields as the form holds them when Next is pressed.
struct PurchaseOrderFormInput {
    std::optional<zt_core::InventoryHub> destination;
    std::optional<zt_core::Vendor> vendor;
    std::optional<QDateTime> invoiceDate;
    std::optional<QDateTime> expectedDeliveryDate;
    QString shipmentMode;
    QString invoiceNumber;
    QStringList emails;  // the committed chips
    QString notes;
    QString termsAndConditions;
};

inline const QString kDestinationMissing = QStringLiteral("Destination is not selected");
inline const QString kVendorMissing = QStringLiteral("A Vendor is required for this order.");
inline const QString kSelectStoreFirst = QStringLiteral("Select Store First.");

// Next: the mode for the product-picking page, or the message that stops it.
// `order` is the mode the form was opened with: an update keeps its id, and
// its cart lines travel on.
struct PurchaseOrderFormRefusal {
    QString message;
    bool atDestination = false;  // the selector's own line, else the form's
};
std::variant<CreatePurchaseOrderMode, PurchaseOrderFormRefusal> buildPurchaseOrderMode(
    const PurchaseOrderFormInput& input, const std::optional<CreatePurchaseOrderMode>& order);

// What the form shows when opened with a mode. An update (from the order's
// detail) fills every field but the e-mails; one started from a requisition
// starts the e-mail field with the requisition's addresses as chips, those
// that fail the check named in the error line.
struct PurchaseOrderPrefill {
    std::optional<zt_core::InventoryHub> destination;
    std::optional<zt_core::Vendor> vendor;  // its id and name only
    QString vendorName;
    std::optional<QDateTime> invoiceDate;
    QString invoiceDateText;  // "dd MMM yyyy"
    std::optional<QDateTime> expectedDeliveryDate;
    QString expectedDeliveryDateText;
    QString shipmentMode;
    QString invoiceNumber;
    QString termsAndConditions;
    QString notes;
    QStringList emails;
    std::optional<QString> emailError;
};
PurchaseOrderPrefill prefillOf(const CreatePurchaseOrderMode& order);

// The requisition page's type-ahead: from the first non-blank character, the
// entries whose "value" holds the typed text ignoring case, in list order.
std::vector<zt_core::StockRequisitionItemDto> requisitionSuggestions(
    const std::vector<zt_core::StockRequisitionItemDto>& requisitions, const QString& typed);

// The detail asked for a picked entry: its value, the session's user as a
// number (-1 when the text is not one).
zt_core::StockRequisitionRequest requisitionDetailRequest(const QString& value, const QString& userId);

inline const QString kRequisitionWithoutStore = QStringLiteral("This requisition has no store to deliver to.");

// A purchase order started from a requisition: its first summary's store as
// the delivery hub, its e-mail and remarks, its lines as cart lines (each
// carrying the requisition's id), not an update. None when the detail names
// no store to deliver to (no summary).
std::optional<CreatePurchaseOrderMode> toCreatePurchaseOrderMode(const zt_core::RequisitionResponse& detail);

// The preview's texts: a value "-" when none or blank (else as it is), a
// date "dd MMM yyyy" or "-", a quantity with at least one decimal (3: "3.0").
QString previewValue(const std::optional<QString>& value);
QString previewDate(const std::optional<QDateTime>& date);
QString previewQuantity(double quantity);

}  // namespace rodi
