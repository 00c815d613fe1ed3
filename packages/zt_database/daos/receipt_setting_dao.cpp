/*
 * Stores receipt layouts in the local database and passes their logo location on to a separate
 * keeper. A downloaded record is turned into a row by one static conversion, which the worker-side
 * write calls just before the upsert; a ready-made row skips that conversion. Reading returns the
 * whole table in id order. The logo step neither reads nor writes the table: it works from the
 * record it is given, so storing a record does not by itself update the logo, and a caller needs
 * both calls.
 */
#include "zt_database/daos/receipt_setting_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/entities/downloaded_values.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_database {

// Uses nothing but the record, so the worker write can call it without touching DAO state. For a
// switch, 1 and 2 both give on, while 0 and -1 give off. Fields are paired by hand: one added to
// the row type but not here keeps its default whatever the record says.
ReceiptSettings ReceiptSettingDao::toEntity(const zt_core::ReceiptSettingsDTO& dto) {
    ReceiptSettings row;
    row.id = dto.ID;
    row.showImage = flagAboveZero(dto.showImage);
    row.showBarcode = flagAboveZero(dto.showBarcode);
    row.showQrCode = flagAboveZero(dto.showQrCode);
    row.showCompanyName = flagAboveZero(dto.showCompanyName);
    row.showBrandName = flagAboveZero(dto.showBrandName);
    row.showStoreName = flagAboveZero(dto.showStoreName);
    row.showCompanyAddress = flagAboveZero(dto.showCompanyAddress);
    row.showStoreAddress = flagAboveZero(dto.showStoreAddress);
    row.showCustomerBillingAddress = flagAboveZero(dto.showCustomerBillingAddress);
    row.showCustomerShippingAddress = flagAboveZero(dto.showCustomerShippingAddress);
    row.showTinNumber = flagAboveZero(dto.showTinNumber);
    row.showCinNumber = flagAboveZero(dto.showCinNumber);
    row.showGSTNumber = flagAboveZero(dto.showGSTNumber);
    row.showContactInfo = flagAboveZero(dto.showContactInfo);
    row.header = dto.header;
    row.footer = dto.footer;
    row.receiptHeading = dto.receiptHeading;
    row.barcode = dto.barcode;
    row.qrcode = dto.qrcode;
    row.printZatcaQrCode = flagAboveZero(dto.printZatcaQrCode);
    row.showProductBarcode = flagAboveZero(dto.showProductBarcode);
    row.showSubTotal = flagAboveZero(dto.showSubTotal);
    row.showProductSize = flagAboveZero(dto.showProductSize);
    row.showProductSKU = flagAboveZero(dto.showProductSKU);
    row.showProductHsnSacCode = flagAboveZero(dto.showProductHsnSacCode);
    row.showMRP = flagAboveZero(dto.showMRP);
    row.showProductWiseTaxes = flagAboveZero(dto.showProductWiseTaxes);
    row.showPrintTime = flagAboveZero(dto.showPrintTime);
    row.showBillingUser = flagAboveZero(dto.showBillingUser);
    row.printLogoInBottom = flagAboveZero(dto.printLogoInBottom);
    row.printQrcodeInBottom = flagAboveZero(dto.printQrcodeInBottom);
    row.printBarcodeInBottom = flagAboveZero(dto.printBarcodeInBottom);
    row.showTotalMRPSaving = flagAboveZero(dto.showTotalMRPSaving);
    row.showChangeAmount = flagAboveZero(dto.showChangeAmount);
    row.showTenderAmount = flagAboveZero(dto.showTenderAmount);
    row.showItemPriceIncludesTaxes = flagAboveZero(dto.showItemPriceIncludesTaxes);
    row.showOrderType = flagAboveZero(dto.showOrderType);
    row.showTaxSummary = flagAboveZero(dto.showTaxSummary);
    row.printeStoreUrl = flagAboveZero(dto.printeStoreUrl);
    row.printImeiNumber = flagAboveZero(dto.printImeiNumber);
    row.printSerialNumber = flagAboveZero(dto.printSerialNumber);
    row.printGroupBarcode = flagAboveZero(dto.printGroupBarcode);
    row.enableDynamicQRCode = flagAboveZero(dto.enableDynamicQRCode);
    row.printInvoiceQRCode = flagAboveZero(dto.printInvoiceQRCode);
    row.hideInvoiceNoOnBill = flagAboveZero(dto.hideInvoiceNoOnBill);
    row.showDiscountOnProduct = flagAboveZero(dto.showDiscountOnProduct);
    row.printComboProductPrice = flagAboveZero(dto.printComboProductPrice);
    row.taxNumberLabel = dto.taxNumberLabel;
    row.printTaxInfoOnBill = flagAboveZero(dto.printTaxInfoOnBill);
    row.duplicateInvoiceLabel = dto.duplicateInvoiceLabel;
    row.printOrderIDBarcode = flagAboveZero(dto.printOrderIDBarcode);
    row.printIRNQRCode = flagAboveZero(dto.printIRNQRCode);
    row.productNameHeading = dto.productNameHeading;
    row.qtyHeading = dto.qtyHeading;
    row.priceHeading = dto.priceHeading;
    row.showQtyInReceipt = flagAboveZero(dto.showQtyInReceipt);
    row.printWeightInProductsQty = flagAboveZero(dto.printWeightInProductsQty);
    row.orderIDLabel = dto.orderIDLabel;
    row.refundInvoiceLabel = dto.refundInvoiceLabel;
    row.kotLabal = dto.kotLabal;
    row.usePrinterNameAsKOTLabel = flagAboveZero(dto.usePrinterNameAsKOTLabel);
    row.printIncomeHeadWiseTotal = flagAboveZero(dto.printIncomeHeadWiseTotal);
    row.printCategoryOnKOT = flagAboveZero(dto.printCategoryOnKOT);
    row.showTaxPercentageInColumn = flagAboveZero(dto.showTaxPercentageInColumn);
    row.customerPrintLabel = dto.customerPrintLabel;
    row.refundIDLabel = dto.refundIDLabel;
    // Stored untrimmed, unlike the location handed to the logo keeper, so the two can differ by
    // surrounding spaces.
    row.imageLocationOriginal = dto.imageLocationOriginal;
    return row;
}

