/*
 * Shows a searchable list of billing users in a dialog and returns the one picked. navigate()
 * opens the sheet and waits; the constructor draws a loading state and starts load(), which stores
 * either the users or an error text. Loading and typing both end in render(), which rebuilds the
 * list from the stored users, error and query. A click on a row pops the user as the dialog's
 * answer, and the close button pops without one.
 */
#include "rodi/app/ui/payment/billing_user_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/domain/payment/accept_rules.h"
#include "zt_core/navigation/app_navigator.h"

namespace rodi {

QCoro::Task<std::optional<zt_core::UserInfo>> BillingUserBottomSheet::navigate(QWidget* context, Loader loader) {
    auto* sheet = new BillingUserBottomSheet(std::move(loader));
    const QVariant answer = co_await zt_core::AppNavigator::adaptiveDialog(context, sheet);
    // Closing without a choice gives an empty variant, which does not convert, so the caller gets
    // nullopt.
    if (answer.canConvert<zt_core::UserInfo>()) co_return answer.value<zt_core::UserInfo>();
    co_return std::nullopt;
}

BillingUserBottomSheet::BillingUserBottomSheet(Loader loader, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("billingUserSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#billingUserSheet { background: white; }"));
    setMinimumSize(360, 420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Select Billing User"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    titles->addWidget(title);
    titles->addWidget(new QLabel(QStringLiteral("Select Billing User to proceed billing"), this));
    header->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("billingUserClose"));
    close->setText(QStringLiteral("✕"));
    connect(close, &QToolButton::clicked, this, &BillingUserBottomSheet::closeWithoutChoice);
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("billingUserSearch"));
    search_->setPlaceholderText(QStringLiteral("Search user"));
    searchRow->addWidget(search_, 1);
    clear_ = new QToolButton(this);
    clear_->setObjectName(QStringLiteral("billingUserClear"));
    clear_->setText(QStringLiteral("✕"));
    clear_->hide();
    // Clearing the field emits textChanged, so onText() resets the query, redraws the list and
    // hides this button.
    connect(clear_, &QToolButton::clicked, search_, &QLineEdit::clear);
    searchRow->addWidget(clear_);
    column->addLayout(searchRow);
    list_ = new QVBoxLayout;
    column->addLayout(list_, 1);
    column->addStretch(1);
    connect(search_, &QLineEdit::textChanged, this, &BillingUserBottomSheet::onText);
    // Drawn before loading starts, so the sheet shows its loading text while the loader is at
    // work.
    render();
    load(std::move(loader));
}

// The loader is taken by value, so it lives in the coroutine's frame for the whole wait. The call
// itself is inside the try block too, so a loader that throws before its first wait ends in the
// error text as well.
QCoro::Task<void> BillingUserBottomSheet::load(Loader loader) {
    QPointer<BillingUserBottomSheet> self(this);
    try {
        auto loading = loader();
        auto users = co_await std::move(loading);
        // The dialog may have been closed during the wait; members are touched after this check,
        // and the failure branch needs its own.
        if (!self) co_return;
        users_ = std::move(users);
    } catch (const std::exception& failure) {
        if (!self) co_return;
        error_ = QString::fromUtf8(failure.what());
    }
    render();
}

// Compares the query made from the text, not the text itself, so edits that leave the query the
// same do not change the filter.
void BillingUserBottomSheet::onText(const QString& text) {
    const QString query = payment::billingUserQuery(text);
    if (query == query_) {
        render();  // the typed text shows in the no-match message
        return;
    }
    query_ = query;
    render();
}

bool BillingUserBottomSheet::isClearShown() const { return !clear_->isHidden(); }

QStringList BillingUserBottomSheet::shownUsers() const {
    return shown_;
}

QString BillingUserBottomSheet::emptyMessage() const { return empty_ ? empty_->text() : QString(); }

void BillingUserBottomSheet::choose(const zt_core::UserInfo& user) {
    zt_core::AppNavigator::pop(this, QVariant::fromValue(user));
}

void BillingUserBottomSheet::closeWithoutChoice() { zt_core::AppNavigator::pop(this); }

void BillingUserBottomSheet::render() {
    // Follows the query, not the raw text: input that reduces to an empty query leaves the button
    // hidden.
    clear_->setVisible(!query_.isEmpty());
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // The old rows remain children of the sheet until their deferred deletion, so they are
            // hidden at once to keep them from showing under the new ones.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // Its label was just scheduled for deletion, so the pointer is dropped before emptyMessage()
    // could read it.
    empty_ = nullptr;
    shown_.clear();
    // An error comes first; without one, users_ still being unset means loading. A loaded but
    // empty list goes on to the message below.
    if (!error_.isEmpty() || !users_) {
        auto* state = new QLabel(error_.isEmpty() ? QStringLiteral("Loading…") : error_, this);
        state->setTextFormat(Qt::PlainText);
        state->setObjectName(error_.isEmpty() ? QStringLiteral("billingUsersLoading") : QStringLiteral("billingUsersError"));
        state->setAlignment(Qt::AlignCenter);
        list_->addWidget(state);
        return;
    }
    const auto matching = payment::matchingBillingUsers(*users_, query_);
    if (matching.empty()) {
        // The flag tells an empty user list from a search without a match, and the message gets
        // the text as typed.
        empty_ = new QLabel(payment::billingUsersEmptyMessage(!users_->empty(), search_->text()), this);
        empty_->setObjectName(QStringLiteral("billingUsersEmpty"));
        empty_->setAlignment(Qt::AlignCenter);
        list_->addWidget(empty_);
        return;
    }
    for (const auto& user : matching) {
        auto* row = new QPushButton(user.userName, this);
        row->setObjectName(QStringLiteral("billingUserRow"));
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 10px;"));
        // The user is captured by value, since the matching list is gone when the click comes.
        connect(row, &QPushButton::clicked, this, [this, user] { choose(user); });
        shown_ << user.userName;
        list_->addWidget(row);
    }
}

}  // namespace rodi

#include "moc_billing_user_bottom_sheet.cpp"
