/*
 * Lays out the form that stock-out and stock validation share: the session's store, read-only, and
 * a remark. The kind given to the constructor tells the two apart, and buildMode() passes it on to
 * choose the mode. The navigate() functions of both pages are defined here.
 */
#include "rodi/app/ui/inventory/forms/stock_out_form_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/stock_validation_form_page.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

StockOutFormPage::StockOutFormPage(inventory_forms::FormKind kind, QWidget* parent) : InventoryFormPage(kind, parent) {
    // Any kind other than stockOut gets the validation name, so a third kind would need a branch
    // of its own.
    setObjectName(kind == inventory_forms::FormKind::stockOut ? QStringLiteral("stockOutFormPage")
                                                              : QStringLiteral("stockValidationFormPage"));
    const auto texts = inventoryTexts(this);
    QVBoxLayout* body = nullptr;
    QWidget* box = inventory_form::card(body, this);
    body->addWidget(inventory_form::caption(texts->store_name(), box));
    body->addWidget(makeStoreField(box));
    auto* reason = new QLabel(QStringLiteral("Reason for Removal"), box);
    reason->setObjectName(QStringLiteral("inventoryFormReason"));
    reason->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #1F2933; padding-top: 8px;"));
    body->addWidget(reason);
    body->addWidget(inventory_form::caption(QStringLiteral("Remarks"), box));
    body->addWidget(makeRemarkField(QStringLiteral("Remarks"), QStringLiteral("drop_down_arrow"), box));
    column()->addWidget(box);
    column()->addStretch(1);
}

// The store is read from the session again at Next, not from the text of the store field, and the
// remark is std::nullopt when none was chosen.
std::optional<InventoryOperationMode> StockOutFormPage::buildMode() {
    return inventory_forms::sameStoreMode(kind(), ownStore(), remarkText());
}

void StockOutFormPage::navigate(QWidget* context) {
    navigateInventoryForm(context, QStringLiteral("/inventory/stock-out"));
}

void StockValidationFormPage::navigate(QWidget* context) {
    navigateInventoryForm(context, QStringLiteral("/inventory/stock-validation"));
}

}  // namespace rodi
