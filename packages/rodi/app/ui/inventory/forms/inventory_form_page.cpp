/*
 * Builds the common frame of the stock header forms and carries a filled-in form on to the
 * operation page. The constructor lays out the header, the scrolling column and the button bar and
 * starts the hub request; a derived constructor then fills column() with its fields. Next runs
 * handleNext(), which asks the derived buildMode() for a mode and opens the operation page with
 * it. The remark chooser is a coroutine that can outlast the page, so it holds the page by
 * QPointer. One path table serves both ways of reaching a form, by navigation and by route.
 */
#include "rodi/app/ui/inventory/forms/inventory_form_page.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/add_stock_form_tab_page.h"
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/request_stock_form_page.h"
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"
#include "rodi/app/ui/inventory/forms/stock_out_form_page.h"
#include "rodi/app/ui/inventory/forms/stock_transfer_form_page.h"
#include "rodi/app/ui/inventory/forms/stock_validation_form_page.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/remarks/global_remarks_cubit.h"
#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kFormTag = QStringLiteral("InventoryFormPage");

// The switch has no default, so a compiler that checks enum switches can report a kind without a
// subtitle; at run time such a kind gets an empty one.
QString subtitleOf(inventory_forms::FormKind kind, const zt_l10n::AppLocalizations& texts) {
    switch (kind) {
        case inventory_forms::FormKind::requestStock: return texts.requesting_stocks();
        case inventory_forms::FormKind::stockOut: return texts.stock_out();
        case inventory_forms::FormKind::stockTransfer: return texts.transfer_stocks();
        case inventory_forms::FormKind::stockValidation: return texts.stock_validation();
    }
    return {};
}

// The form's row decides whether the hubs are asked for one user. The user is an empty string when
// the row does not ask for that, and also when the session has no user id.
QCoro::Task<void> hubsOf(GetStoresCubit* stores, inventory_forms::FormKind kind) {
    const inventory_forms::FormRow& row = inventory_forms::formRow(kind);
    const QString user = row.hubsOfUser ? zt_auth::SessionManager::instance().userId().value_or(QString()) : QString();
    auto loading = stores->getInventoryHub(row.transferRule, user);
    co_await std::move(loading);
}

struct FormPath {
    const char* path;
    QWidget* (*make)();
};
// Both lookups below read this table, so a row added here serves navigation and routes alike. The
// lambdas name QWidget* as their return type because `make` is a plain function pointer of exactly
// that type; a deduced derived pointer would not convert.
const FormPath kFormPaths[] = {
    {"/inventory/request-stock", [] () -> QWidget* { return new RequestStockFormPage; }},
    {"/inventory/stock-in", [] () -> QWidget* { return new AddStockFormTabPage; }},
    {"/inventory/stock-out", [] () -> QWidget* { return new StockOutFormPage; }},
    {"/inventory/stock-transfer", [] () -> QWidget* { return new StockTransferFormPage; }},
    {"/inventory/stock-validation", [] () -> QWidget* { return new StockValidationFormPage; }},
};

}  // namespace

