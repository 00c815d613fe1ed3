#pragma once

#include <optional>

#include <QString>

namespace rodi {

// What a billing page sells, saves and prints: a sale, or one of the three
// business documents. A closed family; code that depends on it switches on it.
enum class BillingMode { sale, salesOrder, salesQuotation, proformaInvoice };

// How a billing page was opened. Immutable; each kind answers only what
// differs from these base answers.
class BillingParam {
public:
    virtual ~BillingParam() = default;

    // The page title before the layout resolves it.
    virtual QString title() const = 0;
    virtual BillingMode billingMode() const { return BillingMode::sale; }
    // The asset path of the icon before the header title.
    virtual std::optional<QString> headerSvgIcon() const { return std::nullopt; }
    virtual bool showHeaderIcon() const { return false; }
    virtual bool isDineIn() const { return false; }
    virtual bool isTakeaway() const { return false; }
    virtual bool isRestaurantOrder() const { return false; }
};

// The three ways the home menu opens billing to prepare a document instead
// of a sale.
class ProformaModeBillingParam final : public BillingParam {
public:
    QString title() const override;
    BillingMode billingMode() const override { return BillingMode::proformaInvoice; }
};

class SalesOrderModeBillingParam final : public BillingParam {
public:
    QString title() const override;
    BillingMode billingMode() const override { return BillingMode::salesOrder; }
};

class SalesQuotationModeBillingParam final : public BillingParam {
public:
    QString title() const override;
    BillingMode billingMode() const override { return BillingMode::salesQuotation; }
};

}  // namespace rodi
