/*
 * Shows one customer and leads to editing the record, topping up the balance and opening past
 * orders. The page owns a lookup, and each state change of it makes the page drop its present body
 * and build a new one: the customer's sections, an error or a progress text. An edit or a credited
 * top-up does not touch the widgets; it asks the lookup again, and the answer returns through the
 * same rebuild. Since a body can vanish while a pushed page is open, callbacks hold guarded
 * pointers, and the chosen tab lives in an object shared between page and body.
 */
#include "rodi/app/ui/customer/detail/customer_detail_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"
#include "rodi/app/ui/customer/detail/customer_account_tile.h"
#include "rodi/app/ui/customer/list/customer_tile.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/domain/customers/add_balance_cubit.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "zt_data_source/implementation/handlers/add_balance_sync_handler.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/watch_query.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/market_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kCustomerDetailTag = QStringLiteral("CustomerDetail");

QLabel* customerDetailText(const QString& text, const QString& style, QWidget* parent) {
    // Names, phones and notes come from outside: plain text only.
    auto* label = new QLabel(text, parent);
    // Qt's default is to guess the format, so a note holding "<b>paid</b>" would be drawn as
    // markup instead of as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

// Compares the text alone: the address type is left out, so a billing and a shipping row with
// equal text count as the same. Outer spaces are ignored and a missing second line equals an empty
// one, but case matters: "Pune " matches "Pune", "pune" does not.
bool customerDetailSameAddress(const zt_core::CustomerAddress& a, const zt_core::CustomerAddress& b) {
    const auto t = [](const QString& s) { return s.trimmed(); };
    return t(a.addressLine1) == t(b.addressLine1) &&
           t(a.addressLine2.value_or(QString())) == t(b.addressLine2.value_or(QString())) && t(a.city) == t(b.city) &&
           t(a.state) == t(b.state) && t(a.country) == t(b.country) && t(a.pincode) == t(b.pincode);
}

// Gives no country while the session has no cached records; the tax label and the IGST test below
// take the optional as it is.
std::optional<QString> customerDetailStoreCountry() {
    if (const auto& meta = zt_auth::SessionManager::instance().cachedMeta()) return meta->store.country;
    return std::nullopt;
}

// The state is an empty string, not an absent value, while no records are cached.
QString customerDetailStoreState() {
    if (const auto& meta = zt_auth::SessionManager::instance().cachedMeta()) return meta->store.state;
    return QString();
}

}  // namespace

// ---- CustomerBalanceCard ----

