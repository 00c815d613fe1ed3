/*
 * Pays or refunds a drawn step by tapping through the real payment pages, then rebuilds from the
 * simulator's request log what the card terminal was sent. A sale and a refund both run the card
 * part first and the cash part after it, only when one is due. These steps return an empty string
 * when done, or "skipped: ..." with the point the pages did not get past. Pages can be destroyed
 * while the event loop spins, so the steps hold them in a QPointer and test it after waiting.
 * Money is in minor units.
 */
#include "soak_tenders.h"

#include "rodi/app/ui/payment/external_payment_page.h"
#include "soak_walk.h"
#include "zt_core/json/json_parse.h"
#include "zt_widgets/payment/payable_amount_banner.h"

namespace rodi_soak {

using namespace rodi;

namespace {

constexpr const char* kTerminalUpload = "terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction";
// The gap the terminal page waits between two status checks.
constexpr qint64 kTerminalPollMs = 3000;

}  // namespace

const char* toString(Tender tender) {
    switch (tender) {
    case Tender::cash: return "cash";
    case Tender::card: return "card";
    case Tender::cardAndCash: return "card+cash";
    case Tender::onCredit: return "credit";
    case Tender::upi: return "upi";
    case Tender::creditNote: return "credit-note";
    case Tender::voucher: return "voucher";
    }
    return "?";
}

Tender drawTender(std::mt19937& random) {
    // One number is drawn per call, so a second draw here would shift whatever the same generator
    // gives next. Rolls 0 to 2 are cash, 3 and 4 card, 5 the split.
    const std::uint32_t roll = random() % 6u;
    return roll < 3u ? Tender::cash : roll < 5u ? Tender::card : Tender::cardAndCash;
}

// The second till's process overrides this to pass the script over to the walk's process, so card
// steps must call it and not touch the simulator themselves.
void SoakWalkTest::scriptTerminal(const Step& step) {
    office->state().terminalScripts.push_back({QStringLiteral("approved"), static_cast<int>(step.pick % 2u)});
}

void SoakWalkTest::stepTerminal() {
    // Moves the manual clock by one poll gap, so a status check falls due without real waiting.
    // Before the first card step there are no such timers and this does nothing.
    if (terminalTimers_ && terminalTimers_->pendingCount() > 0) terminalTimers_->advance(kTerminalPollMs);
}

// Quantities are summed per product in whole thousandths, so they compare exactly: lines of 1 and
// 0.25 of one product give 1250. Rounding keeps a product that lands just under a whole number
// from losing a thousandth.
std::map<std::int64_t, std::int64_t> SoakWalkTest::cartLines() const {
    std::map<std::int64_t, std::int64_t> lines;
    for (const auto& line : billing_->pageState().holders().cart().getCartItems()) {
        lines[line->productId] += static_cast<std::int64_t>(std::llround(line->qty * 1000.0));
    }
    return lines;
}

// tenders is written once the card part is through: an earlier skip leaves it untouched, while a
// skip in the cash part returns with both amounts already filled in.
std::string SoakWalkTest::takeCard(const Step& step, PaymentPage* payment, std::map<std::string, std::int64_t>& tenders) {
    const QPointer<PaymentPage> page(payment);
    if (payment->paymentConfigs().empty()) return "skipped: no card terminal";
    const bool split = step.tender == Tender::cardAndCash;
    const std::int64_t total = zt_core::toMinorUnits(payment->total());
    if (split) {
        QWidget* splitTile = roadShownNamed<QWidget>(QStringLiteral("splitPayment"));
        if (!splitTile) return "skipped: no split";
        QTest::mouseClick(splitTile, Qt::LeftButton);
        if (!zt_testing::spinUntil([&] { return page && page->payType()->value() == zt_widgets::PayType::split; })) {
            return "skipped: split did not open";
        }
    }
    // A split's card takes half; the cash pays what is left.
    const std::int64_t cardPart = split ? total / 2 : total;
    // An odd total leaves its extra unit to the cash: 10001 gives the card 5000 and the cash 5001.
    // A card alone passes 0, so no amount is typed.
    if (std::string skipped = cardOnTerminal(step, payment, split ? cardPart : 0); !skipped.empty()) return skipped;
    tenders = {{"PAYMENT_CARD", cardPart}};
    if (!split) return {};
    if (!page) return "skipped: the payment page went";
    // Read before the cash is paid, as restInCash waits until this figure is zero.
    const std::int64_t rest = page->remainingMinor();
    tenders["PAYMENT_CASH"] = rest;
    return restInCash(step, payment);
}

std::string SoakWalkTest::giveBackToCard(const Step& step, PaymentPage* payment,
                                         const std::map<std::string, std::int64_t>& givenBack) {
    const QPointer<PaymentPage> page(payment);
    const auto cash = givenBack.find("PAYMENT_CASH");
    // Without a cash part the card's amount is not typed. With one, givenBack must also hold
    // PAYMENT_CARD, since at() throws on a missing key.
    const bool withCash = cash != givenBack.end() && cash->second > 0;
    if (std::string skipped = cardOnTerminal(step, payment, withCash ? givenBack.at("PAYMENT_CARD") : 0); !skipped.empty()) {
        return skipped;
    }
    if (!withCash) return {};
    if (!page) return "skipped: the refund's payment page went";
    return restInCash(step, payment);
}

std::string SoakWalkTest::cardOnTerminal(const Step& step, PaymentPage* payment, std::int64_t part) {
    const QPointer<PaymentPage> page(payment);
    // Counted before the tile is tapped, so that the last wait can tell a new tender from those
    // already on the page.
    const std::size_t before = payment->tenders().size();
    if (!tapTile(QStringLiteral("Card"))) return "skipped: no card tender";
    if (part > 0) roadTypeAmount(payment, QString::number(static_cast<double>(part) / 100.0, 'f', 2));
    // The terminal's status checks wait on these timers for the rest of the
    // step: the void of a withdrawn sale polls the terminal too.
    terminalTimers_ = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    zt_widgets::setUiTimersForTesting(terminalTimers_);
    // Approved at the first or the second status check, as the seed says
    // (a step that never starts the terminal leaves it, and runStep clears it).
    scriptTerminal(step);
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    // A sale's terminal page waits for its start; a refund's starts at once.
    QPointer<ExternalPaymentPage> terminal;
    QPushButton* start = nullptr;
    if (!zt_testing::spinUntil([&] {
            terminal = roadShownNamed<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
            start = terminal ? terminal->findChild<QPushButton*>(QStringLiteral("externalAccept")) : nullptr;
            return terminal && ((start && start->isVisible()) || terminal->isAuthorizationView());
        })) {
        return "skipped: no terminal page";
    }
    if (start && start->isVisible()) {
        // The start button is a child of the terminal page, so the page's QPointer is tested
        // before the button is touched again.
        QTest::mouseClick(start, Qt::LeftButton);
        // The second tap of a double tap, in the same turn: one charge.
        if (step.interruption == Interruption::doubleTap && terminal && start->isVisible()) {
            QTest::mouseClick(start, Qt::LeftButton);
        }
    }
    if (!zt_testing::spinUntil([&] {
            stepTerminal();
            // No check waiting on a timer: the cashier asks the terminal.
            if (terminal && terminal->isAuthorizationView() && !terminal->isPolling() && !terminal->isCheckInFlight()) {
                auto* check = terminal->findChild<QPushButton*>(QStringLiteral("externalCheckStatus"));
                if (check && check->isVisible() && check->isEnabled()) QTest::mouseClick(check, Qt::LeftButton);
            }
            // Both must hold: the terminal page out of sight and a tender added. A payment page
            // already destroyed also ends the wait, which is why the callers test theirs before
            // going on to cash.
            return (!terminal || !terminal->isVisible()) && (!page || page->tenders().size() > before);
        }, 20000)) {
        return "skipped: the terminal did not answer";
    }
    return {};
}

std::string SoakWalkTest::restInCash(const Step& step, PaymentPage* payment) {
    const QPointer<PaymentPage> page(payment);
    const std::size_t before = payment->tenders().size();
    // The card's sheet closes first: the cash tile opens a sheet of its own.
    zt_testing::spinUntil([&] { return !page || (!page->embeddedSheet() || !page->embeddedSheet()->isVisible()); }, 3000);
    if (!page) return "skipped: the payment page went";
    if (!tapTile(QStringLiteral("Cash"))) return "skipped: no cash tender for the rest";
    roadTypeAmount(payment, QString::number(static_cast<double>(payment->remainingMinor()) / 100.0, 'f', 2));
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    // The balance must reach zero through a new tender, not merely read zero.
    if (!zt_testing::spinUntil([&] { return page && page->remainingMinor() == 0 && page->tenders().size() > before; })) {
        return "skipped: the cash part was refused";
    }
    QAbstractButton* confirm = nullptr;
    if (!zt_testing::spinUntil([&] {
            return (confirm = roadShownNamed<QAbstractButton>(QStringLiteral("confirmPaymentButton"))) != nullptr;
        })) {
        return "skipped: no confirmation";
    }
    QTest::mouseClick(confirm, Qt::LeftButton);
    // In a double-tapped split sale both the terminal's start and this confirmation get a second
    // tap.
    if (step.interruption == Interruption::doubleTap && page && confirm->isVisible()) QTest::mouseClick(confirm, Qt::LeftButton);
    return {};
}

std::vector<TerminalCharge> SoakWalkTest::terminalCharges() const {
    std::vector<TerminalCharge> charges;
    // The log is matched to payments by counting alone: from a first reference of 1000, accepted
    // uploads become 1001, 1002 and so on. Skipped requests must not use up a number, or later
    // charges would read another payment's status.
    qint64 reference = firstTerminalReference_;
    for (const auto& request : office->requests("POST", QString::fromLatin1(kTerminalUpload))) {
        if (request.status != 200) continue;
        const zt_core::Json body = zt_core::parseJsonText(request.body.toStdString());
        if (!body.is_object()) continue;
        // The terminal numbers its uploads one after another.
        TerminalCharge charge;
        charge.reference = std::to_string(++reference);
        // Amount is taken as sent, with no scaling by 100; a missing one reads as 0.
        charge.amount = static_cast<std::int64_t>(std::llround(body.value("Amount", 0.0)));
        const auto found = office->state().terminalPayments.find(QStringLiteral("pinelabs:%1").arg(reference));
        // An upload with no matching payment stays in the list as "unknown", so the count of
        // charges still equals the accepted uploads.
        charge.status = found == office->state().terminalPayments.end() ? "unknown" : found->second.status.toStdString();
        charges.push_back(std::move(charge));
    }
    return charges;
}

}  // namespace rodi_soak
