// The soak's steps on the customers' accounts, on the real pages by clicks
// and keys: a sale left on a demo customer's credit or paid by UPI, the
// credit settled in cash from the On Credit page, a balance topped up in
// cash from the customer's detail. Each post may meet the step's fault; the
// books then hold each payment booked once or kept once.

#include <array>

#include <QListView>
#include <QListWidget>
#include <QRadioButton>

#include "../ui/customer_rows.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/app/ui/payment/credit_note/credit_note_page.h"
#include "rodi/app/ui/orders/credit_settlement/credit_settlement_launcher.h"
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "rodi/domain/customers/add_balance_cubit.h"
#include "soak_walk.h"
#include "zt_widgets/payment/payable_amount_banner.h"

namespace rodi_soak {

using namespace rodi;

namespace {

// Patterns for armFault; the star takes the place of the merchant's id in the path.
constexpr const char* kSettlementPost = "POST v1/merchant/*/creditSettlement";
constexpr const char* kTopUpPost = "POST v1/merchant/*/postAdvancePayment";

// Demo customers the walk sells to on credit and tops up: the simulator
// knows them by phone from its start (customer n answers to 98 and n in
// eight digits).
constexpr std::array<std::int64_t, 3> kCustomers{2, 3, 4};
// Demo customers holding credit notes from earlier refunds (one, or two of
// which the second is part redeemed).
constexpr std::array<std::int64_t, 3> kNoteHolders{1, 5, 9};

// Pads the number with zeros to eight digits after the 98: customer 2 gives 9800000002.
QString phoneOf(std::int64_t customer) { return QStringLiteral("98%1").arg(customer, 8, 10, QChar(u'0')); }

std::string plainText(const QString& s) { return s.toStdString(); }

// The shown confirmation titled so: its "Later" (cancel) or its confirm.
QPushButton* confirmationButton(QWidget* scope, const QString& title, bool confirm) {
    // Several dialogs can carry the same object name, so hidden ones and those with another title
    // are passed over. The confirm button is known by its ztRole property, the cancel button by
    // its object name. A null result means the dialog is not up yet, which lets callers poll this
    // function.
    for (auto* dialog : scope->findChildren<QWidget*>(QStringLiteral("confirmDialog"))) {
        auto* shownTitle = dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"));
        if (!dialog->isVisible() || !shownTitle || shownTitle->text() != title) continue;
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (confirm ? button->property("ztRole").toString() == QLatin1String("confirmConfirm")
                        : button->objectName() == QLatin1String("confirmCancel")) {
                return button;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Turns a step already drawn into an account step, or changes its tender. One number is taken from
// the generator whatever the step is, so later draws do not shift with the action. Rolls 0 and 1
// settle, 2 and 3 top up, 4 bills an online order; for a sale, 5 and 6 mean credit, 7 and 8 UPI, 9
// a credit note and 10 a voucher. Rolls from 11 up leave the step as it was.
void drawAccounts(std::mt19937& random, Step& step) {
    // One step in ten settles a credit, one in ten tops up a balance, one in
    // twenty bills an online order; of the sales by tap, scan or bill back, a
    // fifth go on credit and a fifth by UPI; of the sales by tap or scan, one
    // in twenty is paid by a credit note and one in twenty by a gift voucher.
    const std::uint32_t roll = random() % 20u;
    // A held bill brought back counts as a sale for credit and UPI but not for notes and vouchers:
    // a roll of 9 leaves it unchanged.
    const bool sale = step.action == Action::sellByTap || step.action == Action::sellByScan ||
                      step.action == Action::billHeldBack;
    if (roll < 2u) {
        step.action = Action::settleCredit;
    } else if (roll < 4u) {
        step.action = Action::topUpBalance;
    } else if (roll < 5u) {
        step.action = Action::billOnlineOrder;
    } else if (sale && roll < 9u) {
        step.tender = roll < 7u ? Tender::onCredit : Tender::upi;
    } else if ((step.action == Action::sellByTap || step.action == Action::sellByScan) && roll < 11u) {
        step.tender = roll < 10u ? Tender::creditNote : Tender::voucher;
    }
}

// Chooses the step's customer on the billing page by typing the phone. An empty result means the
// sale can go on, with the customer chosen or none needed; any other text says why the step is
// skipped.
std::string SoakWalkTest::pickCustomer(const Step& step) {
    const bool note = step.tender == Tender::creditNote;
    // A life of the till (soak_lives) takes a customer on credit too: its
    // phone is typed on the pages alone.
    if ((step.tender != Tender::onCredit && !note) || step.action == Action::sellSplit ||
        (!office && !accounts_ && !(redemptions_ && note))) {
        // A customer is needed for credit and credit note tenders, and not for a split sale. Where
        // office is null, accounts_ lets both tenders through, while redemptions_ lets through the
        // credit note alone.
        return {};
    }
    // The pick wraps round the list: 7 % 3 is 1, which gives customer 3 for credit and note holder
    // 5 for a credit note.
    const QString phone = phoneOf(note ? kNoteHolders[step.pick % kNoteHolders.size()] : kCustomers[step.pick % kCustomers.size()]);
    BillingStateHolders& holders = billing_->pageState().holders();
    // The right customer is already on the cart, so nothing is typed.
    if (holders.selectedCustomer().state() && holders.selectedCustomer().state()->phone == phone) return {};
    cart::CustomerSearchField* field = nullptr;
    if (!zt_testing::spinUntil([&] { return (field = roadShown<cart::CustomerSearchField>()) != nullptr; }, 5000)) {
        return "skipped: no customer field";
    }
    if (!field->searchField() || !field->searchField()->lineEdit()) return "skipped: the customer field has no text box";
    QLineEdit* edit = field->searchField()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Typed by hand: billing's scanner takes a burst for a barcode.
    for (QChar c : phone) {
        QTest::keyClick(edit, c.toLatin1());
        // Moves the scanner's clock on by 200 for each key, so the ten digits of a phone are
        // spread over 2000 instead of falling on one instant.
        scanNow += 200;
    }
    QWidget* row = nullptr;
    if (!zt_testing::spinUntil([&] { return (row = roadShownNamed<QWidget>(QStringLiteral("customerResultRow"))) != nullptr; },
                               15000)) {
        return "skipped: the customer's phone found nobody";
    }
    // A widget set on a list item is a child of the list's viewport, and the viewport's parent is
    // the list. The click then goes to the viewport at the row's centre, so that the list itself
    // sees an item click; the row's geometry is already in the viewport's coordinates. A row
    // outside such a list is clicked directly.
    QWidget* viewport = row->parentWidget();
    auto* list = viewport ? qobject_cast<QListWidget*>(viewport->parentWidget()) : nullptr;
    if (list) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->geometry().center());
    else QTest::mouseClick(row, Qt::LeftButton);
    // The click has worked once the cubit holds this phone; going on earlier could start the sale
    // without its customer.
    if (!zt_testing::spinUntil([&] {
            return holders.selectedCustomer().state() && holders.selectedCustomer().state()->phone == phone;
        })) {
        return "skipped: the customer was not chosen";
    }
    return {};
}

// Pays the whole sale with the step's tender and fills in tenders with what the books should
// expect. Credit notes and vouchers have their own pages and are handed on; credit and UPI share
// the embedded sheet and its accept button.
std::string SoakWalkTest::takeOnAccount(const Step& step, PaymentPage* payment, std::map<std::string, std::int64_t>& tenders) {
    if (step.tender == Tender::creditNote) return takeCreditNote(step, payment, tenders);
    if (step.tender == Tender::voucher) return takeVoucher(step, payment, tenders);
    const bool credit = step.tender == Tender::onCredit;
    // Accepting may close and destroy the page, and the guard then turns null, so the second tap
    // checks it before touching the sheet.
    const QPointer<PaymentPage> page(payment);
    if (!tapTile(credit ? QStringLiteral("Credit Sale") : QStringLiteral("UPI"))) {
        return credit ? "skipped: no credit sale tender" : "skipped: no UPI tender";
    }
    // Worked out before the accept is clicked, while the page is still there to ask for its total.
    // A total of 200.50 is entered as 20050.
    tenders = {{credit ? "PAYMENT_CREDIT" : "PAYMENT_UPI", zt_core::toMinorUnits(payment->total())}};
    QPushButton* accept = payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton"));
    if (!accept) return "skipped: the tender's sheet has no accept";
    QTest::mouseClick(accept, Qt::LeftButton);
    // The second tap of a double tap, in the same turn of the event loop.
    if (step.interruption == Interruption::doubleTap && page && page->embeddedSheet()) {
        // The button is looked up again, since the first tap may have removed the one clicked
        // before.
        if (auto* again = page->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton"))) {
            QTest::mouseClick(again, Qt::LeftButton);
        }
    }
    return {};
}

// Pays with one unspent note of the customer, and with cash for whatever the note does not cover.
// The customer must already be chosen, as the page lists that customer's notes.
std::string SoakWalkTest::takeCreditNote(const Step& step, PaymentPage* payment, std::map<std::string, std::int64_t>& tenders) {
    const QPointer<PaymentPage> page(payment);
    // Total and tender count are read now: the page may be gone after the note is used, and the
    // count is how a new tender is noticed.
    const std::int64_t total = zt_core::toMinorUnits(payment->total());
    const std::size_t before = payment->tenders().size();
    // Its tile opens the customer's notes, not an amount sheet.
    QLabel* tile = nullptr;
    // A page that has gone ends the wait at once; the tile is then still null and the step is
    // skipped.
    zt_testing::spinUntil([&] {
        if (!page) return true;
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String("Credit Note") && label->isVisible()) tile = label;
        }
        return tile != nullptr;
    });
    if (!tile) return "skipped: no credit note tender";
    // The label is the title inside the tile, so the click goes to its parent.
    QTest::mouseClick(tile->parentWidget(), Qt::LeftButton);
    CreditNotePage* notes = nullptr;
    QRadioButton* unused = nullptr;
    // Ids of the notes already spent, so that a row for one of them is passed over.
    const std::set<QString> redeemed = notesRedeemed();
    // Drawn once the back office's list is in (or it failed, or there is no
    // customer): a list whose notes are all spent has nothing more to come,
    // and waiting on it out would cost the wait's whole guard.
    const auto shownNamed = [&](const char* name) {
        auto* widget = notes ? notes->findChild<QWidget*>(QLatin1String(name)) : nullptr;
        return widget && widget->isVisible();
    };
    // Page and row are looked up afresh on each turn, because the list may be redrawn between
    // turns and a pointer from the turn before could be stale.
    zt_testing::spinUntil([&] {
        notes = roadShown<CreditNotePage>();
        unused = nullptr;
        for (auto* radio : notes ? notes->findChildren<QRadioButton*>() : QList<QRadioButton*>()) {
            // Takes everything after the first underscore: creditNoteRow_12 gives 12.
            const QString id = radio->objectName().section(QLatin1Char('_'), 1);
            if (radio->objectName().startsWith(QStringLiteral("creditNoteRow_")) && !redeemed.count(id) && radio->isVisible()) {
                unused = radio;
                break;
            }
        }
        // The customer's card has to be visible together with the rows or the empty notice before
        // the list counts as drawn.
        const bool listed = shownNamed("creditNoteCustomerCard") &&
                            (shownNamed("creditNoteRows") || shownNamed("creditNoteEmpty"));
        return unused != nullptr || listed || shownNamed("creditNoteError") || shownNamed("creditNoteNoCustomer");
    }, 15000);
    if (!unused) return "skipped: the customer has no credit note left";
    const QString noteId = unused->objectName().section(QLatin1Char('_'), 1);
    QTest::mouseClick(unused, Qt::LeftButton);
    QPushButton* use = nullptr;
    if (!zt_testing::spinUntil([&] {
            use = notes ? notes->findChild<QPushButton*>(QStringLiteral("creditNoteAction")) : nullptr;
            return use && use->isVisible() && use->isEnabled();
        })) {
        return "skipped: the credit note cannot be chosen";
    }
    QTest::mouseClick(use, Qt::LeftButton);
    // A note that pays the whole closes the payment page with the sale.
    if (!zt_testing::spinUntil([&] { return !page || page->tenders().size() > before; }, 15000)) {
        return "skipped: the credit note was not taken (" + plainText(page->lastMessage()) + ")";
    }
    // Noted before the paths part, so the note counts as spent whether or not it covered the whole
    // sale.
    redeemNote(noteId);
    // The page closed on the note alone, so the note paid the total read at the start.
    if (!page) {
        tenders = {{"PAYMENT_CREDIT_NOTE", total}};
        return {};
    }
    // What the note paid is worked out from what is left: a total of 50000 with 20000 remaining
    // means 30000 by note and 20000 in cash.
    const std::int64_t rest = page->remainingMinor();
    tenders = {{"PAYMENT_CREDIT_NOTE", total - rest}};
    // Nothing is left to pay but the page is still open, so it may be waiting for a confirmation.
    if (rest == 0) {
        confirmIfAsked(payment);
        return {};
    }
    tenders["PAYMENT_CASH"] = rest;
    return restInCash(step, payment);
}

// Leaves billing through the drawer's entry of this title. The result is true when the entry was
// clicked and, if the cart held items, the question about leaving them was answered too.
bool SoakWalkTest::openDrawerEntry(const char* title) {
    // Read before the drawer is used, because it decides at the end whether a question is to be
    // expected.
    const bool cartLeft = !billing_->pageState().holders().cart().getCartItems().empty();
    if (!press("billingDrawerButton")) return false;
    QWidget* drawer = roadWaitNamed("navigationDrawer");
    if (!drawer) return false;
    // Guarded, since unfolding a section below spins the event loop and the entry could be
    // destroyed meanwhile.
    QPointer<QPushButton> entry;
    for (auto* button : drawer->findChildren<QPushButton*>(QStringLiteral("drawerEntry"))) {
        if (button->property("entryTitle").toString() == QLatin1String(title)) entry = button;
    }
    if (!entry) {
        // Lists the titles that are there, to help trace a skipped step, and then closes the
        // drawer with Escape so that the next step does not meet it open.
        std::string titles;
        for (auto* button : drawer->findChildren<QPushButton*>(QStringLiteral("drawerEntry"))) {
            titles += (titles.empty() ? "" : ", ") + plainText(button->property("entryTitle").toString());
        }
        std::fprintf(stderr, "soak   no %s in the drawer (it lists %s)\n", title, titles.c_str());
        QTest::keyClick(drawer, Qt::Key_Escape);
        return false;
    }
    // An entry in a folded section exists but is hidden. The name of the list around it leads to
    // the header: drawerEntries_orders would give drawerSection_orders, and a click on that
    // unfolds the section.
    if (!entry->isVisible()) {
        // Its section's header, named as its list is ("drawerEntries_<section>").
        const QString section = entry->parentWidget()->objectName().section(QLatin1Char('_'), 1);
        auto* header = drawer->findChild<QAbstractButton*>(QStringLiteral("drawerSection_") + section);
        if (!header) return false;
        QTest::mouseClick(header, Qt::LeftButton);
    }
    if (!zt_testing::spinUntil([&] { return entry && entry->isVisible(); })) return false;
    QTest::mouseClick(entry, Qt::LeftButton);
    // A cart left by an earlier step makes billing ask first; nothing was
    // taken for it, so it goes.
    return !cartLeft || press("clearCartDiscardAndLeave");
}

// Settles one earlier credit sale in cash: finds it on the On Credit page by the customer's phone,
// accepts the amount offered and pays it. Each "skipped" return comes before the accept is
// clicked, so nothing has been taken by then; after the click the step is recorded whatever the
// answer.
std::string SoakWalkTest::settleCredit(const Step& step) {
    // The credit sales the back office holds with something still due,
    // newest last; each settled once, whole.
    const std::vector<CreditDue> candidates = creditDue();
    if (candidates.empty()) return "skipped: no credit sale to settle";
    // Both lines use the same index, so order and customer belong to one sale: a pick of 7 among 3
    // candidates takes the one at index 1.
    const std::string orderId = candidates[step.pick % candidates.size()].orderId;
    const std::int64_t customerId = candidates[step.pick % candidates.size()].customerId;
    // The id is 0 when the booked order names no customer, and without it there is no phone to
    // search by.
    if (customerId <= 0) return "skipped: the credit sale names no customer";
    if (!openDrawerEntry("On Credit")) return "skipped: no On Credit in the drawer";
    OnCreditPage* page = nullptr;
    if (!zt_testing::spinUntil([&] { return (page = roadShown<OnCreditPage>()) != nullptr; }, 15000)) {
        return "skipped: no On Credit page";
    }
    const QPointer<OnCreditPage> guard(page);
    QLineEdit* search = page->searchField()->lineEdit();
    zt_testing::spinUntil([&] { return search->isVisible(); });
    search->setFocus();
    for (QChar c : phoneOf(customerId)) {
        QTest::keyClick(search, c.toLatin1());
        scanNow += 200;
    }
    QTest::keyClick(search, Qt::Key_Return);
    UnpaidOrderListWidget* card = nullptr;
    zt_testing::spinUntil([&] {
        // Cards are read once the cubit holds a result, and matched on the exact order id, as one
        // customer may have several unpaid orders.
        if (!guard || !std::holds_alternative<UnpaidOrdersListResult>(guard->cubit()->state())) return false;
        for (auto* c : guard->cards()) {
            if (plainText(c->idButton()->text()) == orderId) card = c;
        }
        return card != nullptr;
    }, 20000);
    if (!card) return "skipped: " + orderId + " is not listed on credit";
    // Space chooses the card from the keyboard; the settle button turning on shows that the choice
    // has been taken.
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);
    if (!zt_testing::spinUntil([&] { return guard && guard->settleButton()->isEnabled(); })) return "skipped: nothing to settle";
    QTest::mouseClick(page->settleButton(), Qt::LeftButton);
    SettleAmountDialog* amount = nullptr;
    if (!zt_testing::spinUntil([&] { return (amount = roadShown<SettleAmountDialog>()) != nullptr; })) {
        return "skipped: no amount to settle";
    }
    // The amount the dialog offers is what the books will expect, so it is read before Return
    // accepts it: 350.50 becomes 35050.
    const std::int64_t due = zt_core::toMinorUnits(amount->amountField()->text().toDouble());
    QTest::keyClick(amount->numpad(), Qt::Key_Return);
    PaymentPage* payment = nullptr;
    if (!zt_testing::spinUntil([&] { return (payment = shownPayment()) != nullptr; })) return "skipped: no payment page";
    // Set just before the cash is accepted, and for this post alone, so that the fault meets the
    // settlement and not the requests that opened the pages.
    armFault(step, kSettlementPost);
    if (!tapTile(QStringLiteral("Cash"))) return "skipped: no cash tender";
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    AccountTaken taken;
    taken.step = step.index;
    taken.kind = AccountTaken::Kind::settlement;
    taken.customerId = customerId;
    taken.orderIds = {orderId};
    taken.tenders = {{"PAYMENT_CASH", due}};
    // The payment is announced while its answer is still out; recordAccount enters it in the books
    // at the end, once it is known whether the money was given back.
    postingAccount(step, taken);
    // Paid: applied (its success), kept (the launcher done, no success) or
    // refused (the back office's reason, and what to do with the money).
    QPushButton* refusedLater = nullptr;
    QPushButton* givenBack = nullptr;
    zt_testing::spinUntil([&] {
        // Both buttons of the refusal dialog must be found before it counts as shown, as either
        // may be clicked below.
        refusedLater = confirmationButton(scope, QStringLiteral("Settlement Refused"), false);
        givenBack = confirmationButton(scope, QStringLiteral("Settlement Refused"), true);
        return roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute")) || (refusedLater && givenBack) ||
               (!CreditSettlementLauncher::isRunning() && !shownPayment());
    }, 30000);
    std::string outcome = "settled " + orderId + " " + std::to_string(due);
    if (refusedLater && givenBack) {
        // Withdrawn means the cash went back to the customer. With keepOnFailure set the step
        // clicks "Later" and the payment stays in the books as taken.
        taken.withdrawn = !step.keepOnFailure;
        QTest::mouseClick(step.keepOnFailure ? refusedLater : givenBack, Qt::LeftButton);
        outcome += step.keepOnFailure ? ": refused, kept" : ": refused, given back";
    } else if (roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute"))) {
        outcome += ": booked";
    } else {
        // Reached without a success or a refusal: a launcher still running means that the 30
        // seconds ran out, a finished one that the payment was kept.
        outcome += CreditSettlementLauncher::isRunning() ? ": no answer" : ": waiting";
    }
    recordAccount(taken);
    return outcome;
}

// Tops up a customer's balance in cash: finds the customer by phone, opens the account detail,
// types the amount and pays it. As with a settlement, nothing is recorded for a step skipped
// before the accept is clicked.
std::string SoakWalkTest::topUpBalance(const Step& step) {
    const std::int64_t customerId = kCustomers[step.pick % kCustomers.size()];
    if (!openDrawerEntry("All Customers")) return "skipped: no All Customers in the drawer";
    CustomersPage* customers = nullptr;
    QLineEdit* search = nullptr;
    if (!zt_testing::spinUntil([&] {
            customers = roadShown<CustomersPage>();
            auto* f = customers ? customers->findChild<cart::CustomerSearchField*>() : nullptr;
            // The search box is assigned first and the field's visibility is asked after it, so
            // the field is not touched while it is null.
            return (search = f ? f->searchField()->lineEdit() : nullptr) != nullptr && f->isVisible();
        }, 20000)) {
        return "skipped: no customers page";
    }
    search->setFocus();
    for (QChar c : phoneOf(customerId)) {
        QTest::keyClick(search, c.toLatin1());
        scanNow += 200;
    }
    QWidget* result = nullptr;
    if (!zt_testing::spinUntil([&] { return (result = roadShownNamed<QWidget>(QStringLiteral("customerResultRow"))) != nullptr; },
                               20000)) {
        return "skipped: the customer's phone found nobody";
    }
    QTest::mouseClick(result, Qt::LeftButton);
    auto* chip = qobject_cast<QPushButton*>(roadWaitNamed("accountDetailChip", 20000));
    if (!chip) return "skipped: no account detail";
    QTest::mouseClick(chip, Qt::LeftButton);
    // The button can be on the page before it is enabled, and a click on a disabled button does
    // nothing, so both are waited for.
    if (!zt_testing::spinUntil([&] {
            auto* add = roadShownNamed<QAbstractButton>(QStringLiteral("addBalanceButton"));
            return add && add->isEnabled();
        }, 15000)) {
        return "skipped: Add Balance stays off";
    }
    press("addBalanceButton");
    AddCustomerBalancePage* topUp = nullptr;
    if (!zt_testing::spinUntil([&] { return (topUp = roadShown<AddCustomerBalancePage>()) != nullptr; })) {
        return "skipped: no top-up page";
    }
    const QPointer<AddCustomerBalancePage> guard(topUp);
    // 100 to 900, a whole amount the seed draws.
    const std::int64_t amount = 100 * (1 + static_cast<std::int64_t>(step.pick % 9u));
    // The same pick chooses customer and amount: 7 gives customer 3 and 100 * (1 + 7), which is
    // 800.
    topUp->numpad()->setFocus();
    for (QChar c : QString::number(amount)) {
        QTest::keyClick(topUp->numpad(), c.toLatin1());
        scanNow += 200;
    }
    // Checks that each key arrived before any money is taken; otherwise the page would post one
    // amount while the books expect another.
    if (topUp->amountField()->text() != QString::number(amount)) return "skipped: the amount was not typed";
    QTest::keyClick(topUp->numpad(), Qt::Key_Return);
    PaymentPage* payment = nullptr;
    if (!zt_testing::spinUntil([&] { return (payment = shownPayment()) != nullptr; })) return "skipped: no payment page";
    armFault(step, kTopUpPost);
    if (!tapTile(QStringLiteral("Cash"))) return "skipped: no cash tender";
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    AccountTaken taken;
    taken.step = step.index;
    taken.kind = AccountTaken::Kind::topUp;
    taken.customerId = customerId;
    // The typed amount is in whole units and the books count minor ones: 800 is entered as 80000.
    taken.tenders = {{"PAYMENT_CASH", amount * 100}};
    postingAccount(step, taken);
    // Paid: credited (its success), kept (the page says it waits) or failed.
    zt_testing::spinUntil([&] {
        if (roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute"))) return true;
        // The guard is tested before the cubit is read, because the cubit is reached through the
        // page.
        if (!guard) return true;
        const auto& state = guard->balance().state();
        return std::holds_alternative<AddBalanceResult>(state) || std::holds_alternative<AddBalanceQueued>(state) ||
               std::holds_alternative<AddBalanceError>(state);
    }, 30000);
    std::string outcome = "topped up customer " + std::to_string(customerId) + " by " + std::to_string(amount * 100);
    // Null when the page has gone or the cubit holds another state.
    const auto* queued = guard ? std::get_if<AddBalanceQueued>(&guard->balance().state()) : nullptr;
    // Refused for good: kept with its reason ("Later") or given back.
    QPushButton* refusedLater = nullptr;
    QPushButton* givenBack = nullptr;
    // The refused state can be there before its dialog is, so the dialog gets a wait of its own.
    // If it does not appear, the outcome says so.
    if (queued && queued->refused) {
        zt_testing::spinUntil([&] {
            refusedLater = confirmationButton(scope, QStringLiteral("Top-Up Refused"), false);
            givenBack = confirmationButton(scope, QStringLiteral("Top-Up Refused"), true);
            return refusedLater && givenBack;
        }, 10000);
    }
    // The order of these cases matters: a refused top-up is also a queued one, so the refusal is
    // tested before the plain queued state, which would otherwise report it as waiting.
    if (!guard) outcome += ": page gone";
    else if (std::holds_alternative<AddBalanceResult>(guard->balance().state())) outcome += ": credited";
    else if (refusedLater && givenBack) {
        // As for a settlement, giving the cash back marks the payment withdrawn, and "Later"
        // leaves it standing.
        taken.withdrawn = !step.keepOnFailure;
        QTest::mouseClick(step.keepOnFailure ? refusedLater : givenBack, Qt::LeftButton);
        outcome += step.keepOnFailure ? ": refused, kept" : ": refused, given back";
        if (!step.keepOnFailure) {
            // The stopped task goes on its own turn of the database.
            zt_testing::spinUntil([&] { return !confirmationButton(scope, QStringLiteral("Top-Up Refused"), true); }, 5000);
        }
    } else if (queued && queued->refused) outcome += ": refused, no dialog";
    else if (queued) outcome += ": waiting";
    else if (const auto* failed = std::get_if<AddBalanceError>(&guard->balance().state())) outcome += ": failed (" + plainText(failed->message) + ")";
    else outcome += ": no answer";
    recordAccount(taken);
    return outcome;
}

// Takes one online order from its arrival to a booked sale: accepted on the banner, marked ready,
// dispatched once a rider is assigned, and billed when the dispatch is confirmed. It is entered in
// the books as a sale, with recordTaken, and not as an account payment.
std::string SoakWalkTest::billOnlineOrder(const Step& step) {
    const auto arrival = arriveOnlineOrder();
    const QString id = arrival.first;
    const zt_core::Json& arrived = arrival.second;
    if (id.isEmpty()) return "skipped: the terminal does not listen for online orders";
    OrderNotificationBanner* banner = nullptr;
    if (!zt_testing::spinUntil([&] { return (banner = OrderNotificationBanner::bannerOf(id)) != nullptr; }, 20000)) {
        return "skipped: no banner for " + plainText(id);
    }
    QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("orderBannerAccept")), Qt::LeftButton);
    // The banner going away shows that the accept was taken. The lookup is by id, so another
    // order's banner does not matter.
    if (!zt_testing::spinUntil([&] { return OrderNotificationBanner::bannerOf(id) == nullptr; }, 10000)) {
        return "skipped: the banner of " + plainText(id) + " stays";
    }
    if (!openDrawerEntry("Online Orders")) return "skipped: no Online Orders in the drawer";
    OnlineOrdersPage* page = nullptr;
    if (!zt_testing::spinUntil([&] { return (page = roadShown<OnlineOrdersPage>()) != nullptr; }, 20000)) {
        return "skipped: no Online Orders page";
    }
    const QPointer<OnlineOrdersPage> guard(page);
    if (!press("onlineOrdersAggregatorTab", 10000)) return "skipped: no aggregator tab";
    // Finds the button of one action in the detail view, such as onlineOrderAction_dispatch, if it
    // can be clicked now. It searches on each call, so it keeps no pointer across changes of the
    // view.
    const auto action = [&](const char* key) -> QPushButton* {
        if (!guard || !guard->detailView()) return nullptr;
        for (auto* b : guard->detailView()->findChildren<QPushButton*>(QStringLiteral("onlineOrderAction_") + QLatin1String(key))) {
            if (b->isVisible() && b->isEnabled()) return b;
        }
        return nullptr;
    };
    // Checks the order's id as well as its status, since the detail view may still show another
    // order. Case is ignored, so "Acknowledged" also matches "ACKNOWLEDGED".
    const auto shownWith = [&](const char* status) {
        return guard && guard->detailView() && guard->detailView()->order().proformaInvoiceId == id &&
               guard->detailView()->order().status.compare(QLatin1String(status), Qt::CaseInsensitive) == 0;
    };
    auto* list = page->findChild<QListView*>(QStringLiteral("onlineOrdersList"));
    // Null if there is no list or its model is of another type; the wait below then runs out and
    // the step is skipped.
    auto* rows = list ? dynamic_cast<OnlineOrderRowsModel*>(list->model()) : nullptr;
    if (!zt_testing::spinUntil([&] { return guard && rows && rows->rowOfId(id) >= 0 && list->isVisible(); }, 20000)) {
        return "skipped: " + plainText(id) + " is not listed";
    }
    // The row's place is asked for again at the click, as the list may have changed since the
    // wait.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows->index(rows->rowOfId(id), 0)).center());
    QPushButton* ready = nullptr;
    // The status is tested before the button is looked for, so a button left from an earlier
    // status is not taken for this one.
    if (!zt_testing::spinUntil([&] { return shownWith("Acknowledged") && (ready = action("food_ready")) != nullptr; }, 20000)) {
        return "skipped: " + plainText(id) + " is not acknowledged";
    }
    QTest::mouseClick(ready, Qt::LeftButton);
    QPushButton* dispatch = nullptr;
    if (!zt_testing::spinUntil([&] { return shownWith("ASSIGNED") && (dispatch = action("dispatch")) != nullptr; }, 20000)) {
        return "skipped: no rider assigned to " + plainText(id);
    }
    QTest::mouseClick(dispatch, Qt::LeftButton);
    auto* confirm = qobject_cast<QPushButton*>(roadWaitNamed("alertPositiveButton"));
    if (!confirm) return "skipped: the dispatch asks nothing";
    // What the aggregator took, and what the sale moves out of stock.
    std::map<std::string, std::int64_t> tenders;
    // Cleared first, or the lines of an earlier sale would be counted as moved by this order too.
    saleLines_.clear();
    std::int64_t total = 0;
    for (const auto& line : arrived["lines"]) {
        // Each line is rounded on its own: 2 at 45.50 adds 9100. A line without a quantity counts
        // as one.
        total += zt_core::toMinorUnits(line.value("price", 0.0) * line.value("quantity", 1.0));
        // Quantities are kept in thousandths, so 1.5 becomes 1500, and two lines of one product
        // add up under its id.
        saleLines_[line.value("productID", std::int64_t(0))] += std::llround(line.value("quantity", 1.0) * 1000.0);
    }
    tenders["PAYMENT_UPI"] = total;
    armFault(step, "POST v1/merchant/*/order");
    QTest::mouseClick(confirm, Qt::LeftButton);
    Taken paying;
    paying.step = step.index;
    paying.tenders = tenders;
    paying.lines = saleLines_;
    // Announced without a key, because the order id is not known until the back office has
    // answered.
    posting(step, paying);
    CreateOrderCubit* orders = page->createOrder();
    OrderCreationErrorDialog* failure = nullptr;
    zt_testing::spinUntil([&] {
        failure = navigator().findChild<OrderCreationErrorDialog*>();
        // The cubit is read last, after the guard has shown that the page it came from still
        // exists.
        return failure || roadShown<OrderSuccessPage>() || !guard ||
               std::holds_alternative<CreateOrderResult>(orders->state());
    }, 30000);
    // A failure dialog is answered by resolveFailure, and its text becomes the step's outcome.
    // This path does not reach the recordTaken below.
    if (failure) return "billed online order " + plainText(id) + ": " + resolveFailure(step, tenders, QString());
    const CreateOrderResult* result = guard ? std::get_if<CreateOrderResult>(&orders->state()) : nullptr;
    if (!result) return "billed online order " + plainText(id) + ": no outcome";
    Taken taken;
    taken.step = step.index;
    // The order id from the result is the key under which creditDue and the books look a sale up.
    taken.key = plainText(result->order.orderID);
    taken.tenders = tenders;
    taken.lines = saleLines_;
    recordTaken(taken);
    return "billed online order " + plainText(id) + " as " + taken.key;
}

