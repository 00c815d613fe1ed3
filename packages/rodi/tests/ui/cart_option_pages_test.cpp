// The cart option pages offscreen, each opened as the cart's option menu
// opens it over lines of the simulator's catalogue, with the discount,
// charge, unit, tax and remark tables of a real SQLite file filled by the
// first sync's steps; what a page returns goes to the cart state holder and
// the repriced total is checked. Screenshots of every page on a large and a
// mobile window go to "screenshots/" beside the binary.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/app/ui/apply_charges/charges_list_page.h"
#include "rodi/app/ui/apply_discount/add_discount_page.h"
#include "rodi/app/ui/apply_discount/coupon_dialog.h"
#include "rodi/app/ui/apply_discount/discount_list_page.h"
#include "rodi/app/ui/apply_loyalty/loyalty_list_page.h"
#include "rodi/app/ui/custom_item/add_custom_item_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "cfd_window_host.h"
#include "use_cases_fixture.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/numpad/numpad.h"
#include "zt_widgets/textfields/form_elements.h"

using namespace rodi;
using zt_testing::spinUntil;

namespace {

// What a page's navigate answered, once it has; shared with the coroutine
// that waits for it, so a test that stops early leaves it nothing dead to write to.
template <typename T>
struct PageAnswer {
    // There are two levels when T is itself an optional. The outer one says that the page has
    // closed, the inner one whether it returned something: after Cancel, has_value() is true and
    // answer->has_value() is false. Copies share one slot, which is why a copy can go to the
    // coroutine while the test keeps its own.
    std::shared_ptr<std::optional<T>> slot = std::make_shared<std::optional<T>>();
    bool has_value() const { return slot->has_value(); }
    // Needs has_value() first: an empty slot must not be dereferenced. The methods are const
    // because they change what the pointer leads to and not the pointer.
    T& operator*() const { return **slot; }
    T* operator->() const { return &**slot; }
    // The slot itself stays, so the same answer can serve the next page. Reset it after the
    // earlier page has answered, or that page's late answer would be taken for the new one's.
    void reset() const { slot->reset(); }
};

// Runs a page's navigate to its end and keeps the answer.
template <typename T>
QCoro::Task<void> keepAnswer(QCoro::Task<T> opening, PageAnswer<T> out) {
    // Both parameters are taken by value and so live in the coroutine's frame until it ends. The
    // slot is written after the wait, so it stays empty for as long as the page is open.
    auto answer = co_await std::move(opening);
    *out.slot = std::move(answer);
}

}  // namespace

// A cart without its page: events go to the bloc, each state the bloc publishes starts a pricing
// that writes into the view, and the tests read totals from the view. A test therefore waits for
// the bloc's new state first and for the prices second.
class CartOptionPagesTest : public UseCaseTest {
protected:
    // The base goes first, as the downloads and the repositories used here rest on what it sets
    // up.
    void SetUp() override {
        UseCaseTest::SetUp();
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncDiscount>();
        download<zt_sync::SyncGlobalRemarks>();
        download<zt_sync::SyncMeasurementUnit>();
        download<zt_sync::SyncEmployee>();
        download<zt_sync::SyncEmployeePermission>();
        // Set before a cart exists, so that totals can be compared with plain sums, such as 12 for
        // one item at 12.
        use<zt_core::AppPreference>()->putInt(QStringLiteral("disableRoundingOfFinalAmount"), 1);
        for (const zt_core::Product& p :
             zt_testing::await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}))) {
            // Copied into the member because the list the loop runs over ends with the loop.
            products.push_back(p);
        }
        // The tests index into this list without checking. A fatal failure here makes GoogleTest
        // skip the test's body but still run TearDown, where bloc and view are then null and their
        // reset does nothing.
        ASSERT_GE(products.size(), 6u);
        bloc = std::make_unique<cart::CartBloc>();
        view = std::make_unique<cart::CalculateCartCubit>();
        // The view gets its discounts and charges before the connection below is made, so even the
        // first pricing has them.
        view->allDiscounts = allDiscounts();
        view->allCharges = zt_testing::await(use<zt_data_source::TaxChargesRepository>()->getCharges());
        // The view is the connection's context, so the slot is gone once the view is. The counter
        // rises inside the slot, before the pricing starts: once the bloc has published a state,
        // pending already counts its pricing.
        QObject::connect(bloc.get(), &zt_core::StateNotifier::stateChanged, view.get(), [this] {
            ++pending;
            // The pricing runs on after the slot returns and holds the bare pointer to the view,
            // so the view must outlive it.
            zt_logging::runGuarded(settlePricing(cart::priceCartState(view.get(), bloc->state(), std::nullopt)));
        });
    }
    // The order matters. The pages go first, since they may have been given the bloc; then running
    // pricings are let finish, as they write through a bare pointer to the view; only then are
    // bloc and view destroyed, and the base's own things last.
    void TearDown() override {
        closeRoot();
        waitForPrices();
        bloc.reset();
        view.reset();
        UseCaseTest::TearDown();
    }
    // Wraps a pricing to count it out when it ends. If the pricing throws, the count is not
    // lowered, and waitForPrices then fails by its time limit instead of letting a test read a
    // half-made total.
    QCoro::Task<void> settlePricing(QCoro::Task<void> pricing) {
        co_await std::move(pricing);
        --pending;
    }
    // Counts pricings that have begun. Called straight after bloc->add it can pass before the cart
    // has changed, so callers spin on the cart's state beforehand or on the total afterwards. The
    // ASSERT leaves this helper alone; the calling test goes on.
    void waitForPrices() { ASSERT_TRUE(zt_testing::spinUntil([this] { return pending == 0; }, 10000)); }
    static std::vector<zt_core::DiscountPtr> allDiscounts() {
        // Takes the data alternative of the result; an error alternative makes std::get throw.
        return std::get<zt_core::Result<std::vector<zt_core::DiscountPtr>>>(
                   zt_testing::await(use<GetDiscountUseCase>()->getDiscountAdvanceList()))
            .data;
    }
    // Two lines of the catalogue in the cart, priced.
    void fillCart() {
        // The cart becomes two of the first product and one of the second. Later checks count on
        // this, above all on the single unit of products[1].
        bloc->add(cart::AddItemEvent(cart::lineOf(zt_testing::catalogueLine(products[0], 2)), 2));
        bloc->add(cart::AddItemEvent(cart::lineOf(zt_testing::catalogueLine(products[1], 1)), 1));
        // itemState() is null while the cart is empty, so it is tested before the lines are
        // counted.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return bloc->itemState() && bloc->itemState()->items->size() == 2; }));
        waitForPrices();
    }
    // Copies the lines by value, so that a page works on its own set whatever the cart does
    // meanwhile. The cart must hold something, as itemState() is dereferenced unchecked.
    std::vector<zt_core::CartItem> cartLines() const {
        std::vector<zt_core::CartItem> out;
        for (const auto& line : bloc->itemState()->cartItems()) out.push_back(*line);
        return out;
    }
    // Reads the last finished pricing, so it is current after waitForPrices and may be stale
    // before.
    double total() const { return view->state().amountDetail.total(); }
    // The loyalty page of a known customer, opened from billing over the sale.
    LoyaltyListPage* openLoyaltyFromBilling() {
        // The page's answer is not kept, as the tests that use this look at the customer display.
        // The result can be null when the page does not appear, so callers assert on it.
        QWidget* page = saleHostPage();
        zt_logging::runGuarded(LoyaltyListPage::navigate(
            page, zt_core::CustomerPhoneAndName{QStringLiteral("9800000001"), QStringLiteral("Anna Demo")}, true));
        return shown<LoyaltyListPage>("loyaltyListPage");
    }

    std::vector<zt_core::Product> products;
    std::unique_ptr<cart::CartBloc> bloc;
    std::unique_ptr<cart::CalculateCartCubit> view;
    // Pricings started and not yet ended; raised by the slot in SetUp and lowered by
    // settlePricing.
    int pending = 0;
};

// ---- remarks ----

