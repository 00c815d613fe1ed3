/*
 * Reads the stock ledger part of a reply, keeping the summary and checking the kind of the other
 * lists.
 */
#include "zt_core/models/store/ledger_response_stock.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(LedgerSummaryArray, ZT_LEDGER_SUMMARY_ARRAY_FIELDS)

LedgerResponseStock LedgerResponseStock::fromJson(const Json& json) {
    LedgerResponseStock stock;
    stock.ledgerSummaryArray = MapParse::optionalRecord(json, "ledgerSummaryArray", &LedgerSummaryArray::fromJson);
    // The results are dropped on purpose: these calls run for their checks, and removing one would
    // let a malformed list pass.
    MapParse::optionalList(json, "ledgerDetailArray", &LedgerDetailArray::fromJson);
    MapParse::optionalList(json, "updateArray", &UpdateArray::fromJson);
    MapParse::optionalList(json, "updateChainArray", &UpdateChainArray::fromJson);
    // Only the list itself is checked under these keys, not its elements.
    for (const char* key : {"ledgerSummaryArray2", "ledgerDetailArray2", "insertCatalogueArray",
                            "insertProdVarCatalogueArray", "updateProdBatchArray", "updateProdBatchChainArray",
                            "stockAlertArray"}) {
        MapParse::optionalRawList(json, key);
    }
    return stock;
}

}  // namespace zt_core
