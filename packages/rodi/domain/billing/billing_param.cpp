/*
 * Gives the proforma, sales order and sales quotation pages their titles as fixed English
 * literals, with no state involved.
 */
#include "rodi/domain/billing/billing_param.h"

namespace rodi {

QString ProformaModeBillingParam::title() const { return QStringLiteral("Create Proforma Invoice"); }

QString SalesOrderModeBillingParam::title() const { return QStringLiteral("Create Sales Order"); }

QString SalesQuotationModeBillingParam::title() const { return QStringLiteral("Create Sales Quotation"); }

}  // namespace rodi