// The remark sheet (the stock out's, the cancel's) answers with the house's
// own buttons at both widths: Confirm filled in the primary colour, Cancel
// and "+ Add" outlined, the close cross the house's; the keyboard's focus on
// any of them is a dark ring of the button's edge.
TEST_F(CartOptionPagesTest, TheRemarkSheetsButtonsAreTheHousesWithTheFocusShown) {
    // Each width opens a sheet of its own and closes it at the end, with a fresh answer, so
    // nothing carries over from the wide turn to the narrow one.
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = saleHostPage(width, 800);
        // Qt gives the keyboard focus to widgets of the active window, so without this setFocus
        // below would have no visible effect.
        QApplication::setActiveWindow(scope);
        PageAnswer<std::optional<zt_core::GlobalRemark>> answer;
        zt_logging::runGuarded(keepAnswer(RemarkSelectionBottomSheet::navigate(page, QStringLiteral("ORDER")), answer));
        auto* sheet = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
        ASSERT_NE(sheet, nullptr);
        // The rows arrive after the sheet is shown, so the sheet being there does not yet mean
        // that the remarks are.
        ASSERT_TRUE(spinUntil([&] { return child(sheet, QStringLiteral("remarkRow_0")) != nullptr; }, 5000));
        // Taken from the house's own palette and not written as a number, so the check follows a
        // change of the theme.
        const QColor primary = zt_widgets::primaryFilledColors(zt_widgets::ButtonState::defaultState).background;
        const struct {
            const char* name;
            bool filled;
            const char* label;
        } rows[] = {{"remarkConfirm", true, "Confirm"}, {"remarkCancel", false, "Cancel"}, {"remarkAddToggle", false, "+ Add"}};
        for (const auto& row : rows) {
            auto* button = sheet->findChild<zt_widgets::ZtTextButton*>(QString::fromLatin1(row.name));
            ASSERT_NE(button, nullptr) << row.name << ": a house button";
            ASSERT_NE(button->content(), nullptr);
            EXPECT_EQ(button->content()->label()->text(), QString::fromLatin1(row.label)) << row.name;
            EXPECT_EQ(button->colors().background == primary, row.filled) << row.name;
            if (!row.filled) EXPECT_EQ(button->colors().border, zt_widgets::themePrimary()) << row.name << ": outlined";
            // Focus by the keyboard: the edge turns to the dark ring.
            button->setFocus(Qt::ShortcutFocusReason);
            QCoreApplication::processEvents();
            // The events are processed before the grab, so the picture is taken with the focus
            // already applied.
            const QImage focused = button->grab().toImage();
            // Sampled in the middle of the left side and of the top, one pixel in, where the
            // corners cannot disturb the reading.
            EXPECT_EQ(QColor(focused.pixel(1, focused.height() / 2)), QColor(0xFF161747u)) << row.name;
            EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 1)), QColor(0xFF161747u)) << row.name;
        }
        EXPECT_NE(sheet->findChild<zt_widgets::ZtIconButton*>(QStringLiteral("remarkClose")), nullptr);
        // The toggle's words change in place ("+ Add" / "✕ Cancel") and stay
        // whole in the house button, by Space as by a tap.
        auto* toggle = sheet->findChild<zt_widgets::ZtTextButton*>(QStringLiteral("remarkAddToggle"));
        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toggle, Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return toggle->content()->label()->text() == QStringLiteral("✕ Cancel"); }, 2000));
        // The new text is set before the layout has followed it, so the width is waited for and
        // not read once.
        EXPECT_TRUE(spinUntil([&] { return toggle->width() >= toggle->sizeHint().width(); }, 1000))
            << "the longer words fit: " << toggle->width() << " of " << toggle->sizeHint().width();
        expectLabelsWhole(sheet, "the remark sheet while adding");
        shoot(width == 1280 ? "remarks_sheet_adding_1280.png" : "remarks_sheet_adding_800.png");
        // Back by the mouse, after the way there by Space: both inputs drive the same toggle.
        QTest::mouseClick(toggle, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return toggle->content()->label()->text() == QStringLiteral("+ Add"); }, 2000));
        expectLabelsWhole(sheet, "the remark sheet");
        sheet->findChild<QWidget*>(QStringLiteral("remarkConfirm"))->setFocus(Qt::ShortcutFocusReason);
        shoot(width == 1280 ? "remarks_sheet_house_buttons_1280.png" : "remarks_sheet_house_buttons_800.png");
        click(sheet, QStringLiteral("remarkCancel"));
        ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
        EXPECT_FALSE(answer->has_value()) << "Cancel returns nothing";
    }
}

