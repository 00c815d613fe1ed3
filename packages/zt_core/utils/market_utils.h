#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace zt_core {

// What the inter-state test needs of a customer address.
struct TaxAddress {
    QString addressType;  // "BILLING", "SHIPPING", ...
    QString state;
};

// Indian (GST) and United Arab Emirates (VAT) markets, by the country text.
struct MarketUtils {
    static QString normalizeCountryName(const std::optional<QString>& country);
    static bool isVatMarket(const std::optional<QString>& country);
    static bool isIndiaMarket(const std::optional<QString>& country);
    static bool isGstMarket(const std::optional<QString>& country);
    static QString customerTaxNumberLabelForCountry(const std::optional<QString>& country);
    static QString customerPanLikeLabelForCountry(const std::optional<QString>& country, bool isCompany);
    // Inter-state sale: a GST customer billed in another state than the store's.
    static bool isApplyIGST(const std::optional<std::vector<TaxAddress>>& addresses,
                            const std::optional<QString>& customerGstNumber,
                            const std::optional<QString>& storeCountry, const QString& storeState);
};

}  // namespace zt_core
