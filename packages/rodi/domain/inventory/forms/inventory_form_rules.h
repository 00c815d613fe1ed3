#pragma once

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/vendor.h"

namespace rodi::inventory_forms {

// The four header forms of the stock documents that start with a small
// sheet: what each asks the hub list for, which remarks it offers, and what
// its Next builds. The forms build the modes here, so the rules are tested
// without a widget.
enum class FormKind { requestStock, stockOut, stockTransfer, stockValidation };

struct FormRow {
    FormKind kind;
    const char* subtitleKey;      // the catalogue key of the sheet's subtitle
    const char* subtitleEnglish;
    const char* remarkType;       // the remark picker's type
    bool hubsOfUser;              // the hub list asked with the signed-in user's id
    bool transferRule;            // narrowed by the store's stock transfer rule
    bool staysBeneath;            // stays below the operation page (the request closes first)
};
const FormRow& formRow(FormKind kind);

// The signed-in store as a hub ("STORE"), built afresh by each form.
zt_core::InventoryHub ownStoreHub(qint64 storeId, const QString& storeName);

// The selector's refusal of a tapped hub: with the own store refused, the
// own store itself (its id and the type "STORE": a warehouse that happens to
// share the id is another place) gives "Same store can't be the fulfilment
// center"; anything else none.
std::optional<QString> hubRefusal(const zt_core::InventoryHub& hub, std::optional<qint64> ownStoreId,
                                  bool allowOwnStore);

// The hub the selector's field names: the loaded hub of the chosen one's id
// and type; none when it is not in the list (the field is then blank).
std::optional<zt_core::InventoryHub> shownHub(const std::vector<zt_core::InventoryHub>& loaded,
                                              const std::optional<zt_core::InventoryHub>& chosen);

// A refusal of Next, shown on the form; the form stays.
struct FormRefusal {
    QString message;
    // Where it shows: under the e-mail field, on the destination selector,
    // or the request form's own error line.
    enum class Place { email, selector, formLine } place = Place::formLine;
};

// Stock out and validation: both hubs the own store, the remark's text.
InventoryOperationMode sameStoreMode(FormKind kind, const zt_core::InventoryHub& own, std::optional<QString> remark);

struct TransferInputs {
    zt_core::InventoryHub own;
    std::optional<zt_core::InventoryHub> destination;
    QString invoiceNumber;  // as typed, spaces kept
    std::optional<QDateTime> invoiceDate;
    std::optional<zt_core::Vendor> vendor;
    std::optional<QString> remark;
};
// Without a destination: "Destination is not selected".
std::variant<TransferStockMode, FormRefusal> transferMode(TransferInputs in);

struct RequestInputs {
    std::optional<zt_core::InventoryHub> fulfilmentHub;
    QString email;  // as typed: checked as it is, sent trimmed
    std::optional<QString> remark;
    QString hubRequiredMessage;  // the catalogue's "fulfilment_store_required"
};
// The e-mail first ("Enter a valid email address" for any text that is not
// empty and not an address, spaces alone included), then the hub.
std::variant<RequestStockMode, FormRefusal> requestMode(RequestInputs in);

// The invoice date picker's range: 31 December ten years before this year
// to 31 December of the next year.
std::pair<QDate, QDate> invoiceDateRange(const QDate& today);

}  // namespace rodi::inventory_forms
