/*
 * Drives the accept sheet, first embedded on its own and then inside the payment page, and checks
 * what a press of accept does. A refused press shows up as a new lastMessage with nothing added to
 * the fixture's accepted list; a successful one appends a model whose fields are then read. Lists
 * and pages fill in asynchronously, so the tests spin until a widget or entry appears before
 * touching it. Flavour and app name sit in an injected config and are set before a sheet is built.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include "rail_pages_fixture.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_widgets/payment/payable_amount_banner.h"

using namespace rodi;
using namespace rodi::testing;
using zt_testing::await;

namespace {

// Waits that cost no time.
class NoDelay : public zt_core::DelayTimer {
public:
    // The duration is ignored and the coroutine finishes without suspending, so a list that waits
    // on this timer is not held up by it.
    QCoro::Task<void> wait(std::chrono::milliseconds) override { co_return; }
};

// GoogleTest builds a new fixture object for each test, so accepted starts empty every time, while
// all sheets embedded within one test share it.
class AcceptSheetExtrasTest : public RailPagesFixture {
protected:
    // Writes into the config object that injection returns, which is why the tests that call this
    // end by setting both values back to empty strings.
    void setFlavour(const char* flavour, const char* appName) {
        auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
        config->appInfo.flavor = QString::fromLatin1(flavour);
        config->appInfo.appName = QString::fromLatin1(appName);
    }
    // Takes the config by value, so a test can alter its own copy and embed a second sheet from
    // it. The page, tenderName, onAccept and listDelay fields are overwritten here, whatever the
    // caller put in them. The tender name has to be read before the config is moved into the
    // sheet.
    AcceptPayment* embed(AcceptPaymentConfig config) {
        config.page = false;
        config.tenderName = config.tender.name;
        config.onAccept = [this](const zt_core::AcceptPaymentModel& model) { accepted.push_back(model); };
        config.listDelay = std::make_shared<NoDelay>();
        auto* sheet = new AcceptPayment(std::move(config), root);
        sheet->resize(420, 700);
        sheet->show();
        settle();
        return sheet;
    }
    // Models in the order they were accepted. An unchanged size after accept() is the proof that
    // the sheet refused.
    std::vector<zt_core::AcceptPaymentModel> accepted;
};

}  // namespace

TEST_F(AcceptSheetExtrasTest, TheManualCardEntryOpensOnlyWithAManagersApproval) {
    setFlavour("network", "");
    bool approve = false;
    int asked = 0;
    AcceptPaymentConfig config;
    config.tender = mode("PAYMENT_CARD", 41, "Card");
    config.amount = 100;
    config.supportsExternalPendingFlow = true;
    config.manualCardPaymentEnabled = true;
    // Captures by reference: flipping approve later changes the answer for the sheet already
    // built, and asked counts how often the question was put.
    config.approveManualCard = [&](QWidget*) -> QCoro::Task<bool> {
        ++asked;
        co_return approve;
    };
    auto* sheet = embed(config);
    ASSERT_NE(sheet->findChild<QPushButton*>(QStringLiteral("manualCardEntry")), nullptr);
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("manualCardBody"))->isVisible());
    // Closed: the card goes to the terminal, no details asked.
    sheet->accept();
    ASSERT_EQ(accepted.size(), 1u);

    await(sheet->setManualCardEntryOpen(true));  // refused
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(sheet->isManualCardEntryOpen());
    EXPECT_FALSE(sheet->isManualCardApproved());
    approve = true;
    await(sheet->setManualCardEntryOpen(true));
    EXPECT_TRUE(sheet->isManualCardApproved());
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("manualCardBody"))->isVisible());
    // The open entry is checked in order: the transaction number first, then the card type. Both
    // presses are refused, so accepted stays at 1.
    sheet->accept();
    EXPECT_EQ(sheet->lastMessage(), QString("Enter Transaction Number"));
    EXPECT_EQ(accepted.size(), 1u);
    sheet->setTransactionNumber(QStringLiteral("TN-1"));
    sheet->setLastFourDigits(QStringLiteral("4242"));
    sheet->accept();
    EXPECT_EQ(sheet->lastMessage(), QString("Select Card Type"));
    await(sheet->setManualCardEntryOpen(false));  // closing drops the approval
    EXPECT_FALSE(sheet->isManualCardApproved());
    // The card type is still unchosen, yet this press succeeds, because a closed entry asks for no
    // details.
    sheet->accept();
    EXPECT_EQ(accepted.size(), 2u);

    // With the option off the button is not merely hidden but never created, and a note takes its
    // place. Only the start of the note is compared.
    config.manualCardPaymentEnabled = false;
    auto* off = embed(config);
    EXPECT_EQ(off->findChild<QPushButton*>(QStringLiteral("manualCardEntry")), nullptr);
    bool noted = false;
    for (auto* label : off->findChildren<QLabel*>())
        noted |= label->text().startsWith(QStringLiteral("Manual card payments are currently disabled."));
    EXPECT_TRUE(noted);
    setFlavour("", "");
}

TEST_F(AcceptSheetExtrasTest, ASendToPosTenderTakesTheFirstMappedTerminalUntilAnotherIsChosen) {
    // The terminals mapped to this device, as the download keeps them.
    auto repository = lookUp<zt_data_source::MappedPaymentTerminalRepository>();
    std::vector<zt_core::MappedPaymentTerminalDTO> mapped;
    // The order matters below: SN-1 is expected as the preselected terminal, and box index 2 is
    // the third row, SN-3.
    for (const auto& [id, name, serial] : {std::tuple{1, "Front till", "SN-1"}, std::tuple{2, "Bar", "SN-2"},
                                           std::tuple{3, "Patio", "SN-3"}})
        mapped.push_back(zt_core::MappedPaymentTerminalDTO::fromJson(
            {{"deviceID", id}, {"deviceName", name}, {"deviceSerialNumber", serial}}));
    AcceptPaymentConfig config;
    config.tender = mode("PAYMENT_SEND_TO_POS", 54, "Send to POS");
    config.amount = 80;
    config.mappedTerminals = std::make_shared<zt_payment::GetMappedPaymentTerminalsUseCase>(repository);
    // Must be built before the insert below, while the repository still holds no terminals. The
    // label is looked up again on each spin, since it may not exist yet at first.
    auto* none = embed(config);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* note = none->findChild<QLabel*>(QStringLiteral("terminalNote"));
        return note && note->text() == QStringLiteral("No Payment Terminals Found");
    }, 5000));
    await(repository->insertMappedPaymentTerminals(mapped));
    auto* sheet = embed(config);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChild<QComboBox*>(QStringLiteral("terminalBox")); }, 5000));
    auto* box = sheet->findChild<QComboBox*>(QStringLiteral("terminalBox"));
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(sheet->selectedTerminal(), std::optional<QString>(QStringLiteral("SN-1")));
    sheet->accept();
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].deviceSerialNumber(), std::optional<QString>(QStringLiteral("SN-1")));
    box->setCurrentIndex(2);
    sheet->accept();
    EXPECT_EQ(accepted[1].deviceSerialNumber(), std::optional<QString>(QStringLiteral("SN-3")));
}

TEST_F(AcceptSheetExtrasTest, TheSiblingFlavourNamesThePosDeviceAndTheOtherBank) {
    setFlavour("", "tavoro");
    AcceptPaymentConfig card;
    card.tender = mode("PAYMENT_CARD", 41, "Card");
    card.amount = 100;
    auto* sheet = embed(card);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChild<QComboBox*>() != nullptr; }, 3000));
    // No manual entry is opened here, unlike in the approval test: the details are demanded at
    // once, the transaction number before the POS device.
    sheet->accept();
    EXPECT_EQ(sheet->lastMessage(), QString("Enter Transaction Number"));
    sheet->setTransactionNumber(QStringLiteral("TN-9"));
    sheet->accept();
    EXPECT_EQ(sheet->lastMessage(), QString("Select POS Device"));

    AcceptPaymentConfig transfer;
    transfer.tender = mode("PAYMENT_BANK_XFER", 51, "Bank Transfer");
    transfer.amount = 100;
    auto* bank = embed(transfer);
    ASSERT_NE(bank->findChild<QCheckBox*>(QStringLiteral("useOtherBanks")), nullptr);
    bank->setUseOtherBanks(true);
    auto* banks = bank->findChild<QComboBox*>(QStringLiteral("otherBankBox"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banks->count() > 0; }, 3000));
    EXPECT_EQ(banks->itemText(0), QString("Duro"));
    // The list is filled, but its first entry does not count as chosen, so accept is refused until
    // an index is set.
    bank->accept();
    EXPECT_EQ(bank->lastMessage(), QString("Select Bank"));
    EXPECT_TRUE(accepted.empty());
    banks->setCurrentIndex(3);
    bank->findChild<QLineEdit*>(QStringLiteral("otherBankInvoice"))->setText(QStringLiteral("INV-77"));
    bank->accept();
    ASSERT_EQ(accepted.size(), 1u);
    // The model has no separate bank field in play here: the bank's name travels in lastFourDigit
    // and the invoice number in transactionNumber.
    EXPECT_EQ(accepted[0].lastFourDigit(), std::optional<QString>(banks->itemText(3)));
    EXPECT_EQ(accepted[0].transactionNumber(), std::optional<QString>(QStringLiteral("INV-77")));
    EXPECT_FALSE(bank->findChild<QCheckBox*>(QStringLiteral("useOtherBanks"))->isChecked());  // cleared for the next
    setFlavour("", "");
}

// The embedded sheet is pressed by "accept_payment" through the payment
// view's keys; the system back of the page goes through its guard.
TEST_F(AcceptSheetExtrasTest, TheAcceptShortcutAndTheSystemBackGoThroughThePaymentPage) {
    storeModes({{40, "PAYMENT_CASH", "Cash"}});
    PaymentPageServices services = pageServices(1765879200001, blocServices());
    cart::SelectedCustomerCubit customer;
    zt_core::PaymentRequest request;
    request.amountDetail = zt_core::AmountDetail::amount(100);
    QVariant result;
    bool finished = false;
    // The coroutine keeps its by-value parameters in its own frame, but customer, result and
    // finished point at locals of the test, which must stay alive until finished turns true.
    struct Opener {
        static QCoro::Task<void> run(QWidget* root, zt_core::PaymentRequest request, cart::SelectedCustomerCubit* customer,
                                     PaymentPageServices services, QVariant* result, bool* finished) {
            *result = co_await PaymentPage::navigate(root, request, {}, customer, services);
            *finished = true;
        }
    };
    // Not awaited, since it completes only once the page closes; the test works the open page in
    // the meantime.
    auto running = Opener::run(root, request, &customer, services, &result, &finished);
    auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->paymentView() && page->paymentView()->isLoaded(); }, 5000));
    settle();
    page->payType()->setValue(zt_widgets::PayType::split);
    page->handlePaymentTap(mode("PAYMENT_CASH", 40, "Cash"));
    settle();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->embeddedSheet() != nullptr; }));
    auto* field = page->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    // Selecting everything first makes the typed 40 replace the amount in the field instead of
    // being added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("40"));
    page->paymentView()->dispatchShortcut(QStringLiteral("accept_payment"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tenders().size() == 1; }, 3000));
    // Minor units are hundredths: 100.00 less the 40.00 tender leaves 60.00, which is 6000.
    EXPECT_EQ(page->remainingMinor(), 6000);

    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    EXPECT_EQ(page->lastMessage(), QString("Clear selected payments to go back"));
    EXPECT_FALSE(finished);
    // The guard holds the page for as long as a tender is recorded, so the only one is removed
    // before the second Escape.
    await(page->handlePaymentRemoval(page->tenders().front()));
    settle();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return finished; }, 3000));
    // An invalid QVariant means the page closed without a result. It also starts out invalid, so
    // the wait on finished is what shows that navigate returned.
    EXPECT_FALSE(result.isValid());
}

// The Accept key's chip sits inside the button, left of its label: on the
// payment page's narrow sheet (about 370 px wide at a 1280 px window) the
// label must still start after the chip and fit the button.
TEST_F(AcceptSheetExtrasTest, TheAcceptLabelIsNeverDrawnUnderTheShortcutChip) {
    struct Case {
        int width;
        double amount;
    };
    // The longer amount is paired with the narrow width, where the label has the least room.
    for (const Case& c : {Case{370, 1662.00}, Case{370, 99999.99}, Case{420, 1662.00}}) {
        SCOPED_TRACE(c.width);
        AcceptPaymentConfig config;
        config.tender = mode("PAYMENT_CASH", 40, "Cash");
        config.amount = c.amount;
        auto* sheet = embed(config);
        sheet->resize(c.width, 700);
        settle();
        auto* button = sheet->findChild<QPushButton*>(QStringLiteral("acceptButton"));
        auto* chip = sheet->findChild<QLabel*>(QStringLiteral("acceptShortcutChip"));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(chip, nullptr);
        QStyleOptionButton option;
        // initFrom copies the widget's state and geometry but not its text, which is set
        // separately.
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
        // Assumes a centred label: with the contents centred at 185 and a text 120 wide, it starts
        // at 125, so the chip may reach 124 at most.
        const int textLeft = contents.center().x() - textWidth / 2;
        // QRect::right() is the last pixel inside the chip, hence the strict comparison. The
        // chip's geometry is relative to its parent, so this holds while that parent is the
        // button.
        EXPECT_LT(chip->geometry().right(), textLeft) << button->text().toStdString();
        EXPECT_LE(textWidth, contents.width()) << button->text().toStdString();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        // The amount is rounded to no decimals in the name, so 99999.99 is saved as
        // accept_sheet_chip_370_100000.png.
        EXPECT_TRUE(sheet->grab().save(
            folder + QStringLiteral("/accept_sheet_chip_%1_%2.png").arg(c.width).arg(c.amount, 0, 'f', 0)));
        // Removes the sheet from root before the next case embeds its own.
        delete sheet;
    }
}
