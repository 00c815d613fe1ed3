#include "rodi/app/ui/inventory/forms/add_stock_form_tab_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/add_stock_form_page.h"
#include "rodi/app/ui/inventory/forms/add_stock_reason_page.h"
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_form_page.h"
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

AddStockFormTabPage::AddStockFormTabPage(add_stock::PermissionAsk ask, AddStockCubit::Sources sources, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("addStockFormTabPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addStockFormTabPage { background: #F5F7FA; }"));
    const auto texts = inventoryTexts(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The sheet's name is the large heading; the long line of context is its
    // small caption, which fits the 500 wide sheet where the heading would not.
    const QString context = QStringLiteral("Some informative text to provide context to user about the options and actions");
    auto* header = new zt_widgets::SideSheetHeaderAppBar(context, texts->add_stock(), true, true, this);
    // The header's height is fixed: the caption keeps one line, a point
    // smaller, so that it stays whole in the 500 wide sheet.
    for (QLabel* label : header->findChildren<QLabel*>()) {
        if (label->text() != context) continue;
        label->setObjectName(QStringLiteral("addStockCaption"));
        QFont smaller = label->font();
        smaller.setPixelSize(11);
        label->setFont(smaller);
    }
    outer->addWidget(header);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("addStockTabs"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    tabs_->setFocusPolicy(Qt::TabFocus);
    tabs_->addTab(texts->add_stock_via());
    tabs_->addTab(texts->stock_information());
    tabs_->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-height: 40px; padding: 0 12px; font-size: 14px; color: #52606D; background: white;"
        " border-bottom: 2px solid #E4E7EB; }"
        "QTabBar::tab:selected { color: #1F5EFF; font-weight: 600; border-bottom: 2px solid #1F5EFF; }"
        "QTabBar::tab:focus { background: #EEF3FF; }"));
    outer->addWidget(tabs_);
    stack_ = new QStackedWidget(this);
    // The sheet hands the reason step an empty mode: the document it names, if any, is filled in there.
    reason_ = new AddStockReasonPage(AddStockMode::empty(), std::move(ask), std::move(sources), stack_);
    information_ = new AddStockFormPage(stack_);
    stack_->addWidget(reason_);
    stack_->addWidget(information_);
    outer->addWidget(stack_, 1);
    actions_ = new SideSheetActionButtons(std::nullopt, std::nullopt, [this] { handleNext(); }, this);
    actions_->nextButton()->setEnabled(false);
    outer->addWidget(actions_);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { onTab(index); });
    connect(reason_, &AddStockReasonPage::readyChanged, this,
            [this] { actions_->nextButton()->setEnabled(reason_->ready()); });
    connect(reason_, &AddStockReasonPage::nextRequested, this, [this] { handleNext(); });
    connect(information_->invoiceNumber(), &QLineEdit::returnPressed, this, [this] { handleNext(); });
}

void AddStockFormTabPage::navigate(QWidget* context) {
    navigateInventoryForm(context, QStringLiteral("/inventory/stock-in"));
}

bool AddStockFormTabPage::inFront() const {
    if (const zt_core::Navigator* navigator = zt_core::Navigator::of(this)) {
        const zt_core::Route* top = navigator->topRoute();
        if (top && top->content() != this) return false;
    }
    return true;
}

void AddStockFormTabPage::onTab(int index) {
    if (index == 1 && (!reason_->ready() || !reason_->isNewStock())) {
        // Stock information belongs to new stock only, and until the
        // employee's restrictions answered new stock is not known to be offered.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(0);
        stack_->setCurrentIndex(0);
        return;
    }
    stack_->setCurrentIndex(index);
}

void AddStockFormTabPage::handleNext() {
    // Only the sheet in front answers: a second Enter once the operation page is over it opens nothing more.
    if (!inFront() || !reason_->ready()) return;
    if (tabs_->currentIndex() == 0) {
        if (!reason_->isNewStock()) {
            reason_->handleNext();
            return;
        }
        tabs_->setCurrentIndex(1);
        information_->vendorField()->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!reason_->isNewStock()) {
        onTab(1);
        return;
    }
    std::optional<AddStockMode> mode = information_->handleNext();
    if (!mode) return;
    builtMode_ = mode;
    InventoryOperationPage::navigate(this, InventoryOperationMode{std::move(*mode)});
}

void AddStockFormTabPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusWidget() && isAncestorOf(focusWidget())) return;
    if (reason_->ready()) {
        if (QRadioButton* radio = reason_->radioOf(reason_->stockVia())) radio->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace rodi