QCoro::Task<ReceiptSettingDao::Rows> ReceiptSettingDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // The ORDER BY carries meaning: SQLite promises no row order without it, and callers take
        // the first row as the store's settings. The lambda captures nothing, so it depends on no
        // local of this coroutine.
        return readAll<ReceiptSettings>(db, QStringLiteral("SELECT * FROM \"receipt_entity\" ORDER BY \"id\""));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> ReceiptSettingDao::insert(ReceiptSettings row) { return upsertOnWorker(std::move(row)); }

QCoro::Task<qint64> ReceiptSettingDao::insertDto(zt_core::ReceiptSettingsDTO dto) {
    return insertOnWorker(std::move(dto));
}

// Converting here keeps the queued value a plain record until the write. A record with id 7 that
// arrives twice leaves one row, holding the second one's values.
qint64 ReceiptSettingDao::writeOnWorker(SQLite::Database& db, const zt_core::ReceiptSettingsDTO& dto) {
    return upsertRow<ReceiptEntityTable>(db, toEntity(dto));
}

// The record is taken by value because the coroutine can suspend; a reference could outlive the
// caller's object.
QCoro::Task<void> ReceiptSettingDao::saveImageInLocalStorage(zt_core::ReceiptSettingsDTO dto) {
    // Tested before the inject below, so that line runs only with a keeper registered. Without one
    // the task still completes normally, and the caller gets no sign that the logo was skipped.
    if (!zt_core::CoreDependencyInjection::isRegistered<ReceiptLogoKeeper>()) {
        auto& log = zt_logging::LogEngine::instance();
        if (log.isInitialized()) {
            log.error(QStringLiteral("No receipt logo keeper is registered: the logo is left as it is"),
                      QStringLiteral("SAVE_IMAGE"));
        }
        co_return;
    }
    const auto keeper = zt_core::CoreDependencyInjection::inject<ReceiptLogoKeeper>();
    // Trimming decides the branch: a null, empty or "  " location clears the logo, while " a.png "
    // is saved as "a.png".
    const QString location = dto.imageLocationOriginal.trimmed();
    if (location.isEmpty()) {
        auto clearing = keeper->clearImage();
        co_await std::move(clearing);
    } else {
        // No try block surrounds the wait: the keeper's contract is to log its own failures, and
        // an exception it let out would reach whoever awaits this task.
        auto saving = keeper->saveImage(location);
        co_await std::move(saving);
    }
}

}  // namespace zt_database
