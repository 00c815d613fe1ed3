#pragma once

// How a drawn sale is paid: in cash, by card on the store's terminal, or
// split between the card and cash. Drawn by the plan with each step, so a
// seed replays its tenders too.

#include <cstdint>
#include <random>

namespace rodi_soak {

enum class Tender { cash, card, cardAndCash,
                    // Drawn only by a plan with the customers' accounts (soak_accounts).
                    onCredit, upi, creditNote,
                    // A gift voucher's code, the rest in cash (soak_redemptions).
                    voucher };

const char* toString(Tender tender);

// Half the sales in cash, a third of the rest split: the card steps are the
// slow ones (a terminal's polls), so they stay fewer.
Tender drawTender(std::mt19937& random);

struct Step;
// soak_accounts: over a drawn step, from the accounts' own generator, now
// and then a sale on a customer's credit or by UPI, a settlement of a
// credit or a top-up of a balance in its place.
void drawAccounts(std::mt19937& random, Step& step);
// soak_redemption_lives: over a drawn step, from the redemptions' own
// generator, now and then a sale by tap or scan that the accounts left to
// cash or card paid by a gift voucher or a credit note instead.
void drawRedemptions(std::mt19937& random, Step& step);

}  // namespace rodi_soak
