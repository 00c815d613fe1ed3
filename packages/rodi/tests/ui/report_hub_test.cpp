#include <chrono>
#include <map>

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "rodi/app/ui/report/report_page.h"
#include "rodi/domain/report/report_rules.h"
#include "rodi_ui_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace rodi;

namespace {

// The gate of the hub's reports with a test's answers in place of the
// employee's permissions: it records what was asked and answers when the
// test lets it (at once unless held).
struct FakeReportGate {
    struct Ask {
        QString message;
        QString key;
        bool inverted = false;
        bool enforceWhenMissing = false;
    };
    // Filled in the order of the asks, before any waiting, so a test can count and inspect a check
    // that is still held.
    std::vector<Ask> asked;
    std::map<QString, bool> answers;  // by permission key; absent: yes
    // Shared so that a waiting check keeps its own flag alive. Assigning a new gate over this one
    // installs a fresh flag and leaves a check from an earlier case tied to the old one.
    std::shared_ptr<bool> holding = std::make_shared<bool>(false);

    // The returned function points back at this gate, so the gate must outlive the hub using it,
    // and resetting it by assignment keeps earlier functions working on the new contents.
    ReportPermissionCheck check() {
        return [this](QWidget*, QString message, QString key, PermissionGateOptions options) -> QCoro::Task<bool> {
            asked.push_back({message, key, options.inverted, options.enforceWhenMissing});
            // Copied into the coroutine before the first wait, because the member may be replaced
            // while the loop below polls every 2 ms.
            const auto hold = holding;
            while (*hold) co_await QCoro::sleepFor(std::chrono::milliseconds(2));
            // Looked up after the wait, so the answer is the one in force at release. A key with
            // no entry counts as granted.
            const auto it = answers.find(key);
            co_return it == answers.end() || it->second;
        };
    }
};

// The six reports registered with stand-in pages: each panel is a label
// named "testReport" with a holder of its own as its child; the summary also
// has one holder for the hub's lifetime. What was built, pushed and closed is
// counted.
struct StandInReports {
    // Counts builds per report key; a lookup of a key that was not built yields 0.
    std::map<QString, int> panelsBuilt;
    std::vector<QString> pushed;
    // Goes up when a panel's own child object is destroyed, which shows that the panel itself was
    // deleted and not merely hidden.
    int ownHoldersClosed = 0;

    void registerAll() {
        for (const ReportHubEntry& entry : reportHubEntries()) {
            const QString key = entry.key;
            ReportRegistration registration;
            // Only the summary gets a maker of hub-wide holders. The object is parented to the
            // hub, so it outlives the panels shown in it.
            if (key == QLatin1String("Summary")) {
                registration.makeHubHolders = [](QObject* hub) {
                    auto* filters = new QObject(hub);
                    filters->setObjectName(QStringLiteral("summaryFilters"));
                    return filters;
                };
            }
            // The hub's holder object is kept as a property on the panel, so a test can check
            // which one was handed over; it is null for reports without a maker.
            registration.buildPanel = [this, key](QObject* hubHolders, QWidget*) -> QWidget* {
                ++panelsBuilt[key];
                auto* panel = new QLabel(key);
                panel->setObjectName(QStringLiteral("testReport"));
                panel->setProperty("hubHolders", QVariant::fromValue(hubHolders));
                auto* own = new QObject(panel);
                own->setObjectName(QStringLiteral("ownHolder"));
                // The connection has no receiver object, so it is not cut when these counters go
                // away. The panels must therefore be destroyed before this struct is.
                QObject::connect(own, &QObject::destroyed, [this] { ++ownHoldersClosed; });
                return panel;
            };
            registration.navigate = [this, key](QWidget*) -> QCoro::Task<void> {
                pushed.push_back(key);
                co_return;
            };
            ReportRegistry::add(key, std::move(registration));
        }
    }
    // Needs no instance, since it works on the registry alone. One test calls it early and
    // teardown calls it again, so removing a key that is already gone has to be harmless.
    static void unregisterAll() {
        for (const ReportHubEntry& entry : reportHubEntries()) ReportRegistry::remove(entry.key);
    }
};

}  // namespace

