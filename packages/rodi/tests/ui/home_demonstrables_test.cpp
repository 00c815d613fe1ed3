// The dashboard's guarded destinations, its flavour and language, and the
// day's figures from the back office, offscreen against the simulator on
// loopback with a real database file.

#include <QPushButton>

#include "home_page_fixture.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "zt_core/config/app_config.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_l10n/app_localizations.h"

namespace {

// The permission `name` under `id`, its own flag off so the staff's grants
// decide: Admin holds 1-4, Anna (signed in) 1 only.
void storePermission(qint64 id, const char* name) {
    zt_core::PermissionDTO permission;
    permission.permissionID = id;
    permission.permissionName = QString::fromLatin1(name);
    permission.displayName = QString::fromLatin1(name);
    permission.permissionForOrg = QStringLiteral("store");
    permission.isActive = 0;
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>()->insertPermissions({permission}));
}

}  // namespace

class HomeDemonstrablesTest : public HomePageTest {
protected:
    std::vector<rodi::NotBuiltPage*> openedPages() const {
        std::vector<rodi::NotBuiltPage*> out;
        for (auto* page : scope->findChildren<rodi::NotBuiltPage*>()) {
            if (page->isVisible()) out.push_back(page);
        }
        return out;
    }
    rodi::PermissionAuthDialog* authorisation(int ms = 3000) {
        zt_testing::spinUntil([&] { return scope->findChild<rodi::PermissionAuthDialog*>() != nullptr; }, ms);
        return scope->findChild<rodi::PermissionAuthDialog*>();
    }
};

// A menu destination behind a staff right asks another employee first; a
// cancelled authorisation opens nothing, a right the cashier holds opens it.
TEST_F(HomeDemonstrablesTest, ARefusedGateOnAMenuDestinationOpensNothing) {
    using Nav = rodi::HomePageNavigation;
    storePermission(4, "ENABLE_STOCK_OUT");            // Admin's only: Anna is asked for another employee
    storePermission(1, "DISABLE_EXPENSE_MANAGEMENT");  // restricts Anna, and Admin with her: nobody may authorise
    const struct {
        const char* name;
        Nav destination;
        const char* message;  // the authorisation's text; none: no dialog
        const char* snack;    // the refusal said instead of a dialog
        const char* opened;   // the page opened; none: nothing
    } rows[] = {
        {"a right Anna lacks", Nav::stockOut, "Please authenticate with an authorised employee to use Stock Out.", nullptr,
         nullptr},
        {"a restriction nobody is free of", Nav::expenseManagement, nullptr, "No employees available", nullptr},
        {"a right nobody restricts", Nav::stockValidation, nullptr, nullptr, "stockValidationFormPage"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        rodi::HomePage* home = showHome();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        if (row.message || row.snack) {
            std::optional<std::optional<QString>> answer;
            zt_logging::runGuarded(
                [](QWidget* on, rodi::HomePageNavigation to, std::optional<std::optional<QString>>* out) -> QCoro::Task<void> {
                    auto asking = rodi::navigateHomeDestination(on, to, std::nullopt, false);
                    *out = co_await std::move(asking);
                }(home, row.destination, &answer),
                QStringLiteral("HomeDemonstrablesTest"));
            if (row.message) {
                rodi::PermissionAuthDialog* dialog = authorisation();
                ASSERT_NE(dialog, nullptr) << snackBars().join(" | ").toStdString();
                EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(), row.message);
                EXPECT_TRUE(openedPages().empty()) << "nothing opens while the authorisation is asked";
                shoot("home_gate_authorisation.png");
                dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
            } else {
                EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QString::fromLatin1(row.snack)); }))
                    << snackBars().join(" | ").toStdString();
                EXPECT_EQ(authorisation(0), nullptr);
            }
            ASSERT_TRUE(zt_testing::spinUntil([&] { return answer.has_value(); }));
            EXPECT_FALSE(answer->has_value());
            settle(100);
            EXPECT_TRUE(openedPages().empty());
            EXPECT_EQ(qobject_cast<zt_core::Navigator*>(scope->navigator())->topRoute()->content(), home)
                << "the dashboard stays on top";
        } else {
            zt_logging::runGuarded(rodi::navigateHomeDestination(home, row.destination, std::nullopt, false),
                                   QStringLiteral("HomeDemonstrablesTest"));
            // The destination's own page: the count's header form.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed(QString::fromLatin1(row.opened)) != nullptr; }));
            EXPECT_EQ(authorisation(0), nullptr);
        }
    }
}