// Collects the credit sales that can still be settled, in the order they were taken, so the same
// seed picks the same sale.
std::vector<SoakWalkTest::CreditDue> SoakWalkTest::creditDue() {
    std::vector<CreditDue> due;
    for (const Taken& t : report_.books.taken) {
        // Leaves out entries that are not sales, sales whose money was given back, sales without a
        // credit tender and those already settled.
        if (t.kind != Taken::Kind::sale || t.withdrawn || !t.tenders.count("PAYMENT_CREDIT") || settled_.count(t.key)) continue;
        // A sale the back office has not booked yet has nothing to settle there, so it is passed
        // over for now.
        const auto booked = office->state().orders.find(QString::fromStdString(t.key));
        if (booked == office->state().orders.end()) continue;
        // Stays 0 if the body has no customers or an empty list; settleCredit skips such a sale.
        std::int64_t customerId = 0;
        const zt_core::Json& body = booked->second.body;
        if (const auto list = body.find("customers"); list != body.end() && list->is_array() && !list->empty()) {
            customerId = (*list)[0].value("customerID", std::int64_t(0));
        }
        due.push_back({t.key, customerId});
    }
    return due;
}

void SoakWalkTest::recordAccount(const AccountTaken& taken) {
    report_.books.accountsTaken.push_back(taken);
    // The orders count as settled whatever the outcome was, refused or waiting included, so
    // creditDue does not offer one of them a second time.
    if (taken.kind == AccountTaken::Kind::settlement) settled_.insert(taken.orderIds.begin(), taken.orderIds.end());
}

