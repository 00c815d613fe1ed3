/*
 * Chooses tax labels and the IGST decision from a country text. The text is trimmed and
 * upper-cased, then looked up in short lists of spellings. The VAT list decides: a country that is
 * not on it, even an absent one, is treated as a GST market.
 */
#include "zt_core/utils/market_utils.h"

namespace zt_core {

QString MarketUtils::normalizeCountryName(const std::optional<QString>& country) {
    // An absent country becomes an empty text, which is in neither list.
    return country ? country->trimmed().toUpper() : QString();
}

bool MarketUtils::isVatMarket(const std::optional<QString>& country) {
    static const QStringList vat{"UNITED ARAB EMIRATES", "UAE", "AE"};
    return vat.contains(normalizeCountryName(country));
}

bool MarketUtils::isIndiaMarket(const std::optional<QString>& country) {
    static const QStringList india{"INDIA", "IN", "IND"};
    return india.contains(normalizeCountryName(country));
}

// Does not ask isIndiaMarket, so an unknown country is GST without being India.
bool MarketUtils::isGstMarket(const std::optional<QString>& country) { return !isVatMarket(country); }

QString MarketUtils::customerTaxNumberLabelForCountry(const std::optional<QString>& country) {
    return isVatMarket(country) ? QStringLiteral("VAT Number") : QStringLiteral("GST Number");
}

QString MarketUtils::customerPanLikeLabelForCountry(const std::optional<QString>& country, bool isCompany) {
    if (isVatMarket(country)) return isCompany ? QStringLiteral("Company Emirates ID") : QStringLiteral("Emirates ID");
    return isCompany ? QStringLiteral("Company PAN Number") : QStringLiteral("PAN No");
}

bool MarketUtils::isApplyIGST(const std::optional<std::vector<TaxAddress>>& addresses,
                              const std::optional<QString>& customerGstNumber,
                              const std::optional<QString>& storeCountry, const QString& storeState) {
    // IGST needs a store state to compare with and a customer GST number; a VAT store rules it
    // out.
    if (isVatMarket(storeCountry) || storeState.isEmpty() || !customerGstNumber || customerGstNumber->isEmpty()) {
        return false;
    }
    if (!addresses || addresses->empty()) return false;
    TaxAddress billing;
    for (const auto& address : *addresses) {
        // The first address typed exactly "BILLING" is used and later ones are ignored.
        if (address.addressType == QStringLiteral("BILLING")) {
            billing = address;
            break;
        }
    }
    if (billing.state.isEmpty()) return false;
    // Applies when the states differ, ignoring case: "Kerala" against "KERALA" gives false,
    // against "Goa" true.
    return billing.state.compare(storeState, Qt::CaseInsensitive) != 0;
}

}  // namespace zt_core