class ReportHubTest : public RodiUiTest {
protected:
    void SetUp() override {
        RodiUiTest::SetUp();
        reports.registerAll();
    }
    void TearDown() override {
        // The root closes first, while the registrations and the counters that the panels'
        // callbacks write to still exist.
        closeRoot();
        StandInReports::unregisterAll();
        RodiUiTest::TearDown();
    }
    // The hub pushed over a stand-in home on a window `width` wide; the
    // first frame is not out yet.
    ReportPage* openHub(std::optional<QString> key, int width) {
        showScope({}, homeStandIn(), width, 800);
        // Fetched again on each call, because showScope sets up a new scope and a navigator from
        // an earlier call must not be reused.
        nav = scope->findChild<zt_core::Navigator*>();
        auto* page = new ReportPage(key, gate.check());
        nav->pushPage(page, reportHubLocation(key));
        return page;
    }
    static QString panelKey(ReportPage* page) {
        auto* label = qobject_cast<QLabel*>(page->panelContent());
        return label && label->objectName() == QLatin1String("testReport") ? label->text() : QString();
    }
    // Collects in the order of the hub's entries, so a comparison with a one-element list also
    // proves that no second entry is lit.
    static QStringList highlighted(ReportPage* page) {
        QStringList lit;
        for (const ReportHubEntry& entry : reportHubEntries()) {
            if (page->entry(entry.key)->property("highlighted").toBool()) lit << entry.key;
        }
        return lit;
    }
    size_t pages() const { return nav->routes().size(); }

    FakeReportGate gate;
    StandInReports reports;
    zt_core::Navigator* nav = nullptr;
};

