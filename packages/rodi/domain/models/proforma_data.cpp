/*
 * Builds the list's record from a PiData reply: the first summary is required, the first customer
 * optional, and the details are taken over whole.
 */
#include "rodi/domain/models/proforma_data.h"

namespace rodi {

std::optional<ProformaData> ProformaData::of(const zt_core::PiData& invoice) {
    if (invoice.summaries.empty()) return std::nullopt;
    ProformaData data;
    data.summary = invoice.summaries.front();
    data.items = invoice.details;
    data.amountDetail = invoice.amountDetail();
    if (!invoice.customers.empty()) data.customer = zt_core::CustomerDetail::fromDTO(invoice.customers.front());
    return data;
}

}  // namespace rodi