CustomerBalanceCard::CustomerBalanceCard(double balance, std::function<void()> onAddBalance, QWidget* parent,
                                         qint64 customerId)
    : QWidget(parent),
      balanceText_(zt_core::NumberFormatter::price(balance, zt_auth::SessionManager::instance().currencyCode())),
      customerId_(customerId) {
    setObjectName(QStringLiteral("customerBalanceCard"));
    // A QWidget subclass paints a style sheet background only with this attribute set; without it
    // the card's colour would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customerBalanceCard { background: #FFF4E8; border-radius: 10px; }"));
    const auto texts = zt_widgets::textsOf(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto* column = new QVBoxLayout;
    column->addWidget(customerDetailText(texts->customer_balance(), QStringLiteral("color: #475467;"), this));
    auto* value = customerDetailText(balanceText_, QStringLiteral("font-size: 22px; font-weight: 700;"), this);
    value->setObjectName(QStringLiteral("customerBalanceValue"));
    column->addWidget(value);
    row->addLayout(column, 1);
    auto* add = new QPushButton(texts->add_balance(), this);
    add->setObjectName(QStringLiteral("addBalanceButton"));
    add->setCursor(Qt::PointingHandCursor);
    // The callback may be empty, in which case a click does nothing.
    connect(add, &QPushButton::clicked, this, [onAddBalance] {
        if (onAddBalance) onAddBalance();
    });
    row->addWidget(add, 0, Qt::AlignVCenter);
    addButton_ = add;
    // Both message labels exist from the start but hidden. Being hidden is what marks them as
    // empty for heldText() and waitingText(), so text set without show() would not be reported.
    held_ = customerDetailText(QString(), QStringLiteral("color: #475467;"), this);
    held_->setObjectName(QStringLiteral("customerBalanceHeld"));
    held_->hide();
    column->addWidget(held_);
    waiting_ = customerDetailText(QString(), QStringLiteral("color: #B54708; font-weight: 600;"), this);
    waiting_->setObjectName(QStringLiteral("customerBalanceWaiting"));
    waiting_->hide();
    column->addWidget(waiting_);
    // Waiting top-ups are matched by customer id, so a card without a positive id does not watch.
    // The same holds where no outbox is registered, and the waiting line then stays hidden.
    if (customerId_ > 0 && zt_core::CoreDependencyInjection::isRegistered<zt_database::SyncOutboxDao>()) {
        // The watch may report after the card is gone, since the page replaces its body with every
        // lookup answer; the guarded pointer turns such a late call into nothing.
        QPointer<CustomerBalanceCard> self(this);
        watch_ = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()->watchUnsyncedTasks(
            [self](const zt_database::SyncOutboxDao::Records& unsynced) {
                if (self) self->showWaiting(unsynced);
            },
            zt_data_source::kAddBalanceTaskType);
    }
}

CustomerBalanceCard::~CustomerBalanceCard() = default;

// Asks isHidden() rather than isVisible(): the latter is also false while a parent is not shown,
// for example inside a closed account card, and the text would then seem to be missing.
QString CustomerBalanceCard::waitingText() const { return waiting_->isHidden() ? QString() : waiting_->text(); }

// Nothing in the card lifts the hold again. When the lookup brings a usable account, the body is
// rebuilt with a fresh card whose button is enabled.
void CustomerBalanceCard::holdTopUps(const QString& reason) {
    addButton_->setEnabled(false);
    held_->setText(reason);
    held_->show();
}

QString CustomerBalanceCard::heldText() const { return held_->isHidden() ? QString() : held_->text(); }

// Works out the text afresh from the list it is handed, so a top-up that has left the list also
// leaves the message. With one waiting top-up of 500 and two refused ones of 300 in all, the card
// shows one line for each group, plus the last error if there is one.
void CustomerBalanceCard::showWaiting(const std::vector<zt_database::SyncOutboxRecord>& unsynced) {
    const WaitingTopUps waiting = WaitingTopUps::of(unsynced, customerId_);
    // Both counts have to be zero before the label goes: a refused top-up still needs telling when
    // nothing else is waiting.
    if (waiting.count == 0 && waiting.refusedCount == 0) {
        waiting_->hide();
        return;
    }
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    QStringList lines;
    if (waiting.count > 0) {
        const QString amount = zt_core::NumberFormatter::price(waiting.amount, currency);
        lines << (waiting.count == 1 ? QStringLiteral("A top-up of %1 is paid and waiting to be sent.").arg(amount)
                                     : QStringLiteral("%1 top-ups of %2 in all are paid and waiting to be sent.")
                                           .arg(waiting.count)
                                           .arg(amount));
        // The error belongs to the waiting group and is left out when there are only refused
        // top-ups.
        if (waiting.lastError) lines << *waiting.lastError;
    }
    // Refused for good, a top-up is never sent: what the customer paid for it
    // is owed back, not on its way to the balance.
    if (waiting.refusedCount > 0) {
        const QString amount = zt_core::NumberFormatter::price(waiting.refusedAmount, currency);
        lines << (waiting.refusedCount == 1
                      ? QStringLiteral("A top-up of %1 was refused by the back office: give the customer the money back.")
                            .arg(amount)
                      : QStringLiteral("%1 top-ups of %2 in all were refused by the back office: give the customer the "
                                       "money back.")
                            .arg(waiting.refusedCount)
                            .arg(amount));
    }
    // Lines are joined by a real line break, which a plain text label keeps.
    waiting_->setText(lines.join(QLatin1Char('\n')));
    waiting_->show();
}

// ---- CustomerDetailBody ----

std::vector<zt_core::CustomerAddress> CustomerDetailBody::displayAddresses(
    const std::vector<zt_core::CustomerAddress>& addresses) {
    // Keeps the order of the input, and of several equal addresses the first, whose type is then
    // the one shown. A billing and a shipping row with the same text leave one entry, so
    // basicInfo() shows a plain tile instead of the address toggle.
    std::vector<zt_core::CustomerAddress> kept;
    for (const auto& address : addresses) {
        // A stored row without any text is no address to show.
        if ((address.addressLine1 + address.addressLine2.value_or(QString()) + address.city + address.state +
             address.country + address.pincode).trimmed().isEmpty()) {
            continue;
        }
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
            return customerDetailSameAddress(k, address);
        });
        if (!seen) kept.push_back(address);
    }
    return kept;
}