// Each case is checked twice: once with the gate held, to see what happens before an answer, and
// once after release, to see the final state.
TEST_F(ReportHubTest, TheOpeningKeyTimesTheAnswerTimesTheWidth) {
    struct Case {
        const char* why;
        std::optional<QString> key;
        int width;
        // The gate's verdict, not whether the permission is held. For the inverted key, true still
        // means that the report may open.
        bool answer;
        const char* asked;     // the permission asked; "" for none
        bool inverted;
        const char* shown;     // the report in the panel at the end; "" for none
        const char* selected;  // "" for none
    };
    const Case cases[] = {
        {"no key: the summary, asked after the first frame", std::nullopt, 1280, true, "VIEW_SALES_SUMMARY", false,
         "Summary", "Summary"},
        {"no key on a narrow window: asked too, nothing built", std::nullopt, 800, true, "VIEW_SALES_SUMMARY", false,
         "", "Summary"},
        {"no key, refused: the selection goes", std::nullopt, 1280, false, "VIEW_SALES_SUMMARY", false, "", ""},
        {"unguarded: shown with no check", QString("Entity Wise Sales"), 1280, true, "", false, "Entity Wise Sales",
         "Entity Wise Sales"},
        {"unguarded on a narrow window", QString("Employee Wise Sales"), 800, true, "", false, "",
         "Employee Wise Sales"},
        {"the restriction held, authorised", QString("Product Wise Sales"), 1280, true, "HIDE_PRODUCT_SALES_SUMMARY",
         true, "Product Wise Sales", "Product Wise Sales"},
        {"the restriction held, not authorised", QString("Product Wise Sales"), 1280, false,
         "HIDE_PRODUCT_SALES_SUMMARY", true, "", ""},
        {"stock level refused on a large window", QString("Stock Level"), 1280, false, "VIEW_STOCK_LEVEL", false, "",
         ""},
        {"stock movement granted at exactly 1200", QString("Stock Movement"), 1200, true, "VIEW_STOCK_MOVEMENT", false,
         "Stock Movement", "Stock Movement"},
        {"stock level refused at 1199", QString("Stock Level"), 1199, false, "VIEW_STOCK_LEVEL", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gate = FakeReportGate{};
        // All four guarded keys get the case's answer, so it applies whichever one the hub asks
        // about.
        gate.answers = {{"VIEW_SALES_SUMMARY", c.answer}, {"HIDE_PRODUCT_SALES_SUMMARY", c.answer},
                        {"VIEW_STOCK_LEVEL", c.answer}, {"VIEW_STOCK_MOVEMENT", c.answer}};
        *gate.holding = true;
        reports.panelsBuilt.clear();
        ReportPage* page = openHub(c.key, c.width);
        // One pass of the event loop lets the first frame out, and with it the check. The gate is
        // held, so no answer can slip in before the expectations below.
        QCoreApplication::processEvents();
        const bool guarded = *c.asked != '\0';
        // Before the answer: a guarded report is neither built nor asked for.
        EXPECT_EQ(gate.asked.size(), guarded ? 1u : 0u);
        // An unguarded report fills the panel without waiting, but only from 1200 wide: Entity
        // Wise Sales at 1280 is there already, Employee Wise Sales at 800 is not.
        EXPECT_EQ(page->panelContent() != nullptr, !guarded && c.width >= 1200);
        if (guarded) {
            EXPECT_EQ(gate.asked[0].key, c.asked);
            EXPECT_EQ(gate.asked[0].inverted, c.inverted);
            EXPECT_TRUE(gate.asked[0].enforceWhenMissing);
            // The opening report is already selected while its check is out, so value() is usable
            // here even in the cases that pass no key, where it yields the summary.
            EXPECT_EQ(gate.asked[0].message, reportGateMessage(*reportGateFor(page->selectedKey().value())));
        }
        *gate.holding = false;
        zt_testing::spinFor(30);
        EXPECT_EQ(panelKey(page), c.shown);
        // A refusal leaves no selection, which value_or turns into the empty string used in the
        // table. A narrow window keeps its selection although nothing is shown.
        EXPECT_EQ(page->selectedKey().value_or(QString()), c.selected);
        EXPECT_EQ(highlighted(page), c.width >= 1200 && *c.shown ? QStringList{c.shown} : QStringList{});
        // A refused report was never built, not even for a moment.
        const int built = reports.panelsBuilt[c.selected];
        EXPECT_EQ(built, *c.shown ? 1 : 0);
        EXPECT_EQ(pages(), 2u) << "opening pushes nothing";
        EXPECT_EQ(gate.asked.size(), guarded ? 1u : 0u);
    }
}

// The hub opens on Entity Wise Sales, which has no gate, so any ask recorded in a case comes from
// the tap.
TEST_F(ReportHubTest, ATapTimesTheAnswerTimesTheWidth) {
    struct Case {
        const char* why;
        int width;
        const char* tapped;
        bool answer;
        const char* shown;   // the panel's report after the tap
        const char* pushed;  // the report whose page opened; "" for none
        bool rebuilt;        // the panel was made afresh
    };
    const Case cases[] = {
        {"1199: an unguarded report pushes its page", 1199, "Employee Wise Sales", true, "", "Employee Wise Sales",
         false},
        {"1200: it fills the panel", 1200, "Employee Wise Sales", true, "Employee Wise Sales", "", true},
        {"large, granted", 1280, "Stock Level", true, "Stock Level", "", true},
        {"large, refused: the hub as it was", 1280, "Stock Level", false, "Entity Wise Sales", "", false},
        {"narrow, refused: nothing opens", 800, "Stock Level", false, "", "", false},
        {"narrow, granted: the page opens", 800, "Stock Movement", true, "", "Stock Movement", false},
        {"the report already shown loads again", 1280, "Entity Wise Sales", true, "Entity Wise Sales", "", true},
        {"the restriction not held opens at once", 1280, "Product Wise Sales", true, "Product Wise Sales", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gate = FakeReportGate{};
        gate.answers = {{"VIEW_STOCK_LEVEL", c.answer}, {"VIEW_STOCK_MOVEMENT", c.answer},
                        {"HIDE_PRODUCT_SALES_SUMMARY", c.answer}};
        reports.pushed.clear();
        ReportPage* page = openHub(QString("Entity Wise Sales"), c.width);
        // Lets the opening report settle into the panel first, so that the pointer taken next
        // refers to the widget the tap may replace.
        zt_testing::spinFor(10);
        // Becomes null when the widget is deleted, which tells a rebuilt panel from a kept one
        // even when both show the same report.
        QPointer<QWidget> before = page->panelContent();
        QTest::mouseClick(page->entry(QString::fromLatin1(c.tapped)), Qt::LeftButton);
        zt_testing::spinFor(30);
        EXPECT_EQ(gate.asked.size(), reportGateFor(QString::fromLatin1(c.tapped)) ? 1u : 0u);
        EXPECT_EQ(panelKey(page), c.shown);
        EXPECT_EQ(reports.pushed, *c.pushed ? std::vector<QString>{c.pushed} : std::vector<QString>{});
        // Below 1200 there was no panel to begin with, so the pointer is null either way and says
        // nothing about rebuilding.
        if (c.width >= 1200) {
            EXPECT_EQ(before.isNull(), c.rebuilt) << "a new page for a granted tap, the same one otherwise";
            EXPECT_EQ(highlighted(page), QStringList{c.shown});
        } else {
            EXPECT_EQ(page->selectedKey().value_or(QString()), "Entity Wise Sales") << "a push selects nothing";
            EXPECT_TRUE(highlighted(page).isEmpty()) << "no highlight below the large width";
        }
    }
}

TEST_F(ReportHubTest, TheHighlightIsBoldDarkBlueOnLightBlue) {
    ReportPage* page = openHub(QString("Employee Wise Sales"), 1200);
    zt_testing::spinFor(10);
    const QString lit = page->entry("Employee Wise Sales")->styleSheet();
    EXPECT_TRUE(lit.contains("font-weight: 700")) << lit.toStdString();
    EXPECT_TRUE(lit.contains("color: #1E3A8A")) << lit.toStdString();
    EXPECT_TRUE(lit.contains("background: #E2F4FF")) << lit.toStdString();
    const QString plain = page->entry("Summary")->styleSheet();
    EXPECT_TRUE(plain.contains("color: black") && plain.contains("background: white")) << plain.toStdString();
    // The list takes 30 % beside the report.
    rodi_testing::waitForSettledWindows();
    ASSERT_TRUE(page->scaffold()->showsSecondary());
    // 30 % of 1200 is 360. The width is read only after the windows have settled, since the list
    // may still be moving before that.
    EXPECT_EQ(page->scaffold()->bodySlot()->width(), 360);
    // Narrowed below 1200: the list alone, unlit, and the report gone.
    scope->resize(1199, 800);
    // Long enough for the new layout to start, yet far shorter than the one-second slide, so the
    // animation is still running when it is looked for.
    zt_testing::spinFor(20);
    // The list slides to the whole width over one second.
    bool sliding = false;
    for (auto* slide : page->scaffold()->findChildren<QPropertyAnimation*>()) {
        // The scaffold may own other animations, so only a running one that moves the list's slot
        // counts.
        if (slide->targetObject() == page->scaffold()->bodySlot() && slide->state() == QAbstractAnimation::Running) {
            sliding = slide->duration() == 1000;
        }
    }
    EXPECT_TRUE(sliding);
    rodi_testing::waitForSettledWindows();
    EXPECT_EQ(page->scaffold()->bodySlot()->width(), 1199);
    EXPECT_FALSE(page->scaffold()->showsSecondary());
    EXPECT_TRUE(highlighted(page).isEmpty());
    EXPECT_EQ(page->panelContent(), nullptr);
    EXPECT_EQ(reports.ownHoldersClosed, 1) << "its holders closed with it";
}

TEST_F(ReportHubTest, TheSummarysFiltersLiveAsLongAsTheHubAndItsPageComesAfresh) {
    ReportPage* page = openHub(std::nullopt, 1280);
    zt_testing::spinFor(20);
    QObject* filters = page->hubHolders("Summary");
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(page->panelContent()->property("hubHolders").value<QObject*>(), filters);
    // A marker on the object itself: it can be read back later only if the same object survived
    // the change of report.
    filters->setProperty("chosenUser", "Anna");
    QPointer<QWidget> firstSummary = page->panelContent();

    QTest::mouseClick(page->entry("Stock Level"), Qt::LeftButton);
    zt_testing::spinFor(20);
    EXPECT_EQ(panelKey(page), "Stock Level");
    EXPECT_TRUE(firstSummary.isNull());
    EXPECT_EQ(reports.ownHoldersClosed, 1) << "the summary's own holder closed as it left";
    // Stock Level registers no hub-wide holders, so its panel must receive null and not the
    // summary's filters.
    EXPECT_EQ(page->panelContent()->property("hubHolders").value<QObject*>(), nullptr);

    QTest::mouseClick(page->entry("Summary"), Qt::LeftButton);
    zt_testing::spinFor(20);
    EXPECT_EQ(panelKey(page), "Summary");
    // One build for the opening and one for the return, while the filters checked next are still
    // the first object.
    EXPECT_EQ(reports.panelsBuilt["Summary"], 2) << "made again, so it loads again";
    EXPECT_EQ(page->hubHolders("Summary"), filters);
    EXPECT_EQ(filters->property("chosenUser").toString(), "Anna");
    EXPECT_EQ(page->panelContent()->property("hubHolders").value<QObject*>(), filters);
}

TEST_F(ReportHubTest, AnUnknownKeyIsPlainTextAndTheListStillWorks) {
    // Holds tags and an entity on purpose: a label left to detect its format would render them,
    // whereas the text must appear exactly as given.
    const QString key = QStringLiteral("<b>Daily</b> &amp; <img src=x>");
    ReportPage* page = openHub(key, 1280);
    zt_testing::spinFor(20);
    EXPECT_TRUE(gate.asked.empty());
    EXPECT_TRUE(highlighted(page).isEmpty());
    auto* shown = qobject_cast<QLabel*>(page->panelContent());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "reportUnknownKey");
    EXPECT_EQ(shown->text(), key);
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_TRUE(shown->alignment() & Qt::AlignHCenter);
    QTest::mouseClick(page->entry("Entity Wise Sales"), Qt::LeftButton);
    zt_testing::spinFor(20);
    EXPECT_EQ(panelKey(page), "Entity Wise Sales");
}

// The refusal arrives after the user has moved on. It may clear the selection only while the
// summary is still the one selected.
TEST_F(ReportHubTest, ALateRefusalOfTheOpeningKeyKeepsAReportChosenSince) {
    gate.answers = {{"VIEW_SALES_SUMMARY", false}};
    *gate.holding = true;
    ReportPage* page = openHub(std::nullopt, 1280);
    zt_testing::spinFor(10);
    ASSERT_EQ(gate.asked.size(), 1u);
    // An unguarded report tapped while the summary's check is out.
    QTest::mouseClick(page->entry("Entity Wise Sales"), Qt::LeftButton);
    // Entity Wise Sales asks nothing, so it opens although the gate is still held.
    zt_testing::spinFor(10);
    EXPECT_EQ(panelKey(page), "Entity Wise Sales");
    *gate.holding = false;
    zt_testing::spinFor(30);
    EXPECT_EQ(page->selectedKey().value_or(QString()), "Entity Wise Sales");
    EXPECT_EQ(panelKey(page), "Entity Wise Sales");
}

TEST_F(ReportHubTest, UnregisteredReportsOpenTheNotBuiltPage) {
    StandInReports::unregisterAll();
    // With no registration the hub still selects the report, but fills the panel with a notice
    // naming it.
    ReportPage* page = openHub(QString("Entity Wise Sales"), 1280);
    zt_testing::spinFor(20);
    auto* panel = qobject_cast<QLabel*>(page->panelContent());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), "reportNotBuilt");
    EXPECT_EQ(panel->text(), "The Entity Wise Sales report is not available in this build yet.");

    // This second hub starts on a fresh stack. The gate has no answers set, so both the summary's
    // check and the one for Stock Movement are granted.
    ReportPage* narrow = openHub(std::nullopt, 800);
    zt_testing::spinFor(20);
    QTest::mouseClick(narrow->entry("Stock Movement"), Qt::LeftButton);
    zt_testing::spinFor(30);
    // The home, the hub and the page pushed by the tap.
    ASSERT_EQ(pages(), 3u);
    EXPECT_EQ(nav->topRoute()->name(), "/reports/stock-movement");
    EXPECT_EQ(nav->topRoute()->content()->objectName(), "notBuiltPage");
}

