/*
 * Holds the fixed table behind the four stock forms and the pure checks that turn their inputs
 * into an operation mode or a refusal. A form reads its row, lets hubRefusal() judge a tapped hub,
 * and on Next calls the builder for its kind. Nothing here keeps state, so each result depends on
 * the arguments alone.
 */
#include "rodi/domain/inventory/forms/inventory_form_rules.h"

#include <array>

#include "zt_core/utils/validation/form_validator.h"

namespace rodi::inventory_forms {

namespace {

// The rows must stand in the order of FormKind, since formRow() uses the enum value as the index:
// stockTransfer is 2 and reads the third row.
const std::array<FormRow, 4> kRows{{
    {FormKind::requestStock, "requesting_stocks", "Requesting Stocks...", "Other", false, false, false},
    {FormKind::stockOut, "stock_out", "Stock Out", "STOCK_OUT", true, false, true},
    {FormKind::stockTransfer, "transfer_stocks", "Transfer Stocks", "STOCK_IN", true, true, true},
    {FormKind::stockValidation, "stock_validation", "Stock Validation", "STOCK_VARIANCE", true, false, true},
}};

}  // namespace

const FormRow& formRow(FormKind kind) { return kRows[static_cast<std::size_t>(kind)]; }

zt_core::InventoryHub ownStoreHub(qint64 storeId, const QString& storeName) {
    return {storeId, storeName, QString::fromLatin1(zt_core::InventoryHub::kStore)};
}

std::optional<QString> hubRefusal(const zt_core::InventoryHub& hub, std::optional<qint64> ownStoreId,
                                  bool allowOwnStore) {
    // Without a known own store there is nothing to compare with, so every hub passes.
    if (allowOwnStore || !ownStoreId) return std::nullopt;
    if (hub.id == *ownStoreId && hub.type == QLatin1String(zt_core::InventoryHub::kStore)) {
        return QStringLiteral("Same store can't be the fulfilment center");
    }
    return std::nullopt;
}

std::optional<zt_core::InventoryHub> shownHub(const std::vector<zt_core::InventoryHub>& loaded,
                                              const std::optional<zt_core::InventoryHub>& chosen) {
    if (!chosen) return std::nullopt;
    for (const zt_core::InventoryHub& hub : loaded) {
        // Returns the loaded entry, not the chosen one, so the field shows the name the list
        // carries now.
        if (hub.id == chosen->id && hub.type == chosen->type) return hub;
    }
    return std::nullopt;
}

// Every kind but stockValidation gives a StockOutMode, so the kind is not checked here.
InventoryOperationMode sameStoreMode(FormKind kind, const zt_core::InventoryHub& own, std::optional<QString> remark) {
    if (kind == FormKind::stockValidation) return StockValidationMode{own, own, std::move(remark)};
    return StockOutMode{own, own, std::move(remark)};
}

std::variant<TransferStockMode, FormRefusal> transferMode(TransferInputs in) {
    if (!in.destination) return FormRefusal{QStringLiteral("Destination is not selected"), FormRefusal::Place::selector};
    return TransferStockMode{std::move(in.own),         std::move(*in.destination), std::move(in.invoiceNumber),
                             std::move(in.invoiceDate), std::move(in.vendor),       std::move(in.remark)};
}

std::variant<RequestStockMode, FormRefusal> requestMode(RequestInputs in) {
    if (const auto message = zt_core::FormValidator::validateEmail(in.email, /*optional=*/true)) {
        return FormRefusal{*message, FormRefusal::Place::email};
    }
    // Reached only once the e-mail passed: with both wrong, the form shows the e-mail refusal
    // alone.
    if (!in.fulfilmentHub) return FormRefusal{in.hubRequiredMessage, FormRefusal::Place::formLine};
    return RequestStockMode{std::move(*in.fulfilmentHub), in.email.trimmed(), std::move(in.remark)};
}

// For any day in 2025 this gives 31 December 2015 to 31 December 2026.
std::pair<QDate, QDate> invoiceDateRange(const QDate& today) {
    return {QDate(today.year() - 10, 12, 31), QDate(today.year() + 1, 12, 31)};
}

}  // namespace rodi::inventory_forms