// Three sheets in turn over one table: a type that can only be picked from, a type with no remark
// left, and a type whose remark is reworded.
TEST_F(CartOptionPagesTest, RemarksArePickedTypedOrRewordedAndTheAggregatorsOnlyPicked) {
    // Only the remarks this test lays down (the simulator's download brings
    // cancel reasons of its own).
    sql("DELETE FROM global_remark_entity WHERE remarkType <> 'ORDER'");
    sql("INSERT INTO global_remark_entity (id, remarkType, remarkTypeVal, remark, refundSecurity, isActive) "
        "VALUES (2, 'URBANPIPER_CANCEL', 'URBANPIPER_CANCEL', 'Item out of stock', 0, 1)");
    QWidget* page = saleHostPage();
    // The aggregator's cancel reasons: picked only, never added or reworded.
    PageAnswer<std::optional<zt_core::GlobalRemark>> answer;
    zt_logging::runGuarded(keepAnswer(RemarkSelectionBottomSheet::navigate(page, QStringLiteral("URBANPIPER_CANCEL")), answer));
    auto* sheet = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(spinUntil([&] { return child(sheet, QStringLiteral("remarkRow_0")) != nullptr; }, 5000));
    // The controls are not there at all, as opposed to being disabled.
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("remarkAddToggle")), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("remarkEdit")), nullptr);
    shoot("remarks_sheet_pick_only_large.png");
    // A row is selected first, so that the empty answer shows that Cancel discards a selection and
    // not merely that there was none.
    click(sheet, QStringLiteral("remarkRow_0"));
    click(sheet, QStringLiteral("remarkCancel"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(answer->has_value()) << "Cancel returns nothing, whatever is selected";

    // No remark of the type: "No remarks found", and Confirm returns nothing.
    answer.reset();
    // The earlier sheet has answered by now, so the slot can be reused and the sheet pointer is
    // looked up anew.
    zt_logging::runGuarded(keepAnswer(RemarkSelectionBottomSheet::navigate(page, QStringLiteral("ORDER_CANCEL")), answer));
    sheet = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(spinUntil([&] { return child<QWidget>(sheet, QStringLiteral("remarkEmpty")) != nullptr; }, 5000));
    bool saysSo = false;
    // Any label below the empty widget may carry the words, so all their texts are searched.
    for (QLabel* label : child<QWidget>(sheet, QStringLiteral("remarkEmpty"))->findChildren<QLabel*>()) {
        saysSo = saysSo || label->text() == QStringLiteral("No remarks found");
    }
    EXPECT_TRUE(saysSo);
    shoot("remarks_sheet_empty_large.png");
    // Confirm with nothing selected closes the sheet just as Cancel does, with an empty inner
    // answer.
    click(sheet, QStringLiteral("remarkConfirm"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(answer->has_value());

    // "ORDER" has the downloaded "Less spicy": reworded, it keeps id and type.
    answer.reset();
    zt_logging::runGuarded(keepAnswer(RemarkSelectionBottomSheet::navigate(page, QStringLiteral("ORDER")), answer));
    sheet = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(spinUntil([&] { return child(sheet, QStringLiteral("remarkRow_0")) != nullptr; }, 5000));
    click(sheet, QStringLiteral("remarkRow_0"));
    ASSERT_TRUE(sheet->selected());
    shoot("remarks_sheet_selected_large.png");
    // Copied before the edit: the sheet closes at Return, and the id is still needed for the
    // comparison.
    const zt_core::GlobalRemark listed = *sheet->selected();
    sheet->startEdit(0);
    settle(30);
    auto* field = child<QLineEdit>(sheet, QStringLiteral("remarkEditField"));
    ASSERT_NE(field, nullptr);
    // Selecting all makes the typed text replace the old wording; without it the keys would be
    // added to "Less spicy".
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral(" Mild please "));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // The first star reaches the page's answer, the second the remark inside it. The blanks typed
    // around "Mild please" are gone, while id and type are those of the listed remark.
    EXPECT_EQ(**answer, (zt_core::GlobalRemark{listed.id, QStringLiteral("Mild please"), QStringLiteral("ORDER")}));
}

// A remark typed by hand has no row in the table, so its id is made from the clock; the test fixes
// the clock to know that id beforehand.
TEST_F(CartOptionPagesTest, ATypedRemarkIsTrimmedAndTakesTheSheetsTypeAndAMillisecondId) {
    QWidget* page = saleHostPage(420, 800);
    // Set before the sheet opens, so whichever moment the sheet reads the time it gets
    // 1765880000123, the id expected at the end.
    zt_core::DateTimeUtils::setClock([] { return QDateTime::fromMSecsSinceEpoch(1765880000123); });
    PageAnswer<std::optional<zt_core::GlobalRemark>> answer;
    zt_logging::runGuarded(keepAnswer(RemarkSelectionBottomSheet::navigate(page, QStringLiteral("ORDER_CANCEL")), answer));
    auto* sheet = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(sheet, nullptr);
    click(sheet, QStringLiteral("remarkAddToggle"));
    auto* field = child<QLineEdit>(sheet, QStringLiteral("remarkAddField"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("   "));
    // Return is the key that ends the sheet below, so the sheet staying open here is due to the
    // blanks and not to the key.
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer.has_value()) << "blanks only: the sheet stays";
    field->clear();
    QTest::keyClicks(field, QStringLiteral("  late  "));
    shoot("remarks_sheet_adding_mobile.png");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    // The fixed clock is dropped as soon as the answer is in, ahead of the checks that may leave
    // the test.
    zt_core::DateTimeUtils::setClock(nullptr);
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(**answer, (zt_core::GlobalRemark{1765880000123, QStringLiteral("late"), QStringLiteral("ORDER_CANCEL")}));
}

// ---- charges ----

TEST_F(CartOptionPagesTest, ChargesStartFromTheLinesAndTheAppliedOrderChargesAndRepriceTheCart) {
    // A line that carries the packing charge (2), and one that does not.
    const auto packed = std::find_if(products.begin(), products.end(), [](const zt_core::Product& p) {
        // chargeIds is optional and is tested before it is searched; a product without charges is
        // skipped.
        return p.chargeIds && p.chargeIds->contains(QStringLiteral("2"));
    });
    ASSERT_NE(packed, products.end());
    bloc->add(cart::AddItemEvent(cart::lineOf(zt_testing::catalogueLine(*packed, 1)), 1));
    // The first line turns itemState() from null into a cart, which shows that the event has been
    // handled; the pricing is waited for after it.
    ASSERT_TRUE(spinUntil([&] { return bloc->itemState() != nullptr; }));
    waitForPrices();
    // Taken with the packing charge already in the price, so the later rise comes from the service
    // charge.
    const double before = total();

    QWidget* page = saleHostPage();
    PageAnswer<std::optional<std::vector<zt_core::ApplyCharge>>> answer;
    // The page gets the cart's lines and an empty list of order charges, which is why the product
    // charge alone starts checked.
    zt_logging::runGuarded(keepAnswer(ChargesListPage::navigate(page, cartLines(), false, {}), answer));
    auto* charges = shown<ChargesListPage>("chargesListPage");
    ASSERT_NE(charges, nullptr);
    ASSERT_TRUE(spinUntil([&] { return child<QWidget>(charges, QStringLiteral("chargeTile_1")) != nullptr; }, 5000));
    auto* service = child<QWidget>(charges, QStringLiteral("chargeTile_1"))->findChild<QCheckBox*>();
    auto* packing = child<QWidget>(charges, QStringLiteral("chargeTile_2"))->findChild<QCheckBox*>();
    ASSERT_TRUE(service && packing);
    EXPECT_FALSE(service->isChecked()) << "an order charge not applied starts unchecked";
    EXPECT_TRUE(packing->isChecked()) << "the line's product charge starts checked";
    EXPECT_EQ(child<QLabel>(child<QWidget>(charges, QStringLiteral("chargeTile_1")), QStringLiteral("chargeValue"))->text(),
              QStringLiteral("5.0%"));
    auto* apply = child(charges, QStringLiteral("applyChargesButton"));
    // Apply is locked as long as the selection equals the one the page opened with.
    EXPECT_FALSE(apply->isEnabled());
    shoot("charges_large.png");

    QTest::mouseClick(service, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(charges->applyEnabled());
    // The checkbox is looked up again after a click, because the page may have built its tiles
    // anew and the old pointer would then be dead.
    service = child<QWidget>(charges, QStringLiteral("chargeTile_1"))->findChild<QCheckBox*>();
    // On and off again locks Apply once more: the page compares with the starting selection and
    // does not merely note that something was touched.
    QTest::mouseClick(service, Qt::LeftButton);  // back to where it started
    QCoreApplication::processEvents();
    EXPECT_FALSE(charges->applyEnabled());
    service = child<QWidget>(charges, QStringLiteral("chargeTile_1"))->findChild<QCheckBox*>();
    QTest::mouseClick(service, Qt::LeftButton);
    QCoreApplication::processEvents();
    click(charges, QStringLiteral("applyChargesButton"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    const auto chosen = **answer;
    // The answer is the whole selection and not the change: the packing charge that was on from
    // the start, then the service charge clicked now.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].id, QStringLiteral("2"));
    EXPECT_EQ(chosen[1].id, QStringLiteral("1"));
    EXPECT_EQ(chosen[1].scope, zt_core::AdjustmentScope::order);

    bloc->add(cart::ApplyChargeEvent{{}, chosen});
    // chargeAppliedManually marks that the event has been handled; before that, waitForPrices
    // could pass with the old total.
    ASSERT_TRUE(spinUntil([&] { return bloc->itemState()->chargeAppliedManually; }));
    waitForPrices();
    EXPECT_GT(total(), before) << "the service charge is added to the total";
}

// The applied charge 99 has no row in the table. The page opens with {99} applied but can select
// nothing for it, so start and selection differ and Apply is open without a click.
TEST_F(CartOptionPagesTest, AChargeIdThatIsNotLoadedEnablesApplyAndIsDroppedAndNoChargeShowsTheEmptyText) {
    QWidget* page = saleHostPage(420, 800);
    zt_core::ApplyCharge gone;
    gone.id = QStringLiteral("99");
    gone.scope = zt_core::AdjustmentScope::order;
    PageAnswer<std::optional<std::vector<zt_core::ApplyCharge>>> answer;
    zt_logging::runGuarded(keepAnswer(ChargesListPage::navigate(page, {}, true, {gone}), answer));
    auto* charges = shown<ChargesListPage>("chargesListPage");
    ASSERT_NE(charges, nullptr);
    ASSERT_TRUE(spinUntil([&] { return charges->applyEnabled(); }, 5000));
    shoot("charges_mobile.png");
    click(charges, QStringLiteral("applyChargesButton"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // An empty list is an answer of its own: the inner optional is set, unlike the answer of a
    // page that returns nothing.
    EXPECT_TRUE((*answer)->empty());

    // The rows are deleted between two openings, and the second page shows the empty text, so it
    // has read the table again.
    sql("DELETE FROM charge_entity");
    answer.reset();
    zt_logging::runGuarded(keepAnswer(ChargesListPage::navigate(page, {}, false, {}), answer));
    ASSERT_TRUE(spinUntil([&] {
        // Looked up on each turn with a short limit: a page found early may not show its text yet,
        // and a missing one must not use up the whole wait.
        auto* p = shown<ChargesListPage>("chargesListPage", 100);
        return p && child<QWidget>(p, QStringLiteral("chargesEmpty"));
    }, 5000));
    EXPECT_FALSE(shown<ChargesListPage>("chargesListPage")->applyEnabled());
}

// ---- custom item ----

TEST_F(CartOptionPagesTest, ACustomItemIsCheckedNumberedFromTheCartAndSoldAtItsPrice) {
    QWidget* page = saleHostPage();
    PageAnswer<std::optional<std::pair<zt_core::Product, zt_core::MeasurementUnit>>> answer;
    // The page is given the cart itself, as the number of the new item depends on the custom items
    // already in it.
    zt_logging::runGuarded(keepAnswer(AddCustomItemPage::navigate(page, bloc.get()), answer));
    auto* itemPage = shown<AddCustomItemPage>("addCustomItemPage");
    ASSERT_NE(itemPage, nullptr);
    AddCustomItemForm* form = itemPage->form();
    // The form fills itself after it is shown; its fields are used once that is done.
    ASSERT_TRUE(spinUntil([&] { return form->loaded(); }, 5000));
    auto* name = child<QLineEdit>(form, QStringLiteral("customItemName"));
    auto* price = child<QLineEdit>(form, QStringLiteral("customItemPrice"));
    auto* mrp = child<QLineEdit>(form, QStringLiteral("customItemMrp"));
    auto* add = child(form, QStringLiteral("customItemAdd"));
    QTest::keyClicks(name, QStringLiteral("   "));
    // The price is valid here, so the blank name alone keeps the button locked. The next step
    // turns this round, with a good name and a price of zero.
    QTest::keyClicks(price, QStringLiteral("10"));
    EXPECT_FALSE(add->isEnabled()) << "a name of blanks";
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Gift wrap"));
    price->clear();
    QTest::keyClicks(price, QStringLiteral("0.00"));
    EXPECT_FALSE(add->isEnabled()) << "a price of zero";
    price->clear();
    QTest::keyClicks(price, QStringLiteral("1234567"));
    // The field refuses the key and keeps what was there: 1234567 stops at 123456, and 12.345
    // below at 12.34.
    EXPECT_EQ(price->text(), QStringLiteral("123456")) << "a seventh digit before the point is refused";
    price->clear();
    QTest::keyClicks(price, QStringLiteral("12.345"));
    EXPECT_EQ(price->text(), QStringLiteral("12.34")) << "a third decimal is refused";
    price->clear();
    QTest::keyClicks(price, QStringLiteral("12."));
    EXPECT_TRUE(add->isEnabled()) << "a price ending with the point reads as 12";
    QTest::keyClicks(mrp, QStringLiteral("15"));
    // A tax picked and put back leaves none.
    ASSERT_FALSE(form->findChildren<QPushButton*>(QStringLiteral("customItemTax_1")).isEmpty());
    // The same button picks the tax and puts it back. The product checked below then has no tax
    // list at all, which is not the same as an empty one.
    click(form, QStringLiteral("customItemTax_1"));
    EXPECT_EQ(form->selectedTaxIds(), QList<qint64>{1});
    click(form, QStringLiteral("customItemTax_1"));
    EXPECT_TRUE(form->selectedTaxIds().isEmpty());
    shoot("custom_item_large.png");
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    const zt_core::Product first = (*answer)->first;
    // The cart holds no custom item yet, so the numbering starts at -1. It runs downwards, and
    // negative ids keep custom items apart from the catalogue's.
    EXPECT_EQ(first.id, -1);
    EXPECT_EQ(first.price, 12);
    EXPECT_EQ(first.mrp, 15) << "the cashier's MRP reaches the product";
    EXPECT_EQ(first.taxIds, std::nullopt);
    EXPECT_EQ((*answer)->second.displayText.toLower(), QStringLiteral("piece"));

    // Sold like a tapped product: the cart prices it.
    zt_core::CartItem line;
    // Only id, name, price and quantity are carried over. With no tax or charge on the line, the
    // total is 12 × 1 = 12.
    line.productId = first.id;
    line.name = first.name;
    line.price = first.price;
    line.qty = 1;
    bloc->add(cart::AddItemEvent(cart::lineOf(line), 1));
    ASSERT_TRUE(spinUntil([&] { return bloc->itemState() != nullptr; }));
    waitForPrices();
    EXPECT_DOUBLE_EQ(total(), 12);

    // With -1 in the cart the next number is -2. The number follows from the cart's content, so it
    // starts over when the cart is cleared.
    EXPECT_EQ(bloc->getNextCustomProductId(), -2);
    bloc->add(cart::ClearCartEvent{});
    ASSERT_TRUE(spinUntil([&] { return bloc->itemState() == nullptr; }));
    EXPECT_EQ(bloc->getNextCustomProductId(), -1) << "a cleared cart numbers from -1 again";
}

// Loads the form and takes its picture at the narrow width; the page stays open and is closed in
// TearDown.
TEST_F(CartOptionPagesTest, TheCustomItemPageOnAMobileWindow) {
    QWidget* page = saleHostPage(420, 800);
    zt_logging::runGuarded(AddCustomItemPage::navigate(page, bloc.get()));
    auto* itemPage = shown<AddCustomItemPage>("addCustomItemPage");
    ASSERT_NE(itemPage, nullptr);
    ASSERT_TRUE(spinUntil([&] { return itemPage->form()->loaded(); }, 5000));
    shoot("custom_item_mobile.png");
}

// ---- discounts ----

namespace {
// Gives null when no discount has the id, which serves both ways: as a test of absence, and as a
// source whose result may be dereferenced only for an id known to be downloaded.
zt_core::DiscountPtr findDiscount(const std::vector<zt_core::DiscountPtr>& list, const char* id) {
    for (const auto& d : list) {
        if (d->id == QLatin1String(id)) return d;
    }
    return nullptr;
}
}  // namespace

class DiscountPagesTest : public CartOptionPagesTest {
protected:
    // The page over the priced cart, as the option menu opens it.
    DiscountListPage* openDiscounts(QWidget* page, PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer,
                                    std::vector<zt_core::DiscountPtr> applied = {}) {
        // eligibleDiscounts comes from the last pricing, so the cart must be priced before this is
        // called, as fillCart leaves it.
        zt_logging::runGuarded(keepAnswer(DiscountListPage::navigate(page, cartLines(), view->eligibleDiscounts,
                                                                     std::move(applied), allDiscounts()),
                                          answer));
        auto* list = shown<DiscountListPage>("discountListPage");
        // The employee's right is looked up after the page is shown. Waiting for it matters, as a
        // late answer could undo what a test sets through setRealtimeAllowed. The caller gets null
        // only if the page did not appear.
        if (list) spinUntil([&] { return list->permissionResolved(); }, 5000);
        return list;
    }
};

// One sale followed through the page three times over: refused without the right, allowed by
// another user's right, then opened again to take the discount off.
TEST_F(DiscountPagesTest, ApplyReturnsNothingTheSelectionOrOneQuickDiscountAndTheCartIsRepriced) {
    fillCart();
    const double before = total();
    QWidget* page = saleHostPage();
    PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer;
    auto* list = openDiscounts(page, answer);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isLargeLayout());
    EXPECT_FALSE(list->realtimeAllowed()) << "Anna holds no real-time discount right";
    // An applicable discount is never listed again among the others.
    for (const auto& d : view->eligibleDiscounts) EXPECT_FALSE(findDiscount(list->otherDiscountList(), d->id.toLatin1()));
    EXPECT_TRUE(child(list, QStringLiteral("discountListApply")) != nullptr) << "the right panel holds Apply while locked";
    EXPECT_TRUE(child<QWidget>(list, QStringLiteral("customDiscountLock")) != nullptr);
    shoot("discount_list_locked_large.png");

    // Without the right a typed value is refused with the message.
    list->setRealtimeAllowed(true);
    QTest::keyClicks(list->valueField(), QStringLiteral("20"));
    list->setRealtimeAllowed(false);
    click(list, QStringLiteral("discountListApply"));
    EXPECT_TRUE(snackBars().contains(rodi::kNotAuthorisedRealtimeDiscount));
    EXPECT_FALSE(answer.has_value());

    // "Try with another user": the Admin lends the right for this opening.
    click(list, QStringLiteral("discountTryAnotherUser"));
    auto* dialog = shown<PermissionAuthDialog>("permissionAuthDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->employeeField()->lineEdit(), QStringLiteral("Admin"));
    QTest::keyClicks(dialog->passwordField()->lineEdit(), QStringLiteral("1234"));
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("permissionAuthConfirm")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return list->realtimeAllowed(); }, 5000));
    // Apply has one name while locked and another once the right is there, and just one of the two
    // can be found at a time.
    EXPECT_EQ(child(list, QStringLiteral("discountListApply")), nullptr) << "Apply moved to the quick page";
    EXPECT_NE(child(list, QStringLiteral("discountQuickApply")), nullptr);

    // "Percentage": 1000 stays 100, the keypad's 500 gives 100; 12.75 from "Value" becomes 12.
    list->valueField()->clear();
    list->chooseType(zt_core::AdjustmentType::absolute);
    QTest::keyClicks(list->valueField(), QStringLiteral("12.75"));
    click(list, QStringLiteral("discountTypePercentage"));
    // Switching to a percentage cuts the decimals off and does not round: 12.75 becomes 12 and not
    // 13.
    EXPECT_EQ(list->valueField()->text(), QStringLiteral("12"));
    list->valueField()->clear();
    QTest::keyClicks(list->valueField(), QStringLiteral("1000"));
    EXPECT_EQ(list->valueField()->text(), QStringLiteral("100"));
    list->valueField()->clear();
    auto* pad = list->findChild<zt_widgets::Numpad*>(QStringLiteral("quickDiscountKeypad"));
    ASSERT_NE(pad, nullptr);
    // Typing refuses a key that would pass 100, so 1000 stops at 100. The keypad behaves
    // otherwise: refusing 500 would not leave 100 in an empty field, so here the value is brought
    // down to the limit.
    pad->input(QStringLiteral("500"));
    EXPECT_EQ(list->valueField()->text(), QStringLiteral("100"));
    shoot("discount_list_unlocked_large.png");

    // The clock stands still for the click alone, since the id of a quick discount is a minus sign
    // followed by the milliseconds of that moment.
    zt_core::DateTimeUtils::setClock([] { return QDateTime::fromMSecsSinceEpoch(1765880000456); });
    click(list, QStringLiteral("discountQuickApply"));
    zt_core::DateTimeUtils::setClock(nullptr);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    ASSERT_EQ((*answer)->size(), 1u);
    const auto quick = (**answer)[0];
    EXPECT_EQ(quick->id, QStringLiteral("-1765880000456"));
    EXPECT_EQ(quick->name, QStringLiteral("Discount"));
    EXPECT_EQ(quick->value.type, zt_core::DiscountValueType::percentage);
    EXPECT_EQ(quick->value.value, 100);

    bloc->add(cart::ApplyDiscountEvent2{{}, **answer, std::nullopt, std::nullopt});
    waitForPrices();
    // waitForPrices may have passed before the event was handled, so the changed total is awaited
    // as well. The result of the spin is not used; the checks after it decide.
    spinUntil([&] { return total() != before; }, 5000);
    EXPECT_LT(total(), before);
    EXPECT_GT(view->state().amountDetail.totalDiscount(), 0) << "the 100 % order discount is taken off";

    // Opened again over it: the custom discount is listed and selected;
    // removing it and applying with nothing else returns an empty list.
    answer.reset();
    // The page is opened with what the cart really holds, and with an empty list where the cart
    // holds no discounts.
    list = openDiscounts(page, answer, bloc->itemState()->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}));
    ASSERT_NE(list, nullptr);
    // The quick discount is not in the downloaded list, so the page has to show it from the
    // applied ones.
    ASSERT_EQ(list->customDiscounts().size(), 1u);
    ASSERT_EQ(list->selectedDiscounts().size(), 1u);
    click(list, QStringLiteral("customDiscountRemove_0"));
    EXPECT_TRUE(list->selectedDiscounts().empty());
    click(list, QStringLiteral("discountListApply"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // The empty list means that the discounts are to be taken off, so the inner optional is set.
    // Applied to the cart just below, it brings the total back to where it began.
    EXPECT_TRUE((*answer)->empty());
    bloc->add(cart::ApplyDiscountEvent2{{}, {}, std::nullopt, std::nullopt});
    waitForPrices();
    spinUntil([&] { return total() == before; }, 5000);
    EXPECT_DOUBLE_EQ(total(), before);
}

// A selected discount and a typed value are both present when Apply is clicked, and one of them
// has to give way.
TEST_F(DiscountPagesTest, ASelectedDiscountWinsOverATypedValueAndTheSearchFiltersBothSections) {
    fillCart();
    QWidget* page = saleHostPage();
    PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer;
    auto* list = openDiscounts(page, answer);
    ASSERT_NE(list, nullptr);
    auto* search = child<QLineEdit>(list, QStringLiteral("discountSearch"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, QStringLiteral("zzz"));
    QCoreApplication::processEvents();
    int nothingFound = 0;
    // findChildren also returns hidden labels, so the visible ones are counted, with true adding
    // one.
    for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("noDiscountsFound"))) nothingFound += label->isVisible();
    EXPECT_EQ(nothingFound, 2) << "one in each section";
    search->clear();
    QTest::keyClicks(search, QStringLiteral("HAPPY"));
    QCoreApplication::processEvents();
    // "HAPPY" keeps tile 5 and removes tile 3, so the click that follows reaches a tile still on
    // the page.
    ASSERT_NE(child<QWidget>(list, QStringLiteral("discountTile_5")), nullptr);
    EXPECT_EQ(child<QWidget>(list, QStringLiteral("discountTile_3")), nullptr);
    shoot("discount_list_search_large.png");
    click(list, QStringLiteral("discountToggle_5"));
    list->setRealtimeAllowed(true);
    QTest::keyClicks(list->valueField(), QStringLiteral("15"));
    // With the right granted, Apply sits on the quick page beside the typed 15; even from there
    // the answer is discount 5 alone.
    click(list, QStringLiteral("discountQuickApply"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    ASSERT_EQ((*answer)->size(), 1u);
    EXPECT_EQ((**answer)[0]->id, QStringLiteral("5"));
}

// The narrow layout locks the value box and the way to the advanced page but not Apply: with no
// value typed there is nothing to refuse, and the empty selection is returned.
TEST_F(DiscountPagesTest, OnAMobileWindowTheValueBoxIsRestrictedWithoutTheRight) {
    fillCart();
    QWidget* page = saleHostPage(420, 860);
    PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer;
    auto* list = openDiscounts(page, answer);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isLargeLayout());
    EXPECT_FALSE(list->valueField()->isEnabled());
    EXPECT_EQ(list->valueField()->placeholderText(), QStringLiteral("Restricted — use a predefined discount"));
    EXPECT_FALSE(child(list, QStringLiteral("discountCustomAdvance"))->isEnabled());
    shoot("discount_list_mobile.png");
    click(list, QStringLiteral("discountListApply"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    EXPECT_TRUE((*answer)->empty()) << "nothing selected, no coupon, no value";
}

// Runs a coupon through its whole life: refused, accepted without a local discount, accepted and
// added, put in the cart, and released from its tile.
TEST_F(DiscountPagesTest, ACouponIsCheckedAddedToTheAppliedOnesAndReleasedFromItsTile) {
    fillCart();
    QWidget* page = saleHostPage();
    // A coupon applied before stays when a second one is added.
    auto earlier = std::const_pointer_cast<zt_core::BaseDiscount>(
        withCouponCode(*findDiscount(allDiscounts(), "4"), QStringLiteral("EARLY1")));
    // It is built from discount 4, the one WELCOME50 stands for, so it needs an id of its own to
    // remain a separate discount beside it.
    earlier->id = QStringLiteral("40");
    earlier->isVoucherEnabled = true;
    // The back office has to hold the code as taken, or the release at the end would have nothing
    // to remove.
    office->state().blockedCoupons.insert(QStringLiteral("EARLY1"));
    PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer;
    auto* list = openDiscounts(page, answer, {earlier});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->appliedCoupons().size(), 1u);
    ASSERT_NE(child<QWidget>(list, QStringLiteral("couponTile_0")), nullptr);

    click(list, QStringLiteral("discountApplyCoupon"));
    auto* dialog = shown<CouponDialog>("couponDialog");
    ASSERT_NE(dialog, nullptr);
    click(dialog, QStringLiteral("couponApply"));
    // An empty field is answered with a message of its own, not with the back office's "Invalid
    // coupon code".
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Please enter coupon code"));
    QTest::keyClicks(dialog->codeField(), QStringLiteral("NOPE"));
    click(dialog, QStringLiteral("couponApply"));
    ASSERT_TRUE(spinUntil([&] { return dialog->errorText() == QStringLiteral("Invalid coupon code"); }, 5000));
    EXPECT_TRUE(dialog->isVisible()) << "a refusal keeps the dialog";
    dialog->codeField()->clear();
    QTest::keyClicks(dialog->codeField(), QStringLiteral("GHOST77"));
    click(dialog, QStringLiteral("couponApply"));
    ASSERT_TRUE(spinUntil([&] {
        return dialog->errorText() ==
               QStringLiteral("Discount not found by ID: 77 make sure it is synced or assigned to store");
    }, 5000));
    // The message can be on screen before the release has been sent, so the request is waited for
    // on its own.
    ASSERT_TRUE(spinUntil([&] { return !office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).empty(); }, 5000));
    EXPECT_FALSE(office->state().blockedCoupons.count(QStringLiteral("GHOST77"))) << "released at once";
    shoot("coupon_dialog_large.png");
    dialog->codeField()->clear();
    // The cashier types in the field, so Enter is the field's own.
    dialog->codeField()->setFocus();
    QTest::keyClicks(dialog->codeField(), QStringLiteral(" WELCOME50 "));
    QTest::keyClick(dialog->codeField(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    ASSERT_EQ((*answer)->size(), 2u) << "the earlier coupon and the new one";
    EXPECT_EQ((**answer)[0]->couponCode, QStringLiteral("EARLY1"));
    EXPECT_EQ((**answer)[1]->id, QStringLiteral("4"));
    EXPECT_EQ((**answer)[1]->couponCode, QStringLiteral("WELCOME50")) << "the code as sent, trimmed";
    const auto validated = office->requests("POST", QStringLiteral("v1/merchant/3/validateCoupon"));
    // The refused codes were posted to the same path, so the last request is the one for
    // WELCOME50. The blanks typed around it are gone from the body.
    EXPECT_EQ(zt_core::Json::parse(validated.back().body.toStdString())["couponCode"], "WELCOME50");

    // Into the cart, and the cart records both codes for release.
    bloc->add(cart::ApplyDiscountEvent2{{}, **answer, std::nullopt, std::nullopt});
    waitForPrices();
    // Both coupons must be in the cart here, since the list is dereferenced and indexed just
    // below.
    ASSERT_TRUE(spinUntil([&] { return bloc->itemState()->appliedDiscounts2 && bloc->itemState()->appliedDiscounts2->size() == 2; }, 5000));

    // Two tiles' codes differing in case and blanks show as one; a failed
    // release keeps the tile; a good one closes with the other coupon.
    auto twin = std::const_pointer_cast<zt_core::BaseDiscount>(withCouponCode(*earlier, QStringLiteral(" early1 ")));
    // The twin differs from the earlier coupon in id and in the writing of its code: " early1 "
    // and "EARLY1" count as the same code once blanks and case are left out.
    twin->id = QStringLiteral("41");
    answer.reset();
    // A copy of the list, so the page is opened with fixed values even if the cart publishes a new
    // state.
    const auto inCart = *bloc->itemState()->appliedDiscounts2;
    // Three discounts make two tiles: tile 0 stands for EARLY1 and its twin, tile 1 for WELCOME50.
    list = openDiscounts(page, answer, {inCart[0], twin, inCart[1]});
    ASSERT_NE(list, nullptr);
    EXPECT_NE(child<QWidget>(list, QStringLiteral("couponTile_1")), nullptr);
    EXPECT_EQ(child<QWidget>(list, QStringLiteral("couponTile_2")), nullptr) << "EARLY1 and early1 are one tile";
    shoot("discount_list_coupons_large.png");
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/unblockCoupon"), 500,
                                                   R"({"status":false,"message":"Release refused"})"));
    click(list, QStringLiteral("couponRemove_0"));
    // The remove button has to be on the page before it can be clicked a second time.
    ASSERT_TRUE(spinUntil([&] { return child(list, QStringLiteral("couponRemove_0")) != nullptr; }, 5000));
    EXPECT_FALSE(answer.has_value()) << "the page stays open";
    // Still three, counted by discounts and not by tiles: the failed release has taken nothing
    // off.
    EXPECT_EQ(list->appliedCoupons().size(), 3u);
    office->clearFaults();
    click(list, QStringLiteral("couponRemove_0"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // Releasing tile 0 takes off both discounts that share its code, so three become one.
    ASSERT_EQ((*answer)->size(), 1u);
    EXPECT_EQ((**answer)[0]->couponCode, QStringLiteral("WELCOME50"));
    EXPECT_FALSE(office->state().blockedCoupons.count(QStringLiteral("EARLY1")));
}

// ---- the item discount page ----

TEST_F(DiscountPagesTest, TheItemDiscountPageChecksItsFieldsAndSavesAnOrderOrAProductDiscount) {
    fillCart();
    QWidget* page = saleHostPage(420, 860);
    PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer;
    zt_logging::runGuarded(keepAnswer(AddDiscountPage::navigate(page, cartLines()), answer));
    auto* item = shown<AddDiscountPage>("addDiscountPage");
    ASSERT_NE(item, nullptr);
    auto* value = child<QLineEdit>(item, QStringLiteral("itemDiscountValue"));
    auto* name = child<QLineEdit>(item, QStringLiteral("itemDiscountName"));
    QTest::keyClicks(value, QStringLiteral("1.2.3"));
    // In a plain value the second point is let in and then reported, whereas a percentage refuses
    // the key itself.
    EXPECT_EQ(child<QLabel>(item, QStringLiteral("itemDiscountValueError"))->text(), QStringLiteral("Invalid number"));
    value->clear();
    click(item, QStringLiteral("itemDiscountTypePercentage"));
    QTest::keyClicks(value, QStringLiteral("150"));
    // 1 and 15 are fine, and the last 0 would make 150, above 100, so it is refused and 15
    // remains.
    EXPECT_EQ(value->text(), QStringLiteral("15"));
    QTest::keyClicks(name, QStringLiteral("Staff"));
    // Products, with every line unchecked: refused with the message.
    item->setSelectAll(false);
    EXPECT_EQ(child(item, QStringLiteral("itemDiscountAppliedOnHeader"))->text(), QStringLiteral("0 Products Selected"));
    shoot("item_discount_mobile.png");
    click(item, QStringLiteral("itemDiscountSave"));
    EXPECT_TRUE(snackBars().contains(ItemDiscountRules::kSelectProduct));
    EXPECT_FALSE(answer.has_value());
    // Order scope: "ALL", whatever was unchecked.
    click(item, QStringLiteral("itemDiscountScopeOrder"));
    EXPECT_EQ(child<QWidget>(item, QStringLiteral("itemDiscountAppliedOnHeader")), nullptr);
    click(item, QStringLiteral("itemDiscountSave"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    const auto saved = (**answer)[0];
    EXPECT_EQ(saved->kind, zt_core::DiscountKind::order);
    EXPECT_EQ(saved->scope.baseIds, QStringList{QStringLiteral("ALL")});
    EXPECT_EQ(saved->value.value, 15);
    // A discount made here has to be recognised as a custom one, apart from the downloaded ones.
    EXPECT_TRUE(DiscountGuardRules::isRuntimeCustomDiscount(*saved));
}

// The item discount page sits inside the list page here; saving it closes the outer page, and its
// discount comes back as the list's own answer.
TEST_F(DiscountPagesTest, TheEmbeddedAdvancedPageClosesTheDiscountListWithItsDiscount) {
    fillCart();
    QWidget* page = saleHostPage();
    PageAnswer<std::optional<std::vector<zt_core::DiscountPtr>>> answer;
    auto* list = openDiscounts(page, answer);
    ASSERT_NE(list, nullptr);
    list->setRealtimeAllowed(true);
    click(list, QStringLiteral("discountModeAdvance"));
    auto* item = child<AddDiscountPage>(list, QStringLiteral("addDiscountPage"));
    ASSERT_NE(item, nullptr);
    QTest::keyClicks(child<QLineEdit>(item, QStringLiteral("itemDiscountName")), QStringLiteral("Line off"));
    QTest::keyClicks(child<QLineEdit>(item, QStringLiteral("itemDiscountValue")), QStringLiteral("5"));
    EXPECT_EQ(child(item, QStringLiteral("itemDiscountAppliedOnHeader"))->text(), QStringLiteral("All Products Selected"));
    // Both lines start selected; unchecking the first leaves products[1], whose id is the only one
    // in the saved scope.
    item->toggleProduct(0);
    shoot("discount_list_advanced_large.png");
    click(item, QStringLiteral("itemDiscountSave"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // The cast gives null for another kind of discount, so this also checks that an item discount
    // was made and not an order discount.
    const auto* saved = dynamic_cast<const zt_core::ProductDiscount*>((**answer)[0].get());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->scope.baseIds, QStringList{QString::number(products[1].id)});
    const double before = total();
    bloc->add(cart::ApplyDiscountEvent2{{}, **answer, std::nullopt, std::nullopt});
    waitForPrices();
    spinUntil([&] { return total() != before; }, 5000);
    EXPECT_LT(total(), before);
    // fillCart put one unit of products[1] in the cart, so 5 off that line is 5 in all.
    EXPECT_DOUBLE_EQ(view->state().amountDetail.totalDiscount(), 5) << "5 off the one line";
}

// ---- loyalty ----

TEST_F(CartOptionPagesTest, LoyaltyOffersItsChoicesAndRedeemsOnlyAfterTheSentCode) {
    // The display mirrors the redemption only while it is switched on.
    struct LoyaltyDisplayOn {
        // The service is one shared instance. Switching it in a constructor and destructor puts it
        // back off even when an ASSERT leaves the test early, so later tests do not inherit it.
        LoyaltyDisplayOn() { CustomerDisplayService::instance().setEnabled(true); }
        ~LoyaltyDisplayOn() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
        }
    } displayOn;
    QWidget* page = saleHostPage();
    zt_core::CustomerPhoneAndName customer{QStringLiteral("9800000001"), QStringLiteral("Anna Demo")};
    PageAnswer<std::optional<zt_payment::LoyaltyPaymentMeta>> answer;
    zt_logging::runGuarded(keepAnswer(LoyaltyListPage::navigate(page, customer, true), answer));
    auto* loyalty = shown<LoyaltyListPage>("loyaltyListPage");
    ASSERT_NE(loyalty, nullptr);
    ASSERT_TRUE(spinUntil([&] { return child(loyalty, QStringLiteral("loyaltyQuick_2")) != nullptr; }, 5000));
    // From a balance of 1000 the three offers are a third rounded down, 333, the half, 500, and
    // the whole.
    EXPECT_EQ(child(loyalty, QStringLiteral("loyaltyQuick_0"))->text(), QStringLiteral("333 pts."));
    EXPECT_EQ(child(loyalty, QStringLiteral("loyaltyQuick_1"))->text(), QStringLiteral("500 pts."));
    EXPECT_EQ(child(loyalty, QStringLiteral("loyaltyQuick_2"))->text(), QStringLiteral("1000 pts."));
    EXPECT_TRUE(child<QLabel>(loyalty, QStringLiteral("loyaltyProgrammeInfo"))->text().contains(QStringLiteral("1 Points = ")));
    QTest::keyClicks(loyalty->pointsField(), QStringLiteral("12a"));
    // The text must be a number as a whole: "12a" gives 0 and not 12, and 0 keeps the button
    // locked.
    EXPECT_EQ(loyalty->points(), 0);
    EXPECT_FALSE(child(loyalty, QStringLiteral("loyaltyRedeemNow"))->isEnabled());
    loyalty->pointsField()->clear();
    QTest::keyClicks(loyalty->pointsField(), QStringLiteral("300"));
    ASSERT_TRUE(CustomerDisplayService::instance().loyalty());
    // The display follows the typing, before anything is redeemed: 300 points at 0.5 each are
    // worth 150.
    EXPECT_EQ(CustomerDisplayService::instance().loyalty()->pointsToRedeem, 300);
    EXPECT_EQ(CustomerDisplayService::instance().loyalty()->redeemValue, 150);
    shoot("loyalty_large.png");

    click(loyalty, QStringLiteral("loyaltyRedeemNow"));
    QWidget* otp = shown<QWidget>("otpDialog");
    ASSERT_NE(otp, nullptr);
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/3/sendRedeemOtp"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(sent[0].body.toStdString())["redeemPoints"], "300");
    // The simulator's code is known to the test, so every label of the dialog can be searched for
    // it.
    for (QLabel* label : otp->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("482913"))) << "the code is shown nowhere";
    }
    QList<QLineEdit*> boxes;
    for (int i = 0; i < 6; ++i) boxes << otp->findChild<QLineEdit*>(QStringLiteral("otpBox_%1").arg(i));
    // A box that was not found would be null in the list and would be typed into below.
    ASSERT_FALSE(boxes.contains(nullptr));
    const auto typeCode = [&](const QString& code) {
        // Each digit goes straight to its own box, so the test does not depend on the focus moving
        // on by itself.
        for (int i = 0; i < 6; ++i) QTest::keyClicks(boxes[i], code.mid(i, 1));
        QCoreApplication::processEvents();
    };
    typeCode(QStringLiteral("111111"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer.has_value()) << "a wrong code redeems nothing";
    shoot("loyalty_otp_large.png");
    // The wrong digits are removed first, so that the second code is typed into empty boxes.
    for (QLineEdit* box : boxes) box->clear();
    typeCode(QStringLiteral("482913"));
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // 300 points at 0.5 make 150, and 1000 less 300 leaves 700.
    EXPECT_EQ((*answer)->amount, 150);
    EXPECT_EQ((*answer)->pointsUsed, 300);
    EXPECT_EQ((*answer)->pointsBalance, 700);
    EXPECT_EQ((*answer)->loyaltyId, 7);
    settle(50);
    EXPECT_NE(CustomerDisplayService::instance().screen(), CustomerDisplayService::Screen::loyalty);
}

namespace {

// The display window in this process, every pushed loyalty snapshot kept.
class LoyaltyRecordingHost : public rodi_test::CfdInProcessHost {
public:
    // Neither the window nor the list belongs to the host, so both must outlive it.
    LoyaltyRecordingHost(CfdApp* window, std::vector<CustomerLoyaltySnapshot>* seen)
        : CfdInProcessHost(window), seen_(seen) {}
    void push(CustomerDisplayStatePtr state) override {
        // The snapshot is copied before it is passed on, so the list also keeps those that the
        // window replaces at once by the next.
        if (state->loyaltySnapshot) seen_->push_back(*state->loyaltySnapshot);
        CfdInProcessHost::push(state);
    }

private:
    std::vector<CustomerLoyaltySnapshot>* seen_;
};

// A shown display window that the display is switched on to for a test's
// length, with every loyalty snapshot it was sent.
struct LoyaltyDisplayWindow {
    CfdApp window;
    std::vector<CustomerLoyaltySnapshot> seen;
    LoyaltyDisplayWindow() {
        window.resize(1280, 800);
        window.show();
        // The host is in place before the display is switched on, so the first state sent already
        // reaches the window and the list.
        CustomerDisplayService::instance().setHost(std::make_unique<LoyaltyRecordingHost>(&window, &seen));
        CustomerDisplayService::instance().setEnabled(true);
    }
    // The host holds pointers to window and seen. This body runs before the members are destroyed,
    // and setHost replaces the recording host here, so it is gone before what it points to.
    ~LoyaltyDisplayWindow() {
        CustomerDisplayService::instance().enterWelcome();
        CustomerDisplayService::instance().setEnabled(false);
        CustomerDisplayService::instance().setHost(std::make_unique<NoopSecondaryDisplayHost>());
    }
};

}  // namespace

// The programme's answer comes first, the customer's balance a moment
// later: the display keeps its loading state until the balance is in, and
// never shows a zero balance meanwhile.
TEST_F(CartOptionPagesTest, TheDisplayShowsTheLoyaltyLoadingUntilTheBalanceIsKnown) {
    // Declared before the page is opened, so that the list has the snapshots from the very first
    // one.
    LoyaltyDisplayWindow display;
    CfdApp& window = display.window;
    const std::vector<CustomerLoyaltySnapshot>& seen = display.seen;
    // The balance's answer held back long beside the programme's, even on a loaded machine.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/customers=delay:4000")));

    auto* loyalty = openLoyaltyFromBilling();
    ASSERT_NE(loyalty, nullptr);
    // The programme is in (its rate shown), the balance not yet.
    ASSERT_TRUE(spinUntil([&] {
        auto* info = child<QLabel>(loyalty, QStringLiteral("loyaltyProgrammeInfo"));
        return info && info->text().contains(QStringLiteral("1 Points = "));
    }));
    // The quick choices are worked out from the balance, so none of them being there shows that it
    // has not arrived.
    ASSERT_EQ(child(loyalty, QStringLiteral("loyaltyQuick_0")), nullptr) << "the balance came before the programme";
    // The programme itself is passed on, still as loading.
    ASSERT_TRUE(spinUntil([&] { return !seen.empty() && seen.back().schemeName == LoyaltyRules::kProgrammeName; }));
    EXPECT_TRUE(seen.back().loading);
    // The cast gives null for another screen, so the ASSERT also checks that the loyalty screen is
    // the one in front.
    auto* screen = qobject_cast<CfdLoyaltyScreen*>(window.currentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loading());
    // Empty and not "0": an unknown balance must not look like a balance of none.
    EXPECT_EQ(screen->points(), "");

    office->clearFaults();
    // The same screen object is asked as before, so the balance has to appear in place, without a
    // new screen.
    ASSERT_TRUE(spinUntil([&] { return screen->points() == QLatin1String("1000"); }));
    // Goes through the whole record and not just the last state, so a zero that flashed by between
    // two looks would be caught.
    for (const CustomerLoyaltySnapshot& one : seen) {
        EXPECT_TRUE(one.loading || one.availablePoints == 1000) << "a balance of " << one.availablePoints << " shown";
    }
}

// The customer's balance cannot be had: the display says so, and never
// turns its loading ring for ever nor shows a zero balance.
TEST_F(CartOptionPagesTest, TheDisplayShowsTheFailureOfTheLoyaltyBalance) {
    LoyaltyDisplayWindow display;
    CfdApp& window = display.window;
    const std::vector<CustomerLoyaltySnapshot>& seen = display.seen;
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/customers=status:500")));

    auto* loyalty = openLoyaltyFromBilling();
    ASSERT_NE(loyalty, nullptr);
    // The screen is fetched anew on each turn, as another one may be in front when the waiting
    // starts.
    ASSERT_TRUE(spinUntil([&] {
        auto* screen = qobject_cast<CfdLoyaltyScreen*>(window.currentScreen());
        return screen && screen->error() == QLatin1String(kCfdLoyaltyBalanceFailed);
    }));
    auto* screen = qobject_cast<CfdLoyaltyScreen*>(window.currentScreen());
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->points(), "");
    ASSERT_FALSE(seen.empty());
    // The loading must end along with the failure; an error text beside a running ring would not
    // pass.
    EXPECT_FALSE(seen.back().loading);
    for (const CustomerLoyaltySnapshot& one : seen) EXPECT_EQ(one.availablePoints, 0) << "a balance shown";
}

// The last argument says that the page is not opened from billing, the one difference from the
// test that redeems the same customer's points.
TEST_F(CartOptionPagesTest, ADiscountProgrammeIsRefusedFromThePaymentPage) {
    QWidget* page = saleHostPage(420, 800);
    zt_core::CustomerPhoneAndName customer{QStringLiteral("9800000001"), QStringLiteral("Anna Demo")};
    zt_logging::runGuarded(LoyaltyListPage::navigate(page, customer, false));
    auto* loyalty = shown<LoyaltyListPage>("loyaltyListPage");
    ASSERT_NE(loyalty, nullptr);
    ASSERT_TRUE(spinUntil([&] { return child(loyalty, QStringLiteral("loyaltyQuick_1")) != nullptr; }, 5000));
    click(loyalty, QStringLiteral("loyaltyQuick_1"));
    EXPECT_EQ(loyalty->pointsField()->text(), QStringLiteral("500"));
    // The cursor stands behind the three digits, so typing goes on at the end of the filled-in
    // number.
    EXPECT_EQ(loyalty->pointsField()->cursorPosition(), 3);
    shoot("loyalty_mobile.png");
    click(loyalty, QStringLiteral("loyaltyRedeemNow"));
    EXPECT_TRUE(snackBars().contains(LoyaltyRules::kDiscountOnlyOnBillingPage));
    // The refusal comes before a code is asked for, so the customer gets no code for a redemption
    // that cannot happen.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/3/sendRedeemOtp")).empty());
}

// A remark row shows a drawn radio (on for the chosen row only) and the
// house's pencil button, never text glyphs, at both widths; the pencil shows
// the keyboard's focus edge and Space on it opens the row's editor.
TEST_F(CartOptionPagesTest, ARemarkRowsRadioAndPencilAreDrawnControls) {
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = saleHostPage(width, 720);
        PageAnswer<std::optional<zt_core::GlobalRemark>> answer;
        zt_logging::runGuarded(keepAnswer(RemarkSelectionBottomSheet::navigate(page, QStringLiteral("ORDER")), answer));
        auto* sheet = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(spinUntil([&] { return child(sheet, QStringLiteral("remarkRow_0")) != nullptr; }, 5000));
        click(sheet, QStringLiteral("remarkRow_0"));
        ASSERT_TRUE(sheet->selected());
        QWidget* row = nullptr;
        // The row is fetched again after the click, as selecting may rebuild the rows. The
        // assignment inside the condition keeps the one that was found.
        ASSERT_TRUE(spinUntil([&] { return (row = child(sheet, QStringLiteral("remarkRow_0"))) != nullptr; }, 5000));
        for (QLabel* label : row->findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text() == QStringLiteral("◉") || label->text() == QStringLiteral("○")) << "a glyph radio";
        }
        auto* mark = row->findChild<QRadioButton*>(QStringLiteral("remarkMark"));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isChecked()) << "the chosen row's radio is on";
        auto* edit = row->findChild<zt_widgets::ZtIconButton*>(QStringLiteral("remarkEdit"));
        ASSERT_NE(edit, nullptr) << "the house's icon button";
        EXPECT_EQ(edit->look().iconName, QStringLiteral("ic_customer_edit"));
        EXPECT_TRUE(edit->text().isEmpty());
        // geometry() is in the parent's coordinates, so it can be held against the row's rect() as
        // long as the row is the direct parent.
        EXPECT_TRUE(row->rect().contains(edit->geometry())) << "the pencil is not cut by its row: " << row->height() << " " << edit->y() << "+" << edit->height();
        EXPECT_TRUE(row->rect().contains(mark->geometry()));
        // As with the text buttons, the focus edge needs an active window to show.
        QApplication::setActiveWindow(page->window());
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage focused = edit->grab().toImage();
        // Read at the topmost pixel row, where the text buttons are read one pixel further in.
        EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << "the keyboard's focus";
        shoot(width == 800 ? "remarks_sheet_row_controls_800.png" : "remarks_sheet_row_controls_1280.png");
        QTest::keyClick(edit, Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return child<QLineEdit>(sheet, QStringLiteral("remarkEditField")) != nullptr; }, 5000));
        click(sheet, QStringLiteral("remarkCancel"));
        // The sheet must have answered before the next width opens one of the same name, or the
        // lookup could find the old one.
        ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    }
}
