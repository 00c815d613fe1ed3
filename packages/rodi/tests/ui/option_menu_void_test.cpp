// The option menu's Void on a table with sent tickets: the refund right is
// checked before void mode is entered, on a real window offscreen.

#include <QLabel>
#include <QPushButton>

#include "restaurant_billing_fixture.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/navigation/navigator.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;
using rodi_testing::RestaurantBillingTest;

TEST_F(RestaurantBillingTest, VoidAsksForTheRefundRightBeforeEnteringVoidMode) {
    downloadStaff();  // Admin holds the rights 1-4, Anna (signed in) 1
    zt_core::Navigator window;
    auto* screen = new QWidget;
    window.pushPage(screen, QStringLiteral("/billing"));
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();

    // rightId decides who may void: 2 is among Admin's rights 1-4 but not the signed-in cashier's,
    // so the dialog has to appear; 1 is held by the cashier, so void mode is entered without
    // asking.
    const struct {
        const char* name;
        qint64 rightId;  // who holds "ENABLE_REFUND_ORDER"
        bool cancelAuthorisation;
        bool voidMode;
    } rows[] = {
        {"a cashier without the right, the authorisation cancelled", 2, true, false},
        {"a cashier holding the right", 1, false, true},
    };
    // Voiding sent tickets is restricted for Admin only: Anna is not asked again.
    zt_core::PermissionDTO kotDelete;
    // Id 4 lies within Admin's rights and outside the cashier's single right 1. With an id the
    // cashier holds, the ticket restriction could bring up a second question and blur what the
    // refund right alone does.
    kotDelete.permissionID = 4;
    kotDelete.permissionName = QStringLiteral("DISABLE_KOT_DELETE");
    kotDelete.displayName = QStringLiteral("Disable KOT delete");
    kotDelete.permissionForOrg = QStringLiteral("store");
    kotDelete.isActive = 0;
    zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({kotDelete}));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        zt_core::PermissionDTO right;
        right.permissionID = row.rightId;
        right.permissionName = QStringLiteral("ENABLE_REFUND_ORDER");
        right.displayName = QStringLiteral("Refund order");
        right.permissionForOrg = QStringLiteral("store");
        right.isActive = 0;
        zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({right}));

        // The address comparison picks table 14 for the first row and 10 for the second, so the
        // rows do not share a table's order. It relies on the loop taking row by reference; a copy
        // would have another address and both rows would use 10.
        open(table(&row == rows ? 14 : 10));
        addLines({dish(1, 3)});
        state->restaurant().createKot(false);
        // Both sides must have caught up: the table order holds its line, and the cart lists that
        // line as already ticketed. Tapping Void earlier would exercise an unsent line instead of
        // a sent ticket. itemState may be null, hence the check before its use.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto* items = state->holders().cart().itemState();
            return tableOrder().current().items.size() == 1 && items && items->existingKotItems.size() == 1;
        }));
        ASSERT_FALSE(tableOrder().current().isVoidMode);

        // A QCoro task starts running at the call, so the handler is already under way here and,
        // in the first row, waits on its dialog. The task is kept in a variable because its answer
        // is awaited only after the dialog has been dealt with.
        auto voiding = BillingOptionMenu::handleCartMoreOptionTap(screen, QPointer<BillingPageState>(state.get()),
                                                                  QStringLiteral("Void"), false);
        if (row.cancelAuthorisation) {
            PermissionAuthDialog* dialog = nullptr;
            ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = window.findChild<PermissionAuthDialog*>()) != nullptr; }));
            EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(),
                      "Please authenticate with an authorised employee to void this order.");
            EXPECT_FALSE(tableOrder().current().isVoidMode) << "nothing is done while the right is asked";
            dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
        }
        bool answered = false;
        // The lambda captures nothing and takes the task and the flag as parameters. Parameters
        // live in the coroutine's frame, while captures would go with the temporary lambda at the
        // end of this statement, before the coroutine resumes.
        zt_logging::runGuarded(
            [](QCoro::Task<CartOptionAnswer> running, bool* done) -> QCoro::Task<void> {
                co_await std::move(running);
                *done = true;
            }(std::move(voiding), &answered),
            QStringLiteral("OptionMenuVoidTest"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return answered; }, 5000))
            << "an authorisation still asked: " << (window.findChild<QLabel*>("permissionAuthMessage")
                                                        ? window.findChild<QLabel*>("permissionAuthMessage")->text().toStdString()
                                                        : std::string("none"));
        EXPECT_EQ(tableOrder().current().isVoidMode, row.voidMode);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return window.findChild<PermissionAuthDialog*>() == nullptr; }));
        // Drops this row's billing state before the next row opens its own table, so the
        // isVoidMode seen there belongs to the new table.
        state.reset();
    }
}
