// Gift vouchers and credit notes inside the till's lives: the plan's own
// draws of them, and the walk's side of such a sale, which a life asks its
// walk's process for over its message line (the voucher's code, recorded as
// tried in the walk's books; the credit notes redeemed so far, across lives).

#include "rodi/app/ui/payment/payment_page.h"
#include "soak_walk.h"

namespace rodi_soak {

void drawRedemptions(std::mt19937& random, Step& step) {
    // Drawn for every step, so the draws stay in step whatever the action:
    // of the sales by tap or scan that the accounts left to cash or card,
    // one in eight is paid by a gift voucher and one in eight by a credit note.
    const std::uint32_t roll = random() % 8u;
    const bool sale = step.action == Action::sellByTap || step.action == Action::sellByScan;
    const bool open = step.tender == Tender::cash || step.tender == Tender::card || step.tender == Tender::cardAndCash;
    if (!sale || !open || roll > 1u) return;
    step.tender = roll == 0u ? Tender::voucher : Tender::creditNote;
}

bool SoakWalkTest::answerRedemption(const zt_core::Json& message, const std::function<void(const zt_core::Json&)>& answer) {
    const std::string what = message.value("do", std::string());
    if (what == "voucher") {
        Step step;
        step.index = message.value("step", 0);
        step.pick = message.value("pick", std::uint32_t(0));
        answer(SoakWalkTest::voucherCode(step).toStdString());
    } else if (what == "notes") {
        zt_core::Json notes = zt_core::Json::array();
        for (const QString& id : redeemedNotes_) notes.push_back(id.toStdString());
        answer(notes);
    } else if (what == "sold") {
        zt_core::Json tenders = zt_core::Json::object();
        for (const auto& [tender, amount] : soldTenders(message.value("key", std::string()))) tenders[tender] = amount;
        answer(tenders);
    } else if (what == "note") {
        // Told before the sale's post leaves: a kill under it keeps the note spent.
        redeemedNotes_.insert(QString::fromStdString(message.value("id", std::string())));
    } else {
        return false;
    }
    return true;
}

std::map<std::string, std::int64_t> SoakWalkTest::soldTenders(const std::string& orderId) {
    std::map<std::string, std::int64_t> sold;
    for (const Taken& t : report_.books.taken) {
        if (t.kind == Taken::Kind::sale && t.key == orderId) sold = t.tenders;
    }
    return sold;
}

std::string SoakWalkTest::giveBackRedeemed(PaymentPage* payment, const char* redeemedBy,
                                           std::map<std::string, std::int64_t>& givenBack) {
    const QPointer<PaymentPage> page(payment);
    const std::int64_t owed = page->remainingMinor();
    givenBack.clear();
    // Each sheet offers what its tender may still give back: accepted as offered.
    const auto giveBy = [&](const QString& tile) {
        const std::int64_t before = page ? page->remainingMinor() : 0;
        if (!tapTile(tile) || !page || !page->embeddedSheet()) return false;
        auto* accept = page->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton"));
        if (!accept) return false;
        QTest::mouseClick(accept, Qt::LeftButton);
        return zt_testing::spinUntil([&] { return !page || page->remainingMinor() < before; }, 5000);
    };
    if (!giveBy(QStringLiteral("Cash"))) return "skipped: no cash to give back";
    const std::int64_t rest = page ? page->remainingMinor() : 0;
    if (owed > rest) givenBack["PAYMENT_CASH"] = owed - rest;
    if (rest == 0) return {};
    if (std::string(redeemedBy) == "PAYMENT_VOUCHER") {
        if (!giveBy(QStringLiteral("Voucher"))) return "skipped: the voucher's part cannot be given back";
        givenBack[redeemedBy] = rest - (page ? page->remainingMinor() : 0);
        return {};
    }
    // A credit note's part goes back as a note issued for it, confirmed;
    // the refund then leaves with no Confirm Refund of its own.
    // Offered once the page has drawn itself again after the cash part.
    QWidget* issue = nullptr;
    if (!zt_testing::spinUntil([&] { return (issue = roadShownNamed<QWidget>(QStringLiteral("issueCreditNoteButton"))) != nullptr; },
                               10000)) {
        return "skipped: the credit note's part cannot be given back";
    }
    QTest::mouseClick(issue, Qt::LeftButton);
    QAbstractButton* yes = nullptr;
    if (!zt_testing::spinUntil([&] {
            QWidget* dialog = roadShownNamed<QWidget>(QStringLiteral("confirmDialog"));
            for (auto* button : dialog ? dialog->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
                if (button->isVisible() && button->property("ztRole").toString() == QLatin1String("confirmConfirm")) yes = button;
            }
            return yes != nullptr;
        }, 5000)) {
        return "skipped: no credit note issued for the note's part";
    }
    QTest::mouseClick(yes, Qt::LeftButton);
    givenBack[redeemedBy] = rest;
    return {};
}

}  // namespace rodi_soak
