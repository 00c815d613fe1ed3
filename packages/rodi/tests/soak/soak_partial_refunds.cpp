#include "soak_walk.h"

#include "rodi/domain/orders/refund/order_refund_cubit.h"

namespace rodi_soak {

bool refundsAgainInPart(const Step& step) {
    // From the pick's high bits, which the choice among the candidates
    // (its low ones, modulo ten at most) leaves alone: half the one-line
    // refund steps.
    return step.action == Action::refundSale && step.lines == 1 && ((step.pick >> 24) & 1u) == 0;
}

std::vector<std::string> SoakWalkTest::partlyRefunded() {
    std::vector<std::string> found;
    for (const Taken& sale : report_.books.taken) {
        if (sale.kind != Taken::Kind::sale || sale.withdrawn || sale.key.empty() || killedUnderPost_.count(sale.key)) continue;
        // A card part goes back whole, and credit took no money: cash or UPI alone.
        if (sale.tenders.size() != 1 || (!sale.tenders.count("PAYMENT_CASH") && !sale.tenders.count("PAYMENT_UPI"))) continue;
        if (!office || !office->state().orders.count(QString::fromStdString(sale.key))) continue;
        std::map<std::int64_t, std::int64_t> left = sale.lines;
        int refunds = 0;
        for (const Taken& r : report_.books.taken) {
            if (r.kind != Taken::Kind::refund || r.key != sale.key) continue;
            ++refunds;
            for (const auto& [product, quantity] : r.lines) left[product] -= quantity;
        }
        bool lineLeft = false;
        for (const auto& [product, quantity] : left) lineLeft = lineLeft || quantity > 0;
        if (refunds > 0 && lineLeft) found.push_back(sale.key);
    }
    return found;
}

void SoakWalkTest::chooseALineLeft(rodi::RefundItemSelectionPage* page) {
    const QPointer<rodi::RefundItemSelectionPage> shown(page);
    const auto chosen = [&] { return shown && shown->cubit() && shown->cubit()->state().totalRefundAmount > 0; };
    // Each tap draws the rows again: the starts are looked up afresh, the
    // n-th tried once the ones before it chose nothing.
    for (int n = 0; shown && !chosen(); ++n) {
        std::vector<QAbstractButton*> starts;
        for (auto* start : shown->findChildren<QAbstractButton*>(QStringLiteral("refundItemStart"))) {
            if (start->isVisible()) starts.push_back(start);
        }
        if (n >= static_cast<int>(starts.size())) return;
        QTest::mouseClick(starts[static_cast<std::size_t>(n)], Qt::LeftButton);
        if (zt_testing::spinWithin(chosen, 2000)) return;
        std::fprintf(stderr, "soak   line %d chose nothing to give back; the next tried\n", n + 1);
    }
}

}  // namespace rodi_soak
