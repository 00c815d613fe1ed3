/*
 * Shows a searchable list of banks and hands the tapped one to a callback before closing itself.
 * The first show event asks the cubit for the list, and each state change comes back through
 * onState, which fills the full list and the visible list and redraws. Typing rebuilds the visible
 * list from the full one, so no new request is needed. What appears in the box is decided in
 * redrawList alone, from the cubit's current state and the visible list.
 */
#include "rodi/app/ui/payment/tavoro_ussd_payments/select_bank_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/payment/rail_page_support.h"
#include "zt_core/navigation/app_navigator.h"

namespace rodi {

using namespace rail_pages;

void SelectBankPage::navigate(QWidget* context, BankSelected onBankSelected) {
    zt_core::AppNavigator::openAdaptivePush(context, withBlocProvider(std::move(onBankSelected)));
}

SelectBankPage* SelectBankPage::withBlocProvider(BankSelected onBankSelected, QWidget* parent) {
    return new SelectBankPage(std::move(onBankSelected), parent);
}

SelectBankPage::SelectBankPage(BankSelected onBankSelected, QWidget* parent)
    : QWidget(parent), onBankSelected_(std::move(onBankSelected)) {
    setObjectName(QStringLiteral("selectBankPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#selectBankPage { background: #F2F9FA; }"));
    // Parented to the page, so the cubit is deleted with it.
    cubit_ = new payment::GetUssdPaymentsBanksCubit(this);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &SelectBankPage::onState);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("selectBankClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    bar->addWidget(close);
    column->addLayout(bar);
    column->addWidget(textLabel(QStringLiteral("Select Bank"), QStringLiteral("selectBankTitle"), this,
                                QStringLiteral("font-size: 20px; font-weight: 600;")));
    column->addWidget(textLabel(QStringLiteral("A bank is required to accept this payment."),
                                QStringLiteral("selectBankNote"), this));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("selectBankSearch"));
    field_->setPlaceholderText(QStringLiteral("Search"));
    field_->setStyleSheet(QStringLiteral("background: #E8EEF2; border: none; border-radius: 8px; padding: 8px;"));
    connect(field_, &QLineEdit::textChanged, this, &SelectBankPage::search);
    column->addWidget(field_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    box_ = new QWidget;
    box_->setObjectName(QStringLiteral("selectBankBox"));
    box_->setAttribute(Qt::WA_StyledBackground);
    box_->setStyleSheet(QStringLiteral("#selectBankBox { background: white; border-radius: 12px; }"));
    list_ = new QVBoxLayout(box_);
    list_->setContentsMargins(12, 12, 12, 12);
    scroll->setWidget(box_);
    column->addWidget(scroll, 1);
    // Needs list_ and box_ to be built already. No request has gone out yet, so this draws the
    // loading text.
    redrawList();
}

// Qt calls this at each showing, for instance after the page was hidden and shown again. The flag
// is set before the request starts, so a second show event cannot send another one, not even after
// an error.
void SelectBankPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked once, on the first showing.
    if (!requested_ && std::holds_alternative<payment::UssdBanksListInitial>(cubit_->state())) {
        requested_ = true;
        cubit_->getUssdPaymentBanksList();
    }
}

// Filters all_ and not shown_, so deleting typed letters brings banks back. Before the list has
// arrived all_ is empty, and the redraw still shows the loading text.
void SelectBankPage::search(const QString& text) {
    shown_ = payment::filterBanks(all_, text);
    redrawList();
}

void SelectBankPage::onState() {
    if (const auto* ok = std::get_if<payment::UssdBanksListSuccess>(&cubit_->state())) {
        // The first list shows whole, whatever was typed before it came.
        if (all_.empty()) {
            // Filled only while empty, so a later success does not replace a list already loaded.
            all_ = ok->banks;
            shown_ = ok->banks;
        }
    }
    redrawList();
}

// Rebuilds the box from nothing: an error shows its message, a success the rows of shown_, and any
// other state the loading text. The two early returns keep rows from being added under a message.
void SelectBankPage::redrawList() {
    cart_options::clearLayout(list_);
    const auto& state = cubit_->state();
    if (const auto* error = std::get_if<payment::UssdBanksListError>(&state)) {
        auto* text = textLabel(error->message, QStringLiteral("selectBankError"), box_);
        text->setAlignment(Qt::AlignCenter);
        list_->addWidget(text);
        return;
    }
    if (!std::holds_alternative<payment::UssdBanksListSuccess>(state)) {
        auto* spinner = textLabel(QStringLiteral("Loading…"), QStringLiteral("selectBankSpinner"), box_);
        spinner->setAlignment(Qt::AlignCenter);
        list_->addWidget(spinner);
        return;
    }
    QPointer<SelectBankPage> self(this);
    for (const auto& bank : shown_) {
        auto* row = new QPushButton(bank.bankName, box_);
        row->setObjectName(QStringLiteral("bankRow"));
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 10px; border-bottom: 1px solid #EEF1F4;"));
        // Copied per row because search and onState replace shown_, which would leave a reference
        // to the bank dangling by the time of the click.
        const QString id = bank.bankPublicId;
        const QString name = bank.bankName;
        connect(row, &QPushButton::clicked, this, [self, id, name] {
            if (!self) return;
            // The callback runs from a local copy, so it stays valid even if it destroys the page
            // and onBankSelected_ with it. For the same reason self is tested again before the
            // pop.
            auto chosen = self->onBankSelected_;
            if (chosen) chosen(id, name);
            if (self) zt_core::AppNavigator::pop(self);
        });
        list_->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top of the box.
    list_->addStretch(1);
}

}  // namespace rodi

#include "moc_select_bank_page.cpp"
