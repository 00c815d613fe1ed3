// The weighing page of a product whose sale unit has no units stored: it
// never returns a line without a unit.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/catalogue_sync_steps.h"

TEST_F(UseCaseTest, AWeighingWithoutAUnitIsRefusedWithItsMessage) {
    download<zt_sync::SyncMeasurementUnit>();  // the kilogram family; none under id 999
    zt_core::Navigator window;
    auto* screen = new QWidget;
    window.pushPage(screen, QStringLiteral("/billing"));
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();

    rodi::WeighScaleParam param;
    param.productName = QStringLiteral("Loose tea");
    param.unitPrice = 400;
    // No downloaded unit has this id, while soldInValue still names one in text. The text alone
    // leaves the page without a selected unit.
    param.soldIn = 999;
    param.soldInValue = QStringLiteral("Kg");
    param.qty = 1;
    // An empty outer optional means the page is still open; a set outer one with an empty inner
    // means it closed without a line.
    std::optional<std::optional<rodi::add_flow::WeighResult>> answer;
    // The lambda captures nothing and takes what it needs as parameters. Those are kept in the
    // coroutine frame, while captures would live in a temporary closure that is gone before the
    // page answers.
    zt_logging::runGuarded(
        [](QWidget* on, rodi::WeighScaleParam p, std::optional<std::optional<rodi::add_flow::WeighResult>>* out) -> QCoro::Task<void> {
            auto weighing = rodi::WeighScalePage::navigate(on, std::move(p));
            *out = co_await std::move(weighing);
        }(screen, param, &answer),
        QStringLiteral("WeighScaleUnitTest"));

    rodi::WeighScalePage* page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        page = window.findChild<rodi::WeighScalePage*>();
        return page && page->isVisible() && page->findChild<QWidget*>("unitDropdown") != nullptr;
    }));
    EXPECT_FALSE(page->selectedUnit().has_value());
    auto* error = page->findChild<QLabel*>("unitError");
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->isVisible());
    // A usable quantity, so the missing unit is what stops the button.
    page->qtyField()->setText(QStringLiteral("1.5"));
    auto* add = page->findChild<QPushButton*>("addProductButton");
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "A unit is required.");
    EXPECT_FALSE(answer.has_value()) << "the page stays open";
    // Asked directly, add() gives no line either, so the rule does not rest on the button alone.
    EXPECT_FALSE(page->add().has_value());
    window.grab().save(screenshotPath(QStringLiteral("weigh_scale_no_unit.png")));

    // Closed by hand, it gives no line.
    zt_core::AppNavigator::pop(page);
    // The coroutine writes the answer when it resumes, so the loop is spun until then.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}
