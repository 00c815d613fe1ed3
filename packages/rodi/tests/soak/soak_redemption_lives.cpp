// Gift vouchers and credit notes inside the till's lives: the plan's own
// draws of them, and the walk's side of such a sale, which a life asks its
// walk's process for over its message line (the voucher's code, recorded as
// tried in the walk's books; the credit notes redeemed so far, across lives).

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
    } else if (what == "note") {
        // Told before the sale's post leaves: a kill under it keeps the note spent.
        redeemedNotes_.insert(QString::fromStdString(message.value("id", std::string())));
    } else {
        return false;
    }
    return true;
}

}  // namespace rodi_soak