// An absent, blank or all-zero date becomes a dash. Other text is trimmed but not parsed, so "
// 1990-05-01 " is shown as "1990-05-01" and a malformed date appears as it came.
QString CustomerDetailBody::displayDate(const std::optional<QString>& date) {
    const QString text = date.value_or(QString()).trimmed();
    return text.isEmpty() || text == QLatin1String("0000-00-00") ? QStringLiteral("-") : text;
}

// Reads the lookup's result while building and copies what its callbacks need later, because the
// next state replaces that result. The tab object is shared with the page, so a choice made here
// outlives this body; the lookup is borrowed, not owned.
CustomerDetailBody::CustomerDetailBody(const GetCustomerResult& shown,
                                       std::shared_ptr<CustomerDetailTab> selectedTab, std::function<void()> onEdit,
                                       GetCustomerCubit* lookup, QWidget* parent)
    : QWidget(parent), selectedTab_(std::move(selectedTab)), lookup_(lookup) {
    const zt_core::CustomerDetail& customer = shown.customer;
    setObjectName(QStringLiteral("customerDetailBody"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    // The heading: name, type, notes and the edit button.
    auto* heading = new QHBoxLayout;
    auto* nameColumn = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    auto* name = customerDetailText(customer.info.fullName(), QStringLiteral("font-size: 20px; font-weight: 600;"), this);
    name->setObjectName(QStringLiteral("customerDetailName"));
    nameRow->addWidget(name);
    nameRow->addWidget(new CustomerTypeBadge(customer.info.customerType, this));
    nameRow->addStretch(1);
    nameColumn->addLayout(nameRow);
    if (const QString notes = customer.info.notes.value_or(QString()); !notes.isEmpty()) {
        nameColumn->addWidget(customerDetailText(notes, QStringLiteral("color: #52606D;"), this));
    }
    heading->addLayout(nameColumn, 1);
    auto* edit = new QPushButton(texts->edit_customer(), this);
    edit->setObjectName(QStringLiteral("customerDetailEdit"));
    edit->setCursor(Qt::PointingHandCursor);
    connect(edit, &QPushButton::clicked, this, [onEdit] {
        if (onEdit) onEdit();
    });
    heading->addWidget(edit, 0, Qt::AlignTop);
    column->addLayout(heading);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E4E7EB;"));
    column->addWidget(divider);
    // A notice comes together with a customer, so it stands above the sections and does not
    // replace them.
    if (shown.notice) {
        auto* notice = customerDetailText(*shown.notice, QStringLiteral("color: #B54708; font-weight: 600;"), this);
        notice->setObjectName(QStringLiteral("customerDetailNotice"));
        column->addWidget(notice);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(10);
    // The form is chosen once, while building: resizing the window does not turn chips into cards
    // until the next lookup answer builds a new body.
    const bool large = zt_core::ContextExt::isLarge(parent ? parent : this);
    const bool mobile = zt_core::ContextExt::isMobile(parent ? parent : this);
    // The three arrays run in step, and the position is also the stored tab index: 0 basic
    // information, 1 account, 2 orders. The parts have no parent yet; both branches below must put
    // all three into a layout, which gives them an owner.
    QWidget* parts[3] = {basicInfo(customer, mobile), accountDetail(shown), orderHistory(customer)};
    const QString titles[3] = {texts->basicInfo(), texts->accountDetail(), texts->orderHistory()};
    const char* names[3] = {"basicInfoChip", "accountDetailChip", "orderHistoryChip"};
    if (large) {
        auto* chips = new QHBoxLayout;
        std::vector<QPushButton*> buttons;
        // An index outside 0 to 2 falls back to basic information, so one chip is chosen in every
        // case. Inside this branch the name `shown` means the tab index and hides the lookup
        // result.
        const int shown = selectedTab_->index < 0 || selectedTab_->index > 2 ? 0 : selectedTab_->index;
        for (int i = 0; i < 3; ++i) {
            auto* chip = new QPushButton(titles[i], content);
            chip->setObjectName(QString::fromLatin1(names[i]));
            chip->setCheckable(true);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #F68E1E; border-radius: 14px; padding: 4px 14px;"
                                               " color: #F68E1E; background: white; }"
                                               "QPushButton:checked { background: #F68E1E; color: white; }"));
            chips->addWidget(chip);
            buttons.push_back(chip);
        }
        chips->addStretch(1);
        sections->addLayout(chips);
        // Everything is captured by value because the click handlers run long after the
        // constructor has returned. Writing the shared index here is what lets the next body open
        // on the same tab.
        const auto show = [buttons, parts, tab = selectedTab_](int index) {
            tab->index = index;
            for (int i = 0; i < 3; ++i) {
                // Set by hand for all three chips, as they form no exclusive group. A click on the
                // chosen chip unchecks it first, and this line checks it again.
                buttons[static_cast<std::size_t>(i)]->setChecked(i == index);
                parts[i]->setVisible(i == index);
            }
        };
        for (int i = 0; i < 3; ++i) {
            connect(buttons[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [show, i] { show(i); });
            sections->addWidget(parts[i]);
        }
        // Runs after the parts have been added to the layout: making a widget visible while it has
        // no parent would open it as a window of its own.
        show(shown);
    } else {
        // One expandable card per section: basic information open, the others closed.
        for (int i = 0; i < 3; ++i) {
            // The cards are independent of each other, so several may be open. They do not write
            // the shared tab index, so a rebuilt body starts again with basic information open.
            auto* card = cart_options::section(QString::fromLatin1(names[i]).replace(QStringLiteral("Chip"), QStringLiteral("Card")), content);
            auto* cardColumn = cart_options::sectionLayout(card);
            auto* header = new QToolButton(card);
            header->setObjectName(QString::fromLatin1(names[i]).replace(QStringLiteral("Chip"), QStringLiteral("Header")));
            header->setText(titles[i]);
            header->setCheckable(true);
            header->setChecked(i == 0);
            header->setToolButtonStyle(Qt::ToolButtonTextOnly);
            header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            header->setStyleSheet(QStringLiteral("QToolButton { border: none; text-align: left; font-weight: 600; padding: 6px; }"));
            cardColumn->addWidget(header);
            cardColumn->addWidget(parts[i]);
            // The header was checked before its signal is connected below, so the first visibility
            // has to be set here. It comes after addWidget(), when the part already has a parent.
            parts[i]->setVisible(i == 0);
            QWidget* part = parts[i];
            // The part is the context object, so the connection ends when the part is destroyed.
            connect(header, &QToolButton::toggled, part, [part](bool open) { part->setVisible(open); });
            sections->addWidget(card);
        }
    }
    sections->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
}

// The labels and values in the order they were added, including the address list while it is still
// folded and a company's contact person.
std::vector<std::pair<QString, QString>> CustomerDetailBody::basicInfoRows() const { return basicRows_; }

// Fills basicRows_ alongside the widgets, so it must run once per body; a second call would add
// the rows again. A company shows its name, tax number and contact person, while other customers
// show gender, email and dates.
QWidget* CustomerDetailBody::basicInfo(const zt_core::CustomerDetail& customer, bool mobile) {
    const auto texts = zt_widgets::textsOf(this);
    const zt_core::CustomerInfo& info = customer.info;
    const bool company = info.customerType == zt_core::CustomerType::company;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerBasicInfo"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    int placed = 0;
    const int perRow = mobile ? 1 : 2;
    // Holds `grid` and `placed` by reference: the contact person part below points them at a new
    // grid and keeps using this same helper.
    const auto tile = [&](const QString& label, const QString& value) {
        basicRows_.emplace_back(label, value);
        auto* cell = new QWidget(box);
        cell->setMinimumWidth(mobile ? 0 : 300);
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(2);
        cellColumn->addWidget(customerDetailText(label, QStringLiteral("font-weight: 600;"), cell));
        auto* shown = customerDetailText(value, QStringLiteral("color: #344054;"), cell);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cellColumn->addWidget(shown);
        // Fills the grid row by row. With two per row the third tile has placed = 2, which gives
        // row 1, column 0; on mobile the column is always 0.
        grid->addWidget(cell, placed / perRow, placed % perRow);
        ++placed;
    };
    const QString dash = QStringLiteral("-");
    if (company) tile(texts->companyName(), customer.companyInfo ? customer.companyInfo->companyName : dash);
    tile(texts->phone(), info.phone);
    if (!company) {
        tile(texts->gender(), info.gender.value_or(QString()).isEmpty() ? dash : *info.gender);
        tile(texts->email(), info.email.value_or(QString()));
        tile(texts->dob(), displayDate(info.DOB));
        tile(texts->anniversary(), displayDate(info.anniversary));
    }
    const auto addresses = displayAddresses(customer.addresses);
    // One distinct address becomes a tile, two or more go behind the toggle further down, and none
    // adds nothing.
    if (addresses.size() == 1) tile(texts->address(), addresses.front().address());
    const QString gst = customer.companyInfo ? customer.companyInfo->gstNumber : QString();
    if (company) tile(QStringLiteral("GST"), gst.isEmpty() ? dash : gst);
    tile(zt_core::MarketUtils::customerPanLikeLabelForCountry(customerDetailStoreCountry(), company),
         customer.identity.panNumber.value_or(QString()));
    std::vector<zt_core::TaxAddress> taxAddresses;
    // Takes the customer's full address list, not the shortened one: merging equal addresses drops
    // the type of the later row, and the tax test is given type and state together.
    for (const auto& address : customer.addresses)
        taxAddresses.push_back({zt_core::addressTypeKey(address.addressType), address.state});
    // The rule is asked for companies alone; other customers show "No" without it.
    const bool igst = company && zt_core::MarketUtils::isApplyIGST(taxAddresses, gst, customerDetailStoreCountry(),
                                                                   customerDetailStoreState());
    tile(QStringLiteral("IGST Applicable"), igst ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (zt_core::SettingHelper::isEnablePriceListEnabled()) {
        tile(QStringLiteral("Price Id"), customer.priceListId ? QString::number(*customer.priceListId) : QStringLiteral("N/A"));
    }
    column->addLayout(grid);
    if (addresses.size() >= 2) {
        auto* toggle = new QToolButton(box);
        toggle->setObjectName(QStringLiteral("viewAddressToggle"));
        toggle->setText(QStringLiteral("View Address"));
        toggle->setCheckable(true);
        column->addWidget(toggle);
        auto* list = new QWidget(box);
        list->setObjectName(QStringLiteral("viewAddressList"));
        auto* listColumn = new QVBoxLayout(list);
        for (const auto& address : addresses) {
            const QString type = zt_core::addressTypeKey(address.addressType);
            // Recorded although the list starts hidden, so basicInfoRows() does not depend on the
            // toggle.
            basicRows_.emplace_back(type, address.address());
            listColumn->addWidget(customerDetailText(type, QStringLiteral("font-weight: 600;"), list));
            listColumn->addWidget(customerDetailText(address.address(), QStringLiteral("color: #344054;"), list));
        }
        // Matches the unchecked toggle; from here on the toggle's signal alone shows and hides the
        // list.
        list->hide();
        connect(toggle, &QToolButton::toggled, list, &QWidget::setVisible);
        column->addWidget(list);
    }
    if (company) {
        auto* dotted = new QFrame(box);
        dotted->setFrameShape(QFrame::HLine);
        dotted->setStyleSheet(QStringLiteral("border-top: 1px dotted #9AA5B1;"));
        column->addWidget(dotted);
        column->addWidget(customerDetailText(QStringLiteral("Contact Person"), QStringLiteral("font-weight: 700;"), box));
        // Starts the second block at row 0. The first grid already belongs to the column, so
        // pointing `grid` elsewhere loses nothing, but both variables must be reset before the
        // next tile.
        placed = 0;
        grid = new QGridLayout;
        const auto& c = customer.companyInfo;
        const QString contactName = c ? c->companyContactPersonName.value_or(QString()) : QString();
        const QString contactPhone = c ? c->companyContactPersonPhone.value_or(QString()) : QString();
        tile(texts->name(), contactName.isEmpty() ? dash : contactName);
        // Without a phone of the contact person, the customer's own number stands in. The email
        // below is the customer's own in every case.
        tile(texts->phone(), contactPhone.isEmpty() ? info.phone : contactPhone);
        tile(texts->email(), info.email.value_or(QString()));
        column->addLayout(grid);
    }
    return box;
}

// Puts the balance card above the account figures and decides whether a top-up may be started at
// all.
QWidget* CustomerDetailBody::accountDetail(const GetCustomerResult& shown) {
    const zt_core::CustomerDetail& customer = shown.customer;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerAccountSection"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<CustomerDetailBody> self(this);
    // The configured multiplier; a program without its configuration counts 1.
    const qint64 multiplier = zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()
                                  ? zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->customerBalanceMultiplier
                                  : 1;
    const double balance = validateCustomerBalance(customer.accountDetail.balance, multiplier);
    // The customer is copied into the callback, since `shown` refers to the lookup's state and may
    // be gone by the time of the click. The guarded pointer covers a body that has already been
    // replaced.
    auto* card = new CustomerBalanceCard(balance, [self, customer] {
        if (self) zt_logging::runGuarded(self->addBalance(customer), kCustomerDetailTag);
    }, box, customer.info.customerID);
    // The local record has no account: a top-up waits for the back office's.
    if (!shown.fromBackOffice) {
        // Two reasons for the same hold: with a notice the account is reported as not given,
        // without one the answer is still awaited and a later rebuild can free the button.
        card->holdTopUps(shown.notice ? QStringLiteral("The back office has not given this customer's account; no "
                                                       "top-up can be taken.")
                                      : QStringLiteral("Waiting for the customer's account from the back office…"));
    } else if (customer.accountDetail.accountId <= 0) {
        // A top-up is booked against the account id that addBalance() passes on, so an id of 0 or
        // less leaves nothing to book it to.
        card->holdTopUps(QStringLiteral("The back office holds no account for this customer; no top-up can be taken."));
    }
    column->addWidget(card);
    column->addWidget(new CustomerAccountDetailWidget(customer, box));
    return box;
}

// The customer comes by value so that it lives in the coroutine's frame; a reference could dangle
// once the body is replaced during the wait.
QCoro::Task<void> CustomerDetailBody::addBalance(zt_core::CustomerDetail customer) {
    // The body is built again whenever the lookup answers (the back office's
    // copy may land while the top-up page is open): the refresh goes to the
    // lookup, which outlives this body.
    QPointer<GetCustomerCubit> lookup(lookup_);
    const QString phone = customer.info.phone;
    // The body itself is last used here, before the wait. After it the code touches only the
    // coroutine's own copies and the guarded lookup.
    auto opening = AddCustomerBalancePage::navigate(this, customer.info, customer.accountDetail.accountId,
                                                    customer.identity.panNumber.value_or(QString()), phone);
    const QVariant done = co_await std::move(opening);
    // A credited top-up: the new balance is the back office's.
    if (done.toBool() && lookup) co_await lookup->getCustomerOnline(phone, customer.info.customerID);
}

QWidget* CustomerDetailBody::orderHistory(const zt_core::CustomerDetail& customer) {
    const auto texts = zt_widgets::textsOf(this);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerOrderHistory"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // An empty history returns early with a centred text, so the section is never blank.
    if (customer.orders.isEmpty()) {
        auto* none = customerDetailText(texts->no_order_history(), QString(), box);
        none->setObjectName(QStringLiteral("noOrderHistory"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return box;
    }
    QPointer<CustomerDetailBody> self(this);
    for (int i = 0; i < customer.orders.size(); ++i) {
        const QString orderId = customer.orders[i];
        // The id travels as the request's value, never pasted into a path here.
        auto* row = new QPushButton(QStringLiteral("# %1    %2").arg(i + 1).arg(orderId), box);
        row->setObjectName(QStringLiteral("customerOrderRow"));
        row->setProperty("orderId", orderId);
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 8px; border-bottom: 1px solid #E4E7EB;"));
        row->setCursor(Qt::PointingHandCursor);
        // The id is captured by value because the loop variable is gone by the time of a click.
        connect(row, &QPushButton::clicked, this, [self, orderId] {
            if (self) zt_logging::runGuarded(OrderDetailPage::navigate(self, orderId), kCustomerDetailTag);
        });
        column->addWidget(row);
    }
    return box;
}

// ---- CustomerDetailPage ----

void CustomerDetailPage::navigate(QWidget* context, qint64 customerId) {
    // The push is started and not waited for; the caller learns nothing about when the page
    // closes.
    zt_logging::runGuarded(zt_core::AppNavigator::push(context, new CustomerDetailPage(customerId)), kCustomerDetailTag);
}

CustomerDetailPage::CustomerDetailPage(qint64 customerId, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customerDetailPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customerDetailPage { background: #F5F7FA; }"));
    // As a child of the page the lookup outlives the bodies, which come and go, and ends with the
    // page.
    lookup_ = new GetCustomerCubit({}, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new zt_widgets::ActionAppBar(zt_widgets::textsOf(this)->customerDetail(), {}, true, this));
    // The order matters: connect first, then draw the present state, then start the lookup. A
    // state that the lookup sets straight away would be missed if the connection came after the
    // call.
    connect(lookup_, &zt_core::StateNotifier::stateChanged, this, &CustomerDetailPage::render);
    render();
    zt_logging::runGuarded(lookup_->getCustomer(customerId, true), kCustomerDetailTag);
}

void CustomerDetailPage::render() {
    if (body_) {
        // The old body is deleted later, not at once, because this may run while its own code is
        // still active: addBalance() awaits the refresh that leads here. Hiding it takes it out of
        // the layout's space until then.
        body_->hide();
        body_->deleteLater();
    }
    const GetCustomerState& state = lookup_->state();
    QPointer<CustomerDetailPage> self(this);
    if (const auto* found = std::get_if<GetCustomerResult>(&state)) {
        // Each new body gets the same tab object, which is how the chosen tab survives the
        // rebuild.
        body_ = new CustomerDetailBody(*found, selectedTab_, [self] {
            if (self) zt_logging::runGuarded(self->handleEdit(), kCustomerDetailTag);
        }, lookup_, this);
    } else {
        // A state that is neither a customer nor an error counts as still loading.
        const auto* error = std::get_if<GetCustomerError>(&state);
        auto* label = customerDetailText(error ? error->message : QStringLiteral("Loading…"), QString(), this);
        label->setObjectName(error ? QStringLiteral("customerDetailError") : QStringLiteral("customerDetailProgress"));
        label->setAlignment(Qt::AlignCenter);
        body_ = label;
    }
    // The cast relies on the constructor having set a QVBoxLayout. The stretch of 1 gives the body
    // the height left under the app bar.
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
    // A child created after its parent became visible starts hidden, so it has to be shown
    // explicitly.
    body_->show();
}

// Edits the customer now on show and loads the saved record again, which rebuilds the body.
QCoro::Task<void> CustomerDetailPage::handleEdit() {
    // Points into the lookup's state, which an answer arriving later can replace; it is therefore
    // read before the wait below and not after it.
    const auto* found = std::get_if<GetCustomerResult>(&lookup_->state());
    if (!found) co_return;
    zt_core::AddCustomerParam param;
    param.customer = zt_core::SelectedCustomer::fromCustomerDetail(found->customer);
    param.flag = false;  // no credit-balance card
    QPointer<CustomerDetailPage> self(this);
    const auto saved = co_await AddCustomerPage::navigate(this, param);
    // The page may be gone once the edit page closes, and leaving without saving gives no record;
    // either way there is nothing to load. The id is taken from the saved record, not from the one
    // the page was opened with.
    if (self && saved) co_await self->lookup_->getCustomer(saved->info.customerID, true);
}

}  // namespace rodi

#include "moc_customer_detail_view.cpp"