TEST_F(ReportHubTest, NavigatePushesTheKeyedLocationOverTheStack) {
    showScope({}, homeStandIn(), 1280, 800);
    nav = scope->findChild<zt_core::Navigator*>();
    zt_logging::runGuarded(ReportPage::navigate(nav->topRoute()->content(), QString("Stock Level")),
                           QStringLiteral("ReportHubTest"));
    // Waits for the keyed hub itself: a busy machine takes longer than a few turns.
    zt_testing::spinUntil([&] {
        // The count is tested first, so the home page is not mistaken for the result before the
        // push has happened.
        auto* top = pages() == 2u ? qobject_cast<ReportPage*>(nav->topRoute()->content()) : nullptr;
        return top && top->selectedKey().has_value();
    });
    ASSERT_EQ(pages(), 2u) << "pushed over the home, nothing cleared";
    EXPECT_EQ(nav->routes().front()->content()->objectName(), "homeStandIn");
    // The key travels in the location's query, with its space encoded as %20.
    EXPECT_EQ(nav->topRoute()->name(), "/reports?key=Stock%20Level");
    auto* hub = qobject_cast<ReportPage*>(nav->topRoute()->content());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedKey().value_or(QString()), "Stock Level");
}

// Covers the way back from a location to a hub: the encoded key must come out decoded, and a
// location without one must select the summary.
TEST_F(ReportHubTest, TheRouteBuildsTheHubWithItsKey) {
    const RodiRoute* reportsRoute = nullptr;
    for (const RodiRoute& route : rodiRoutes()) {
        if (route.path == QLatin1String("/reports")) reportsRoute = &route;
    }
    ASSERT_NE(reportsRoute, nullptr);
    for (const auto& [location, key] : {std::pair<QString, std::optional<QString>>{"/reports", std::nullopt},
                                        {"/reports?key=Stock%20Level", QString("Stock Level")},
                                        {"/reports?key=Entity%20Wise%20Sales", QString("Entity Wise Sales")}}) {
        // Built without a parent or a navigator, so the test owns the page and deletes it at the
        // end of each round.
        std::unique_ptr<QWidget> page(reportsRoute->build(routeMatch(location)));
        auto* hub = qobject_cast<ReportPage*>(page.get());
        ASSERT_NE(hub, nullptr) << location.toStdString();
        // No event loop turn runs between building and reading, so the selection has to be in
        // place as soon as the page is built.
        EXPECT_EQ(hub->selectedKey().value_or(QString()), key.value_or(QString("Summary"))) << location.toStdString();
    }
}