std::pair<QString, zt_core::Json> SoakWalkTest::arriveOnlineOrder() {
    // The terminal hears of arrivals on the store's realtime channel: its
    // own connection, made since the till (or its life) started.
    if (!zt_testing::spinUntil([&] {
            // Counting starts at handshakesBefore_, so an earlier connection is not mistaken for
            // this one. An order sent before the terminal listens could be missed, and the step
            // would wait for a banner in vain.
            const auto handshakes = office->socketHandshakes();
            for (std::size_t i = handshakesBefore_; i < handshakes.size(); ++i) {
                if (handshakes[i].channel == u"/ws" && handshakes[i].bearer) return true;
            }
            return false;
        }, 20000)) {
        // The empty id tells the caller that no order was sent.
        return {};
    }
    const QString id = office->arriveOnlineOrder(11);
    // The order just sent is the last in the simulator's list, so it is read straight after the
    // arrival.
    return {id, office->state().arrivedOnlineOrders.back()};
}

// Copies the back office's side of the accounts into the report, in the units the till's side
// uses, so that the two can be compared.
void SoakWalkTest::readOfficeLedgers() {
    AccountsBooked& booked = report_.books.accountsBooked;
    // Emptied first, so that a second reading replaces the first and does not double the entries.
    booked = {};
    for (const zt_core::Json& body : office->state().creditSettlements) booked.settlements.push_back(body);
    for (const auto& [order, amount] : office->state().creditSettled) booked.settledInto[plainText(order)] = zt_core::toMinorUnits(amount);
    for (const auto& [customer, notes] : office->state().advanceCreditNotes) {
        for (const zt_core::Json& note : notes) {
            // Takes the note's amount, or its balance if no amount is given, or 0 if neither is
            // there. Each note is kept apart, so a top-up booked twice shows as two entries.
            booked.topUps[customer].push_back(zt_core::toMinorUnits(note.value("amount", note.value("creditNoteBalance", 0.0))));
        }
    }
    readRedemptions();
    report_.books.stockMoves.clear();
    // Tells a ledger that was read and found empty from one that was not read.
    report_.books.stockLedgerRead = true;
    // Quantities become thousandths, as in saleLines_: a move of 0.25 is entered as 250. Rounding
    // keeps a floating-point remainder from losing one.
    for (const auto& move : office->state().stockMoves) {
        report_.books.stockMoves.push_back({plainText(move.document), move.productId,
                                            static_cast<std::int64_t>(std::llround(move.quantity * 1000.0))});
    }
}

}  // namespace rodi_soak
