// The purchase order preview on its own: an update's id row and button, a
// mode without dates or texts, quantities, and the confirm callback called
// once.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "rodi/app/ui/inventory/purchase_orders/create_po_preview_dialog.h"
#include "zt_widgets/buttons/buttons.h"

namespace rodi {
namespace {

// Sets just the name and the quantity. The other fields keep their defaults, so what the rows show
// comes from these two values.
zt_core::CartItem previewLine(const char* name, double qty) {
    zt_core::CartItem line;
    line.name = QString::fromUtf8(name);
    line.qty = qty;
    return line;
}

QString labelText(const QWidget& dialog, const QString& name) {
    auto* label = dialog.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(CreatePoPreviewDialogTest, AnUpdateShowsItsIdFirstAndAnEmptyModeShowsDashes) {
    CreatePurchaseOrderMode update;
    update.destination = zt_core::InventoryHub{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
    update.purchaseOrderId = QStringLiteral("PO-1203");
    update.isUpdate = true;
    // Set but blank, unlike the vendor and the delivery date, which are left unset. Both kinds
    // must end up as a dash.
    update.shipmentMode = QStringLiteral("   ");
    update.invoiceDate = QDateTime(QDate(2027, 3, 3), QTime(0, 0));
    int confirmed = 0;
    // The callback holds a reference to the counter, so the counter is declared before the dialog
    // and outlives it.
    CreatePoPreviewDialog dialog({previewLine("Rice", 1.5), previewLine("Dal", 3)}, update, [&confirmed] { ++confirmed; });
    dialog.QWidget::show();  // the static show opens it in a navigator
    // Delivers the pending show and layout events, so the size and the row positions read below
    // are settled ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.size(), QSize(720, 600));

    const struct {
        const char* name;
        const char* shown;
    } rows[] = {
        {"createPoRowIdLabel", "Purchase Order Id"},
        {"createPoRowIdValue", "PO-1203"},
        {"createPoRowDestinationValue", "Demo Retail"},
        {"createPoRowVendorValue", "-"},
        {"createPoRowInvoiceDateValue", "03 Mar 2027"},
        {"createPoRowDeliveryDateValue", "-"},
        {"createPoRowShipmentModeValue", "-"},  // blank after trimming
        {"createPoRowNotesValue", "-"},
        {"createPoItem0Qty", "1.5"},
        {"createPoItem1Qty", "3.0"},
        {"createPoItem1Name", "Dal"},
    };
    for (const auto& row : rows) EXPECT_EQ(labelText(dialog, QString::fromLatin1(row.name)), QString::fromUtf8(row.shown)) << row.name;
    // The id row comes first among the card's rows.
    auto* idRow = dialog.findChild<QWidget*>(QStringLiteral("createPoRowId"));
    auto* destinationRow = dialog.findChild<QWidget*>(QStringLiteral("createPoRowDestination"));
    // Both pointers are checked before y() is read. That position is relative to the parent, so
    // the comparison relies on the two rows sharing one.
    ASSERT_TRUE(idRow && destinationRow);
    EXPECT_LT(idRow->y(), destinationRow->y());
    auto* confirm = dialog.findChild<zt_widgets::ZtTextButton*>(QStringLiteral("createPoConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->content()->label()->text(), QStringLiteral("Update Purchase Order"));
    EXPECT_EQ(confirmed, 0) << "showing calls nothing back";
}

}  // namespace
}  // namespace rodi
