/*
 * Builds the label and value rows of the store and chain detail lists. Each list is written in
 * display order and then passes through one helper that replaces blank values, so the two treat
 * missing data alike.
 */
#include "rodi/domain/business_profile/business_profile_rows.h"

#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

// Three separate reads, so the result is a copy of that moment and does not follow later sales.
TillCounters TillCounters::current() {
    TillCounters counters;
    counters.lastOrderId = zt_core::SettingHelper::getLastOrderID();
    counters.lastInvoiceId = zt_core::SettingHelper::getLastInvoiceId();
    counters.lastRefundNumber = zt_core::SettingHelper::getLastRefundNumber();
    return counters;
}

namespace {

// What the back office left empty reads "-", as the till's own counters do
// before the first sale: an empty line under a label looked like a fault.
QString orDash(const QString& value) {
    // Trimming serves the test alone: "   " becomes "-", while " 12 " is returned with its spaces.
    return value.trimmed().isEmpty() ? QStringLiteral("-") : value;
}

// Works on its own copy of the rows and leaves labels and order as they are.
std::vector<DetailRow> dashedWhereEmpty(std::vector<DetailRow> rows) {
    for (DetailRow& row : rows) row.value = orDash(row.value);
    return rows;
}

}  // namespace

// The id is turned into text first, so an id of 0 reads "0" and not "-".
std::vector<DetailRow> storeDetailRows(const zt_core::StoreDetail& store, const zt_l10n::AppLocalizations& texts) {
    return dashedWhereEmpty({
        {texts.store_id(), QString::number(store.storeId)},
        {texts.store_name(), store.storeName},
        {texts.outlet_phone_no(), store.phone},
        {texts.email_id(), store.email},
        {texts.address(), store.addressLine1},
        {texts.tin_number(), store.tinNumber},
        {texts.cin_number(), store.cinNumber},
        {texts.gst_number(), store.gstNumber},
        {texts.fssai_license_no(), store.fssaiNumber},
    });
}

// The counters come from the caller and no preference is read here, so the rows show the values of
// the moment the caller took them. A refund number of 0 reads "0", while an empty order id or
// invoice number reads "-".
std::vector<DetailRow> chainDetailRows(const zt_core::ChainDetail& chain, const TillCounters& counters,
                                       const zt_core::Industry& industry, const zt_l10n::AppLocalizations& texts) {
    return dashedWhereEmpty({
        {texts.chain_id(), QString::number(chain.chainId)},
        {texts.companyName(), chain.companyName},
        {texts.brand_name(), chain.brandName},
        {texts.outlet_phone_no(), chain.brandPhone},
        {texts.email_id(), chain.brandEmail},
        {texts.address(), chain.regAddLine1},
        {texts.tin_number(), chain.tinNumber},
        {texts.cin_number(), chain.cinNumber},
        {texts.gst_number(), chain.gstNumber},
        {texts.service_tax_no(), chain.serviceTaxNumber},
        {texts.fssai_license_no(), chain.brandFssaiNumber},
        {texts.last_order_id(), counters.lastOrderId},
        {texts.last_invoice_no(), counters.lastInvoiceId},
        {texts.last_refund_no(), QString::number(counters.lastRefundNumber)},
        {texts.industry(), zt_core::toNormalCase(zt_core::enumValueName(industry.industryType))},
        {texts.sub_industry(), zt_core::toNormalCase(zt_core::enumValueName(industry.industrySubType))},
    });
}

}  // namespace rodi