// The sibling flavour's dashboard: no quick bill, its bank line.
TEST_F(HomeDemonstrablesTest, TheSiblingFlavourShowsItsBankAndNoQuickBill) {
    auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    struct Flavour {
        std::shared_ptr<zt_core::AppConfig> config;
        QString appName = config->appInfo.appName;
        ~Flavour() { config->appInfo.appName = appName; }
    } kept{config};
    config->appInfo.appName = QStringLiteral("tavoro");
    zt_auth::SessionManager::instance().setTavoroAccountNumber(QStringLiteral("004512"));
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    EXPECT_EQ(visibleNamed("homeTileQuickBill"), nullptr);
    auto* account = qobject_cast<QLabel*>(visibleNamed("homeTavoroAccount"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->text(), "Bank: Duro\nAC No: 004512");
    EXPECT_EQ(account->textFormat(), Qt::PlainText);
    shoot("home_sibling_flavour.png");
    closeRoot();
    config->appInfo.appName = kept.appName;

    // The product's own flavour has neither.
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    EXPECT_NE(visibleNamed("homeTileQuickBill"), nullptr);
    EXPECT_EQ(visibleNamed("homeTavoroAccount"), nullptr);
}

// A tile shows the language's text but is resolved by its key: in Hindi,
// with the label a translation gives, taps open the same screens.
TEST_F(HomeDemonstrablesTest, TilesTappedInAnotherLanguageOpenTheirScreens) {
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MASTER"));
    const struct {
        const char* tile;
        const char* english;
        const char* hindi;
        const char* opened;  // the "not built" page's title, or the object name of the page opened
    } rows[] = {
        {"homeTileHelpSupport", "Help && Support", "सहायता", "helpSupportPage"},
        {"homeTileBusinessSetup", "Business Setup", "व्यवसाय सेटअप", "businessProfilePage"},
        {"homeTileReport", "Reports", "रिपोर्ट", "reportPage"},
        {"homeTileSetting", "Settings", "सेटिंग", "hardwareSettingPage"},
    };
    // Back to English whatever happens: the language outlives the test.
    struct English {
        ~English() { zt_core::LocaleUtil::instance().saveLocale(QStringLiteral("en")); }
    } english;
    zt_core::LocaleUtil::instance().saveLocale(QStringLiteral("hi"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tile);
        showHome();
        ASSERT_TRUE(waitVisible(QString::fromLatin1(row.tile)));
        auto* tile = qobject_cast<QPushButton*>(visibleNamed(QString::fromLatin1(row.tile)));
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(zt_l10n::AppLocalizations::of(tile), nullptr);
        EXPECT_EQ(zt_l10n::AppLocalizations::of(tile)->localeName(), "hi");
        EXPECT_EQ(tile->text(), row.english) << "the catalogue has no Hindi text yet: English stands in";
        // The text a translation shows; the tap goes by the tile's key.
        tile->setText(QString::fromUtf8(row.hindi));
        if (std::string_view(row.tile) == "homeTileHelpSupport") shoot("home_hindi.png");
        tile->click();
        // A loaded sanitized build can take seconds to route the tap and build the page.
        if (std::string_view(row.opened) == "hardwareSettingPage" || std::string_view(row.opened) == "helpSupportPage" ||
            std::string_view(row.opened) == "reportPage" || std::string_view(row.opened) == "businessProfilePage") {
            EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed(QString::fromLatin1(row.opened)) != nullptr; }, 15000));
            continue;
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !openedPages().empty(); }, 15000));
        EXPECT_EQ(openedPages().front()->title(), row.opened);
    }
}

// The day's figures come from the back office's daily sales summary of the
// orders it holds, after the local ones.
TEST_F(HomeDemonstrablesTest, TheDashboardShowsTheBackOfficesDailyFigures) {
    office->state().orders[QStringLiteral("ORD-DSR-1")] = {
        zt_core::Json{{"grossBill", 250.0},
                      {"netBill", 230.5},
                      {"taxes", 19.5},
                      {"orderCreationTimeLocal", zt_core::DateTimeUtils::getCurrentDate().toStdString()}},
        QByteArray()};
    showHome();
    ASSERT_TRUE(waitVisible("homeFigure_sales"));
    const auto figure = [&](const char* key) {
        auto* label = qobject_cast<QLabel*>(visibleNamed(QStringLiteral("homeFigure_") + QLatin1String(key)));
        return label ? label->text() : QString();
    };
    EXPECT_TRUE(zt_testing::spinUntil([&] { return figure("sales") == "Sales\n230.50"; })) << figure("sales").toStdString();
    EXPECT_EQ(figure("tax_collected"), "Tax Collected\n19.50");
    EXPECT_FALSE(office->requests("POST", "v1/merchant/3/getDSR").empty());
    shoot("home_figures_from_office.png");
}

// A whole day's sales reads as a whole number ("581", never "581.0" or
// "581.00"), as every whole figure of the dashboard does.
TEST_F(HomeDemonstrablesTest, WholeFiguresOfMoneyReadAsWholeNumbers) {
    office->state().orders[QStringLiteral("ORD-DSR-2")] = {
        zt_core::Json{{"grossBill", 581.0},
                      {"netBill", 581.0},
                      {"taxes", 0.0},
                      {"orderCreationTimeLocal", zt_core::DateTimeUtils::getCurrentDate().toStdString()}},
        QByteArray()};
    for (const int width : {1280, 800}) {
        showHome(width, 720);
        ASSERT_TRUE(waitVisible("homeFigure_sales"));
        const auto figure = [&](const char* key) {
            auto* label = qobject_cast<QLabel*>(visibleNamed(QStringLiteral("homeFigure_") + QLatin1String(key)));
            return label ? label->text() : QString();
        };
        EXPECT_TRUE(zt_testing::spinUntil([&] { return figure("sales") == "Sales\n581"; }))
            << width << " " << figure("sales").toStdString();
        EXPECT_EQ(figure("tax_collected"), "Tax Collected\n0") << width;
        EXPECT_FALSE(figure("products_sold").contains('.')) << width << " " << figure("products_sold").toStdString();
        shoot(QStringLiteral("home_whole_figures_%1.png").arg(width));
    }
}
