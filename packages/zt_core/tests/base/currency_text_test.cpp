/*
 * Checks how a text is split into plain pieces and currency codes drawn as icons, and how a single
 * code is looked up.
 */
#include <gtest/gtest.h>

#include "zt_core/utils/currency_text.h"

using namespace zt_core;

TEST(CurrencyText, DirhamCodesBecomeIconPieces) {
    const struct {
        const char* text;
        std::vector<std::pair<const char*, bool>> pieces;  // text, drawn as icon
    } cases[] = {
        {"Total AED 25", {{"Total ", false}, {"AED", true}, {" 25", false}}},
        {"AED100", {{"AED", true}, {"100", false}}},
        {"dhs 5 and Dh 6", {{"dhs", true}, {" 5 and ", false}, {"Dh", true}, {" 6", false}}},
        {"DHAKA", {{"DHAKA", false}}},
        {"Rs 40", {{"Rs 40", false}}},
        {"", {{"", false}}},
    };
    for (const auto& c : cases) {
        const auto pieces = splitCurrencyText(QString::fromUtf8(c.text));
        // A wrong count must end the test here, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.text;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].text, QString::fromUtf8(c.pieces[i].first)) << c.text;
            EXPECT_EQ(pieces[i].currency.has_value(), c.pieces[i].second) << c.text;
        }
    }
    // Neither the blanks around the code nor its lower case prevent the match.
    EXPECT_EQ(CustomCurrencyHelper::getCurrency(" dh ")->iconAsset, ":/assets/currency/AED.svg");
    EXPECT_FALSE(CustomCurrencyHelper::getCurrency("INR").has_value());
}
