// The soak's gift vouchers: a code typed on the Voucher tile's page, checked
// and held by the back office, what it pays taken and the rest in cash. And
// what the back office holds of the walk's credit notes and vouchers, read
// into the books after the flush.

#include <array>

#include "rodi/app/ui/payment/voucher/voucher_payment_page.h"
#include "soak_walk.h"

namespace rodi_soak {

using namespace rodi;

namespace {

// Few codes, so a later step may try one a booked sale has redeemed: the
// back office's check refuses it, and nothing is taken.
constexpr std::array<const char*, 4> kVoucherCodes{"GV-1001", "GV-1002", "GV-1003", "GV-1004"};

// Demo customers holding credit notes (the walk's note holders).
constexpr std::array<std::int64_t, 3> kNoteHoldersRead{1, 5, 9};

}  // namespace

std::string SoakWalkTest::takeVoucher(const Step& step, PaymentPage* payment, std::map<std::string, std::int64_t>& tenders) {
    const QPointer<PaymentPage> page(payment);
    const std::int64_t total = zt_core::toMinorUnits(payment->total());
    const std::size_t before = payment->tenders().size();
    QLabel* tile = nullptr;
    zt_testing::spinUntil([&] {
        if (!page) return true;
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String("Voucher") && label->isVisible()) tile = label;
        }
        return tile != nullptr;
    });
    if (!tile) return "skipped: no voucher tender";
    QTest::mouseClick(tile->parentWidget(), Qt::LeftButton);
    VoucherPaymentPage* voucher = nullptr;
    if (!zt_testing::spinUntil([&] {
            voucher = roadShown<VoucherPaymentPage>();
            return voucher && voucher->codeField()->isVisible();
        }, 15000)) {
        return "skipped: no voucher page";
    }
    const QPointer<VoucherPaymentPage> guard(voucher);
    const QString code = voucherCode(step);
    if (code.isEmpty()) return "skipped: no voucher code";
    QLineEdit* field = voucher->codeField();
    field->setFocus();
    // Typed by hand: billing's scanner takes a burst for a barcode.
    for (QChar c : code) {
        QTest::keyClick(field, c.toLatin1());
        scanNow += 200;
    }
    QTest::keyClick(field, Qt::Key_Return);
    // Taken (a tender more; the voucher's page closes on it), or refused: the
    // page stays and clears the code it was given.
    zt_testing::spinUntil([&] {
        return !page || page->tenders().size() > before || (guard && guard->codeField()->text().isEmpty());
    }, 15000);
    // A voucher that pays the whole closes the payment page with the sale.
    if (!page) {
        tenders = {{"PAYMENT_VOUCHER", total}};
        return {};
    }
    if (page->tenders().size() <= before) return "skipped: voucher " + code.toStdString() + " was not taken";
    const std::int64_t rest = page->remainingMinor();
    tenders = {{"PAYMENT_VOUCHER", total - rest}};
    if (rest == 0) {
        confirmIfAsked(payment);
        return {};
    }
    tenders["PAYMENT_CASH"] = rest;
    return restInCash(step, payment);
}

QString SoakWalkTest::voucherCode(const Step& step) {
    const char* code = kVoucherCodes[step.pick % kVoucherCodes.size()];
    report_.books.vouchersTried.push_back({step.index, code});
    return QString::fromLatin1(code);
}

void SoakWalkTest::confirmIfAsked(PaymentPage* payment) {
    // A whole payment goes on by itself; a split one asks first. Either
    // shows within the window, so waiting out the guard finds nothing more.
    const QPointer<PaymentPage> page(payment);
    QAbstractButton* confirm = nullptr;
    if (zt_testing::spinWithin([&] {
            return (confirm = roadShownNamed<QAbstractButton>(QStringLiteral("confirmPaymentButton"))) != nullptr ||
                   !page || !page->isVisible();
        }, 3000) &&
        confirm) {
        QTest::mouseClick(confirm, Qt::LeftButton);
    }
}

void SoakWalkTest::readRedemptions() {
    Books& books = report_.books;
    books.noteBalances.clear();
    // A note given no balance can pay its amount, as the till takes it.
    const auto hold = [&](const zt_core::Json& note) {
        const auto balance = note.find("creditNoteBalance");
        books.noteBalances[note.value("creditNoteID", std::int64_t(0))] = zt_core::toMinorUnits(
            balance != note.end() && balance->is_number() ? balance->get<double>() : note.value("amount", 0.0));
    };
    for (std::int64_t customer : kNoteHoldersRead) {
        for (const zt_core::Json& note : office->state().data.creditNotes(customer)) hold(note);
    }
    books.heldVouchers.clear();
    for (const QString& code : office->state().blockedVouchers) books.heldVouchers.push_back(code.toStdString());
    books.redemptionsRead = true;
}

}  // namespace rodi_soak
