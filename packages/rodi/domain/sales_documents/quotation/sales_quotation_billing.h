#pragma once

// What the quotation detail decides without a widget: the actions of a
// status, the "EXPIRED" mark of a list row, and the billing screen's
// parameters when a quotation is edited or turned into a sales order.

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"

namespace rodi {

// The action bar of a quotation's detail.
enum class SalesQuotationActions {
    none,              // rejected, expired or any other status
    pending,           // "Edit Quotation", "Reject", "Approve"
    createSalesOrder,  // approved
    processed,         // approved and turned into a sales order: a grey "Processed"
};

// The quotation status the detail reads: the reply's summary's, else the
// list's, upper-cased and trimmed.
QString quotationStatusOf(const std::optional<zt_core::SalesQuotationSummary>& replied,
                          const zt_core::SalesQuotationSummary& listed);
SalesQuotationActions quotationActions(const std::optional<zt_core::SalesQuotationSummary>& replied,
                                       const zt_core::SalesQuotationSummary& listed);

// A list row's red "EXPIRED": never for a processed quotation nor for one
// whose status is set and not "PENDING"; else past its expiry day.
bool quotationShowsExpired(const zt_core::SalesQuotationSummary& quotation,
                           const QDateTime& now = QDateTime::currentDateTime());

// The ids of the summary's list, then of every line's, each once in the
// order first seen; blanks and "0" dropped ("3, 0,5" and "5,7" give 3, 5, 7).
QStringList mergedQuotationIds(const QString& summaryIds, const std::vector<QString>& lineIds);
QStringList quotationChargeIds(const zt_core::SalesQuotationDetailResponse& response);
QStringList quotationDiscountIds(const zt_core::SalesQuotationDetailResponse& response);

// The billing customer: none without a customer name.
std::optional<zt_core::SelectedCustomer> quotationCustomer(const zt_core::SalesQuotationSummary& quotation);

// The validity passed to billing: the reply's expiry, else the list's, read
// as a local date-time; none when it does not read.
std::optional<QDateTime> quotationValidity(const zt_core::SalesQuotationDetailResponse& response,
                                           const zt_core::SalesQuotationSummary& listed);

// "Edit Quotation" in quotation mode, editing the quotation with its
// validity, notes and channel.
std::shared_ptr<InitialCartBillingParam> editQuotationParam(const zt_core::SalesQuotationDetailResponse& response,
                                                            const zt_core::SalesQuotationSummary& listed,
                                                            std::vector<zt_core::CartItem> lines);
// "Create Sales Order" in sales-order mode with the quotation as its source.
std::shared_ptr<InitialCartBillingParam> convertQuotationParam(const zt_core::SalesQuotationDetailResponse& response,
                                                               const zt_core::SalesQuotationSummary& listed,
                                                               std::vector<zt_core::CartItem> lines);

}  // namespace rodi