InventoryFormPage::InventoryFormPage(inventory_forms::FormKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), stores_(std::make_unique<GetStoresCubit>()),
      remarks_(std::make_unique<GlobalRemarksCubit>()) {
    setObjectName(QStringLiteral("inventoryFormPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#inventoryFormPage { background: #F5F7FA; }"));
    const auto texts = inventoryTexts(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::SideSheetHeaderAppBar(texts->add_details(), subtitleOf(kind, *texts), true, true,
                                                           this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("inventoryFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("inventoryFormContent"));
    content->setStyleSheet(QStringLiteral("#inventoryFormContent { background: #F5F7FA; }"));
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(16, 12, 16, 12);
    column_->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    actions_ = new SideSheetActionButtons(std::nullopt, std::nullopt, [this] { handleNext(); }, this);
    outer->addWidget(actions_);
    // The request starts before the derived constructor runs, so a hub selector made there may
    // meet a state that has already moved on and has to read it once itself.
    zt_logging::runGuarded(hubsOf(stores_.get(), kind_), kFormTag);
}

InventoryFormPage::~InventoryFormPage() = default;

// With no store in the session the hub is built from id -1 and an empty name.
zt_core::InventoryHub InventoryFormPage::ownStore() const {
    const auto& session = zt_auth::SessionManager::instance();
    return inventory_forms::ownStoreHub(session.storeID().value_or(-1), session.storeName().value_or(QString()));
}

QLineEdit* InventoryFormPage::makeStoreField(QWidget* parent) {
    auto* field = new QLineEdit(ownStore().name, parent);
    field->setObjectName(QStringLiteral("inventoryFormStoreName"));
    field->setReadOnly(true);
    // Nothing to enter here: Tab goes past it to the first field that takes input.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setMinimumHeight(40);
    // Shows the start of a name too long for the field, not its end.
    field->setCursorPosition(0);
    return field;
}

// The page keeps the field because chooseRemark() writes the picked text into it. A form calls
// this once: a second call would turn later picks to the newer field.
InventoryChooserField* InventoryFormPage::makeRemarkField(const QString& placeholder, const QString& iconName,
                                                          QWidget* parent) {
    QPointer<InventoryFormPage> self(this);
    remarkField_ = new InventoryChooserField(placeholder, iconName, [self] {
        zt_logging::runGuarded(chooseRemark(self), kFormTag);
    }, parent);
    remarkField_->setObjectName(QStringLiteral("inventoryFormRemark"));
    return remarkField_;
}

std::optional<QString> InventoryFormPage::remarkText() const {
    if (const auto& chosen = remark()) return chosen->remark;
    return std::nullopt;
}

QCoro::Task<void> InventoryFormPage::chooseRemark(QPointer<InventoryFormPage> self) {
    // One sheet at a time: a second tap while the first sheet is awaited ends here.
    if (!self || self->choosing_) co_return;
    self->choosing_ = true;
    const QString type = QString::fromLatin1(inventory_forms::formRow(self->kind_).remarkType);
    auto picking = RemarkSelectionBottomSheet::navigate(self, type);
    const std::optional<zt_core::GlobalRemark> picked = co_await std::move(picking);
    // The page may have been destroyed while the sheet was open, so no member is touched before
    // this check.
    if (!self) co_return;
    self->choosing_ = false;
    // Dismissed: the earlier choice and its text stay.
    if (!picked) co_return;
    self->remark_.select(*picked);
    // The field only displays the pick; remarkText() reads remark_, so the two are set together.
    self->remarkField_->setText(picked->remark);
    self->remarkField_->setCursorPosition(0);
}

void InventoryFormPage::handleNext() {
    // Only the form in front answers: a second tap or Enter in the same turn,
    // once the operation page is over it, opens nothing more.
    if (const zt_core::Navigator* navigator = zt_core::Navigator::of(this)) {
        const zt_core::Route* top = navigator->topRoute();
        if (top && top->content() != this) return;
    }
    std::optional<InventoryOperationMode> mode = buildMode();
    if (!mode) return;
    // Copied before the moves below, which leave *mode unspecified.
    builtMode_ = *mode;
    if (inventory_forms::formRow(kind_).staysBeneath) {
        InventoryOperationPage::navigate(this, std::move(*mode));
        return;
    }
    // The request form goes first; the operation page opens from what was
    // beneath it.
    QWidget* beneath = parentWidget() ? parentWidget()->window() : window();
    // Everything needed after the pop is settled before it, since the pop may take this page out
    // of its window or destroy it. From there on only the locals `from` and `mode` are used.
    // Without a navigator, the window of the parent, or the page's own, serves as the context.
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    QWidget* from = navigator ? static_cast<QWidget*>(navigator) : beneath;
    zt_core::AppNavigator::pop(this);
    InventoryOperationPage::navigate(from, std::move(*mode));
}

void InventoryFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show moves the focus; when the page is shown again, the focus stays where the
    // user left it.
    if (focused_ || !column_) return;
    focused_ = true;
    // The first field of the form takes the keys at once.
    QWidget* content = column_->parentWidget();
    QWidget* w = content->nextInFocusChain();
    // The focus chain is a ring that also runs through widgets outside the column, so the walk
    // ends back at `content`, or after 200 steps at the latest.
    for (int steps = 0; w && w != content && steps < 200; ++steps, w = w->nextInFocusChain()) {
        // The store field has ClickFocus, which lacks the TabFocus bit, and is passed over. So is
        // a hub field still hidden because its list has not arrived; on the request form the
        // e-mail field then gets the focus.
        if (content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The path must match a row exactly, including case. The page is made only after a match, so an
// unknown path creates nothing.
bool navigateInventoryForm(QWidget* context, const QString& path) {
    for (const FormPath& row : kFormPaths) {
        if (path != QLatin1String(row.path)) continue;
        zt_core::AdaptivePushOptions options;
        options.sidePageWidth = 500;
        options.routeName = path;
        zt_core::AppNavigator::openAdaptivePush(context, row.make(), options);
        return true;
    }
    return false;
}

// Each match makes a new page with no parent passed, so the caller has to take it over.
QWidget* inventoryFormRoutePage(const QString& path) {
    for (const FormPath& row : kFormPaths) {
        if (path == QLatin1String(row.path)) return row.make();
    }
    return nullptr;
}

}  // namespace rodi
