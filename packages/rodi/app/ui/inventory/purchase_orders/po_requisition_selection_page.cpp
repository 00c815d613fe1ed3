/*
 * Lets the user search the requisitions and pick one to start a purchase order from. The
 * constructor subscribes to the cubit and starts the load, and from then on onState() turns each
 * state change into a message, a refilled list or a finished choice. pick() asks for one
 * requisition's detail, whose arrival in onState() fills chosen_ and closes the page.
 * navigateDialog() gets the order through the shared handOver_ slot and opens the form once the
 * dialog has answered. Rows of list_ and entries of shown_ must stay in step, since pick() goes by
 * the row number.
 */
#include "rodi/app/ui/inventory/purchase_orders/po_requisition_selection_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_form_rules.h"
#include "rodi/domain/inventory/purchase_orders/po_requisition_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kPoRequisitionTag = QStringLiteral("PoRequisitionSelectionPage");

QCoro::Task<void> loadRequisitions(QPointer<PoRequisitionCubit> cubit) {
    if (!cubit) co_return;
    auto loading = cubit->getPoRequisitions();
    co_await std::move(loading);
}

// The request is taken by value, so the coroutine owns it and does not depend on the caller's
// temporary.
QCoro::Task<void> askDetail(QPointer<PoRequisitionCubit> cubit, zt_core::StockRequisitionRequest request) {
    if (!cubit) co_return;
    auto asking = cubit->getStockRequisitionDetail(std::move(request));
    co_await std::move(asking);
}

}  // namespace

PoRequisitionSelectionPage* PoRequisitionSelectionPage::withBlocProvider() {
    return new PoRequisitionSelectionPage(std::make_unique<PoRequisitionCubit>());
}

QCoro::Task<void> PoRequisitionSelectionPage::navigateDialog(QWidget* context) {
    // The widget the dialog was opened from may be destroyed while the dialog is up, so it is
    // watched and tested before the form opens over it.
    QPointer<QWidget> from(context);
    PoRequisitionSelectionPage* page = withBlocProvider();
    // The page may be gone once the dialog answers: the order outlives it here.
    auto chosen = std::make_shared<std::optional<CreatePurchaseOrderMode>>();
    page->handOver_ = chosen;
    zt_core::AdaptiveDialogOptions options;
    options.dialogWidthRatio = 0.4;
    auto opening = zt_core::AppNavigator::adaptiveDialog(context, page, options);
    const QVariant answer = co_await std::move(opening);
    // A dismissed dialog gives an answer that reads as false; the form opens only on a true answer
    // with an order in the shared slot.
    if (!from || !answer.toBool() || !*chosen) co_return;
    CreatePurchaseOrderFormPage::navigate(from, std::move(**chosen));
}

PoRequisitionSelectionPage::PoRequisitionSelectionPage(std::unique_ptr<PoRequisitionCubit> cubit, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
    setObjectName(QStringLiteral("poRequisitionSelectionPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#poRequisitionSelectionPage { background: white; }"
                                 "#poRequisitionTitle { font-size: 16px; font-weight: 600; color: #1F2933; }"
                                 "#poRequisitionMessage { color: #4B5563; }"));
    setMinimumHeight(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Select Requisition ID"), this);
    title->setObjectName(QStringLiteral("poRequisitionTitle"));
    column->addWidget(title);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("poRequisitionSearch"));
    search_->setPlaceholderText(QStringLiteral("Search Requisition ID"));
    search_->setMinimumHeight(40);
    column->addWidget(search_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("poRequisitionMessage"));
    // Back-office texts: never read as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->hide();
    column->addWidget(message_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("poRequisitionList"));
    column->addWidget(list_, 1);
    connect(search_, &QLineEdit::textChanged, this, [this] { refreshList(); });
    // Enter in the search field picks the first row shown; with no rows, pick() refuses row 0
    // because shown_ is empty.
    connect(search_, &QLineEdit::returnPressed, this, [this] { pick(0); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
    // One double click or Enter can raise activation beside a click, depending on the platform;
    // asking_ makes pick() turn the second call away.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
    connect(cubit_.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    // Draws the state the cubit already has. Connecting first and loading last means the changes
    // made by the load reach onState().
    onState();
    zt_logging::runGuarded(loadRequisitions(QPointer<PoRequisitionCubit>(cubit_.get())), kPoRequisitionTag);
}

PoRequisitionSelectionPage::~PoRequisitionSelectionPage() = default;

void PoRequisitionSelectionPage::showMessage(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void PoRequisitionSelectionPage::onState() {
    const auto& state = cubit_->state();
    if (std::holds_alternative<PoRequisitionLoading>(state)) {
        showMessage(QStringLiteral("Please wait..."));
    } else if (std::holds_alternative<PoRequisitionEmpty>(state)) {
        showMessage(QStringLiteral("No requisition found"));
        refreshList();
    } else if (const auto* failed = std::get_if<PoRequisitionError>(&state)) {
        // Frees pick() after a failed detail request, so the user can try again; the rows already
        // listed stay.
        asking_ = false;
        showMessage(failed->message);
    } else if (std::holds_alternative<PoRequisitionResult>(state)) {
        showMessage(QString());
        refreshList();
    } else if (const auto* detail = std::get_if<PoRequisitionDetailResult>(&state)) {
        asking_ = false;
        std::optional<CreatePurchaseOrderMode> mode = toCreatePurchaseOrderMode(detail->requisition);
        if (!mode) {
            // The page stays open with asking_ cleared and chosen_ still empty, so another
            // requisition can be picked.
            showMessage(kRequisitionWithoutStore);
            return;
        }
        showMessage(QString());
        chosen_ = std::move(mode);
        // Must be written before the pop, whose answer lets navigateDialog() go on and read it.
        // The slot is null when the page was not opened through navigateDialog().
        if (handOver_) *handOver_ = chosen_;
        zt_core::AppNavigator::pop(this, QVariant(true));
    }
}

void PoRequisitionSelectionPage::refreshList() {
    // Nothing typed: every requisition, in list order.
    shown_ = search_->text().trimmed().isEmpty() ? cubit_->requisitions()
                                                 : requisitionSuggestions(cubit_->requisitions(), search_->text());
    // Refilled from shown_ in the same order, so row n of the list is shown_[n].
    list_->clear();
    for (const auto& requisition : shown_) list_->addItem(requisition.label);
}

// Asks for the detail of the given row in shown_. Calls are ignored once an order is chosen, and
// rows outside the list are too: with 3 rows, 0 to 2 are taken and -1 or 3 is not.
void PoRequisitionSelectionPage::pick(int row) {
    // One detail at a time: a second tap while it is asked sends nothing.
    if (asking_ || chosen_ || row < 0 || row >= static_cast<int>(shown_.size())) return;
    // Stays set until onState() receives the detail or an error.
    asking_ = true;
    const QString user = zt_auth::SessionManager::instance().userId().value_or(QString());
    zt_logging::runGuarded(askDetail(QPointer<PoRequisitionCubit>(cubit_.get()),
                                     requisitionDetailRequest(shown_[static_cast<std::size_t>(row)].value, user)),
                           kPoRequisitionTag);
}

// Puts the cursor in the search field whenever the page is shown, so a number can be typed
// straight away.
void PoRequisitionSelectionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    search_->setFocus(Qt::OtherFocusReason);
}

}  // namespace rodi
