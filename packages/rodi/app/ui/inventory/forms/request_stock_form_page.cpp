/*
 * Lays out the stock request form in one card and turns its fields into a request mode. The base
 * page supplies the hub cubit, the remark field and the Next handling; this class adds the hub
 * selector and the e-mail field. On Next, buildMode() gathers the inputs, leaves the checks to
 * inventory_forms::requestMode() and puts a refusal on one of two error lines.
 */
#include "rodi/app/ui/inventory/forms/request_stock_form_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

RequestStockFormPage::RequestStockFormPage(QWidget* parent)
    : InventoryFormPage(inventory_forms::FormKind::requestStock, parent) {
    setObjectName(QStringLiteral("requestStockFormPage"));
    const auto texts = inventoryTexts(this);
    QVBoxLayout* body = nullptr;
    QWidget* box = inventory_form::card(body, this);
    // The `false` refuses the own store: a store cannot be picked here to supply itself.
    fulfilment_ = new InventoryHubSelection(QStringLiteral("Fulfillment Center"), ownStore().id, false, stores(), box);
    body->addWidget(fulfilment_);
    body->addWidget(inventory_form::caption(texts->email_id(), box));
    email_ = new QLineEdit(box);
    email_->setObjectName(QStringLiteral("requestStockEmail"));
    email_->setPlaceholderText(texts->email_id());
    email_->setMinimumHeight(40);
    body->addWidget(email_);
    emailError_ = inventory_form::errorLine(QStringLiteral("requestStockEmailError"), box);
    body->addWidget(emailError_);
    // Enter in the e-mail field takes the same path as the Next button, checks included.
    connect(email_, &QLineEdit::returnPressed, this, [this] { handleNext(); });
    body->addWidget(inventory_form::caption(texts->select_remark(), box));
    body->addWidget(makeRemarkField(texts->select_remark(), QStringLiteral("drop_down_arrow"), box));
    formError_ = inventory_form::errorLine(QStringLiteral("requestStockFormError"), box);
    body->addWidget(formError_);
    column()->addWidget(box);
    // The stretch takes up the spare height, so the card keeps to the top.
    column()->addStretch(1);
}

void RequestStockFormPage::navigate(QWidget* context) {
    navigateInventoryForm(context, QStringLiteral("/inventory/request-stock"));
}

std::optional<InventoryOperationMode> RequestStockFormPage::buildMode() {
    // Both lines are emptied first, so a refusal from an earlier try does not stay beside a new
    // one.
    inventory_form::showError(emailError_, QString());
    inventory_form::showError(formError_, QString());
    inventory_forms::RequestInputs in;
    in.fulfilmentHub = fulfilment_->selectedHub();
    in.email = email_->text();
    in.remark = remarkText();
    in.hubRequiredMessage = inventoryTexts(this)->fulfilment_store_required();
    auto built = inventory_forms::requestMode(std::move(in));
    if (auto* mode = std::get_if<RequestStockMode>(&built)) return InventoryOperationMode{std::move(*mode)};
    // The result is either a mode or a refusal; std::get would throw if it held anything else.
    const auto& refusal = std::get<inventory_forms::FormRefusal>(built);
    // A refused e-mail shows under its field; any other refusal, such as a missing hub, goes to
    // the line at the foot of the card.
    inventory_form::showError(refusal.place == inventory_forms::FormRefusal::Place::email ? emailError_ : formError_,
                              refusal.message);
    return std::nullopt;
}

}  // namespace rodi
