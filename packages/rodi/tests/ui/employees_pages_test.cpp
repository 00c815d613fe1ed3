// The employees and permissions pages offscreen, over the real holders,
// repositories and a SQLite file the first-sync steps filled from the
// simulator, tried as a new user would: clicks, Tab, arrows, Enter, Space,
// two window sizes, screenshots.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "employees_fixture.h"
#include "rodi/app/ui/catalog/employees/employee_detail_body.h"
#include "rodi/app/ui/catalog/employees/employee_detail_page.h"
#include "rodi/app/ui/catalog/employees/employee_tile.h"
#include "rodi/app/ui/catalog/employees/employees_catalog_page.h"
#include "rodi/app/ui/catalog/employees/permissions_catalog_page.h"
#include "rodi/domain/catalog/employee_permission_cubit.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi::employees_pages_test {

using employees_test::EmployeesTest;
using zt_testing::spinUntil;

const QString kOpenMark = QStringLiteral("assets/svg/minus_cirlce.svg");
const QString kClosedMark = QStringLiteral("assets/svg/add_circle.svg");

class EmployeesPagesTest : public EmployeesTest {
protected:
    void SetUp() override {
        EmployeesTest::SetUp();
        addEmployee(21, "asha01", "Asha");
        addEmployee(22, "prashant", "Prashant", "Iyer", "9800000022", "Male", "prashant@demo.example", "1990-04-02");
    }
    static void type(zt_widgets::SearchField* search, const QString& text) {
        QLineEdit* field = search->lineEdit();
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
        else QTest::keyClicks(field, text);
    }
    // Tab from the filter until `target` has the focus.
    static bool tabFrom(QWidget* start, QWidget* target) {
        start->setFocus();
        if (!spinUntil([&] { return start->hasFocus(); }, 4000)) return false;
        for (int i = 0; i < 12 && !target->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        return target->hasFocus();
    }
    static std::vector<qint64> shownTiles(EmployeesCatalogPage* page) {
        std::vector<qint64> ids;
        for (qint64 id : {1, 2, 3, 4, 21, 22})
            if (EmployeeTile* tile = page->tile(id); tile && tile->isVisible()) ids.push_back(id);
        return ids;
    }
    static QString labelText(QWidget* in, const char* name) {
        for (QLabel* label : in->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisible()) return label->text();
        return QStringLiteral("<none>");
    }
    static std::map<qint64, QString> statuses(EmployeeDetailBody* body) {
        std::map<qint64, QString> out;
        for (qint64 id = 1; id <= 7; ++id) out[id] = body->statusShown(id);
        return out;
    }
    EmployeesCatalogPage* openEmployees(int width) {
        open(QStringLiteral("/employees"), width);
        EmployeesCatalogPage* page = nullptr;
        spinUntil([&] { return (page = visible<EmployeesCatalogPage>()) && page->tile(22) && page->tile(22)->isVisible(); });
        return page;
    }
};

const std::map<qint64, QString> kRavi = {{1, "Enabled"},  {2, "Enabled"},  {3, "Enabled"}, {4, "Disabled"},
                                         {5, "Disabled"}, {6, "Disabled"}, {7, "Disabled"}};
const std::map<qint64, QString> kAdmin = {{1, "Enabled"},  {2, "Enabled"},  {3, "Enabled"}, {4, "Enabled"},
                                          {5, "Disabled"}, {6, "Disabled"}, {7, "Disabled"}};

// From 1200 wide the list takes 30 % and the chosen employee's detail stands
// beside it with its tabs; a second choice starts on "Basic Info" again.
TEST_F(EmployeesPagesTest, OnAWideWindowTheDetailStandsBesideTheListWithItsTabs) {
    EmployeesCatalogPage* page = openEmployees(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(navigator().topRoute()->name(), "/employees");
    ASSERT_TRUE(page->scaffold()->showsSecondary());
    EXPECT_NEAR(page->scaffold()->bodySlot()->width(), 0.3 * page->width(), 2);
    EXPECT_EQ(labelText(page, "employeesTitle"), "Employee");
    EXPECT_EQ(page->myPermissionsButton()->toolTip(), "My Permissions");
    // The tiles: "First [user]" over the full name; the inactive Meera is listed too.
    EXPECT_EQ(shownTiles(page), (std::vector<qint64>{1, 2, 3, 4, 21, 22}));
    EXPECT_EQ(page->tile(21)->title()->text(), "Asha [asha01]");
    EXPECT_EQ(page->tile(21)->subtitle()->text(), "Asha");
    EXPECT_EQ(page->tile(22)->subtitle()->text(), "Prashant Iyer");
    // Names come from the back office: never read as markup.
    EXPECT_EQ(page->tile(21)->title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(page->tile(21)->subtitle()->textFormat(), Qt::PlainText);
    // None chosen: an empty box beside the list.
    ASSERT_TRUE(spinUntil([&] { return page->detailPane()->findChild<QWidget*>("employeeDetailNone") != nullptr; }));
    EXPECT_EQ(page->detailBody(), nullptr);

    // The filter, as typed: "ash" keeps Asha and Prashant; nothing matching says so.
    type(page->searchField(), "ash");
    ASSERT_TRUE(spinUntil([&] { return shownTiles(page) == std::vector<qint64>{21, 22}; }));
    type(page->searchField(), "zz");
    ASSERT_TRUE(spinUntil([&] { return labelText(page, "employeesEmpty") == "No Matching Users"; }));
    type(page->searchField(), "");
    ASSERT_TRUE(spinUntil([&] { return shownTiles(page).size() == 6; }));

    // Tab reaches the list; Down twice and Enter choose Ravi.
    ASSERT_TRUE(tabFrom(page->searchField()->lineEdit(), page->list()));
    QTest::keyClick(page->list(), Qt::Key_Down);
    QTest::keyClick(page->list(), Qt::Key_Down);
    QTest::keyClick(page->list(), Qt::Key_Return);
    EmployeeDetailBody* body = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (body = page->detailBody()) && body->isVisible() && body->employee().id == 3; }));
    EXPECT_TRUE(page->tile(3)->isSelected());
    EXPECT_FALSE(page->tile(1)->isSelected());
    EXPECT_TRUE(body->usesTabs());
    EXPECT_EQ(body->heading()->text(), "Ravi");
    EXPECT_EQ(body->heading()->textFormat(), Qt::PlainText);
    for (QLabel* label : body->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    EXPECT_TRUE(body->basicInfoChip()->isVisible());
    EXPECT_TRUE(body->basicInfoChip()->styleSheet().contains("#F68E1E"));  // the current tab in orange
    EXPECT_EQ(body->basicValue("Name"), "Ravi");
    EXPECT_EQ(body->basicValue("Phone"), "9000000003");
    EXPECT_EQ(body->basicValue("Gender"), "-");
    EXPECT_EQ(body->basicValue("Email"), "ravi@demo.sellory.example");
    EXPECT_EQ(body->basicValue("DOB"), "-");
    expectLabelsWhole(page, "employees 1280, basic info");
    shoot("employees_1280_basic_info.png");

    // The permissions tab (Space on the focused chip): the simulator's rights as Ravi holds them.
    body->permissionsChip()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return body->permissionsChip()->hasFocus(); }));
    QTest::keyClick(body->permissionsChip(), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return body->searchField()->isVisible(); }));
    EXPECT_TRUE(body->permissionsChip()->styleSheet().contains("#F68E1E"));
    EXPECT_EQ(statuses(body), kRavi);
    expectLabelsWhole(page, "employees 1280, permissions");
    shoot("employees_1280_permissions.png");

    // A second employee (the arrows from the list again) starts on "Basic Info".
    page->list()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return page->list()->hasFocus(); }));
    QTest::keyClick(page->list(), Qt::Key_Up);
    QTest::keyClick(page->list(), Qt::Key_Up);
    QTest::keyClick(page->list(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return (body = page->detailBody()) && body->isVisible() && body->employee().id == 1; }));
    EXPECT_EQ(body->heading()->text(), "Admin");
    EXPECT_FALSE(body->searchField()->isVisible());
    EXPECT_TRUE(body->basicInfoChip()->styleSheet().contains("#F68E1E"));
    QTest::mouseClick(body->permissionsChip(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return body->searchField()->isVisible(); }));
    EXPECT_EQ(statuses(body), kAdmin);

    // The detail's own filter: trimmed, on the name or the description, any case.
    type(body->searchField(), "  REFUND ");
    ASSERT_TRUE(spinUntil([&] { return body->shownPermissionNames() == QStringList{"Refund by credit note only"}; }));
    type(body->searchField(), "TILL");
    ASSERT_TRUE(spinUntil([&] { return body->shownPermissionNames() == QStringList{"Billing", "Real-time discount"}; }));
    type(body->searchField(), "nothing like it");
    ASSERT_TRUE(spinUntil([&] { return labelText(body, "noPermissionsFound") == "No permissions found"; }));
    type(body->searchField(), "   ");
    ASSERT_TRUE(spinUntil([&] { return body->shownPermissionNames().size() == 9; }));

    // A click on a tile chooses as Enter does.
    QTest::mouseClick(page->tile(22), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return (body = page->detailBody()) && body->isVisible() && body->employee().id == 22; }));
    EXPECT_EQ(body->basicValue("Name"), "Prashant Iyer");
    EXPECT_EQ(body->basicValue("DOB"), "1990-04-02");
}

// Below 1200 a tile pushes the detail as a page with folding cards: "Basic
// Info" open, "Permissions" closed, each mark following its card, Space folding.
TEST_F(EmployeesPagesTest, OnANarrowWindowATilePushesTheDetailWithFoldingCards) {
    EmployeesCatalogPage* page = openEmployees(1000);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->scaffold()->showsSecondary());
    QTest::mouseClick(page->tile(3), Qt::LeftButton);
    QTest::mouseClick(page->tile(3), Qt::LeftButton);  // a second tap in the same turn pushes no second page
    EmployeeDetailPage* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body() && detail->body()->isVisible(); }));
    EXPECT_EQ(scope->findChildren<EmployeeDetailPage*>().size(), 1);
    EmployeeDetailBody* body = detail->body();
    EXPECT_FALSE(body->usesTabs());
    EXPECT_EQ(body->heading()->text(), "Ravi");
    EXPECT_TRUE(body->basicInfoExpanded());
    EXPECT_FALSE(body->permissionsExpanded());
    EXPECT_EQ(body->basicInfoCard()->markPath(), kOpenMark);
    EXPECT_EQ(body->permissionsCard()->markPath(), kClosedMark);
    EXPECT_TRUE(body->basicInfoCard()->body()->isVisible());
    EXPECT_FALSE(body->permissionsCard()->body()->isVisible());

    // Space on a focused header opens or closes its card; the mark follows.
    QPushButton* permissions = body->permissionsCard()->header();
    ASSERT_TRUE(tabFrom(body->basicInfoCard()->header(), permissions));
    QTest::keyClick(permissions, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return body->permissionsExpanded(); }));
    EXPECT_EQ(body->permissionsCard()->markPath(), kOpenMark);
    EXPECT_TRUE(body->permissionsCard()->body()->isVisible());
    EXPECT_EQ(statuses(body), kRavi);
    QPushButton* basic = body->basicInfoCard()->header();
    basic->setFocus();
    ASSERT_TRUE(spinUntil([&] { return basic->hasFocus(); }));
    QTest::keyClick(basic, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return !body->basicInfoExpanded(); }));
    EXPECT_EQ(body->basicInfoCard()->markPath(), kClosedMark);
    EXPECT_FALSE(body->basicInfoCard()->body()->isVisible());
    // Escape goes back to the list.
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<EmployeeDetailPage>() == nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return page->isVisible(); }));

    // At 800, by keyboard alone: Tab, arrows, Enter, then Space on the cards.
    page = openEmployees(800);
    ASSERT_NE(page, nullptr);
    expectLabelsWhole(page, "employees 800");
    shoot("employees_800_list.png");
    ASSERT_TRUE(tabFrom(page->searchField()->lineEdit(), page->list()));
    for (int i = 0; i < 4; ++i) QTest::keyClick(page->list(), Qt::Key_Down);  // Asha, the fifth
    QTest::keyClick(page->list(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body() && detail->body()->isVisible(); }));
    body = detail->body();
    EXPECT_EQ(body->employee().id, 21);
    EXPECT_EQ(body->basicValue("Name"), "Asha");  // no last name, no trailing blank
    for (const char* missing : {"Phone", "Gender", "Email", "DOB"}) EXPECT_EQ(body->basicValue(missing), "-") << missing;
    expectLabelsWhole(detail, "employee detail 800");
    permissions = body->permissionsCard()->header();
    ASSERT_TRUE(tabFrom(body->basicInfoCard()->header(), permissions));
    QTest::keyClick(permissions, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return body->permissionsExpanded() && body->searchField()->isVisible(); }));
    // The opened card's rows settle whole; those below the window scroll into view.
    ASSERT_TRUE(spinUntil([&] { return labelsTallEnough(detail); }));
    shoot("employee_detail_800.png");
}

// Below 1200, by keyboard: Enter on a tile pushes the detail with the keys on
// the page itself, so a second Enter (a double press) does not close it at
// once through its back arrow; Escape or the back arrow bring the keys back
// to where they were (the list on its row, the shield), and the same row
// opens again. Once the keys landed on the back arrow and, after a close,
// nothing had the focus at all.
TEST_F(EmployeesPagesTest, BelowTheWideLayoutTheKeysGoIntoTheDetailAndComeBackFromIt) {
    for (int width : {1000, 800}) {
        SCOPED_TRACE(width);
        EmployeesCatalogPage* page = openEmployees(width);
        ASSERT_NE(page, nullptr);
        const std::size_t routes = navigator().routes().size();
        ASSERT_TRUE(tabFrom(page->searchField()->lineEdit(), page->list()));
        QTest::keyClick(page->list(), Qt::Key_Down);
        QTest::keyClick(page->list(), Qt::Key_Down);
        QTest::keyClick(page->list(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // a double press
        EmployeeDetailPage* detail = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body(); }));
        zt_testing::spinFor(100);
        EXPECT_EQ(visible<EmployeeDetailPage>(), detail);
        EXPECT_EQ(navigator().routes().size(), routes + 1);
        EXPECT_EQ(detail->employee().id, 3);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused == detail || detail->isAncestorOf(focused));
        EXPECT_EQ(qobject_cast<QAbstractButton*>(focused), nullptr) << focused->objectName().toStdString();
        // Tab goes on into the page: its back arrow, then the cards.
        QTest::keyClick(focused, Qt::Key_Tab);
        ASSERT_TRUE(spinUntil([&] { return detail->isAncestorOf(QApplication::focusWidget()); }));

        // Escape: the list has the keys again, on Ravi's row, and Enter opens him again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return visible<EmployeeDetailPage>() == nullptr; }));
        ASSERT_TRUE(spinUntil([&] { return page->list()->hasFocus(); }));
        QTest::keyClick(page->list(), Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body(); }));
        EXPECT_EQ(detail->employee().id, 3);
        // The back arrow by a click, then another tile at once: it opens.
        QWidget* back = detail->findChild<QWidget*>("appBarBack");
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return visible<EmployeeDetailPage>() == nullptr; }));
        QTest::mouseClick(page->tile(2), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->employee().id == 2; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return visible<EmployeeDetailPage>() == nullptr; }));

        // "My Permissions" by Space: Escape gives the keys back to the shield.
        page->myPermissionsButton()->setFocus();
        ASSERT_TRUE(spinUntil([&] { return page->myPermissionsButton()->hasFocus(); }));
        QTest::keyClick(page->myPermissionsButton(), Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        zt_testing::spinFor(100);
        EXPECT_EQ(visible<EmployeeDetailPage>(), detail);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return visible<EmployeeDetailPage>() == nullptr; }));
        ASSERT_TRUE(spinUntil([&] { return page->myPermissionsButton()->hasFocus(); }));
    }
}

// A failed mapping read shows its text where the detail would be; the list
// goes on working. A failed staff read shows "Error: " and its text.
TEST_F(EmployeesPagesTest, FailedReadsAreSaidWhereTheirViewWouldBe) {
    sql("DROP TABLE users_permissions_mapping_entity");
    EmployeesCatalogPage* page = openEmployees(1280);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->tile(3), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return labelText(page->detailPane(), "employeeDetailError").contains("users_permissions_mapping_entity"); }));
    auto* error = page->detailPane()->findChild<QLabel*>("employeeDetailError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    type(page->searchField(), "Ann");
    ASSERT_TRUE(spinUntil([&] { return shownTiles(page) == std::vector<qint64>{2}; }));
    QTest::mouseClick(page->tile(2), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->tile(2)->isSelected(); }));

    sql("DROP TABLE employee_entity");
    open(QStringLiteral("/employees"), 1280);
    ASSERT_TRUE(spinUntil([&] { return (page = visible<EmployeesCatalogPage>()) && labelText(page, "employeesError").startsWith("Error: "); }));
    EXPECT_TRUE(labelText(page, "employeesError").contains("employee_entity"));
    expectLabelsWhole(page, "employees error");
}

// "My Permissions" opens the signed-in user's own detail under the session's
// user name; without a user id that parses, it says so and opens nothing.
TEST_F(EmployeesPagesTest, MyPermissionsOpensTheSignedInUsersOwnDetail) {
    EmployeesCatalogPage* page = openEmployees(1280);
    ASSERT_NE(page, nullptr);
    auto& session = zt_auth::SessionManager::instance();
    struct Case {
        const char* what;
        std::optional<QString> userId;
    };
    const Case refused[] = {{"no user id", std::nullopt}, {"an id that does not parse", QString("anna")}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        session.employeeLogout();
        if (c.userId) session.setUserId(*c.userId);
        QTest::mouseClick(page->myPermissionsButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return snackBars().contains("No logged-in user found."); }));
        zt_testing::spinFor(100);
        EXPECT_EQ(visible<EmployeeDetailPage>(), nullptr);
    }
    // Anna, by keyboard: Space on the focused shield.
    session.setUserId("2");
    session.setUserName("Anna");
    page->myPermissionsButton()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return page->myPermissionsButton()->hasFocus(); }));
    QTest::keyClick(page->myPermissionsButton(), Qt::Key_Space);
    EmployeeDetailPage* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body(); }));
    EXPECT_EQ(detail->employee().id, 2);
    EXPECT_EQ(detail->body()->heading()->text(), "Anna");
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<EmployeeDetailPage>() == nullptr && navigator().topRoute()->name() == "/employees"; }));
    // An id that is no stored employee still opens, every permission read and none mapped.
    session.setUserId("999");
    session.setUserName("Visitor");
    page->myPermissionsButton()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return page->myPermissionsButton()->hasFocus(); }));
    QTest::keyClick(page->myPermissionsButton(), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<EmployeeDetailPage>()) && detail->body(); }));
    EXPECT_EQ(detail->body()->heading()->text(), "Visitor");
    EXPECT_EQ(detail->body()->basicValue("Name"), "Visitor");
    QTest::mouseClick(detail->body()->permissionsChip(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return detail->body()->searchField()->isVisible(); }));
    EXPECT_EQ(detail->body()->statusShown(1), "Enabled");
    EXPECT_EQ(detail->body()->statusShown(4), "Disabled");
}

// Every permission in the order read, filtered as typed on the display name
// or the description; a back arrow always; a press outside the field takes
// its focus; an empty table and a failed read say so.
TEST_F(EmployeesPagesTest, ThePermissionsPageListsAndFiltersEveryPermission) {
    addPermission(18, "REFUND_CASH", "Cash back", "Pay a REFUND in cash", false);
    const QStringList all{"Billing", "Manage day", "Revert day", "Real-time discount", "Disable hold order",
                          "Disable deleting a held order", "Refund by credit note only",
                          "Stock in through requisitions only", "Stock in through transfers only", "Cash back"};
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        open(QStringLiteral("/employee-permissions"), width);
        PermissionsCatalogPage* page = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (page = visible<PermissionsCatalogPage>()) && page->shownNames() == all; }));
        EXPECT_EQ(navigator().topRoute()->name(), "/employee-permissions");
        QWidget* back = page->findChild<QWidget*>("appBarBack");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isVisible());
        EXPECT_EQ(labelText(page, "appBarTitle"), "Permissions");
        EXPECT_TRUE(labelText(page, "permissionEntryDescription").size() > 0);
        expectLabelsWhole(page, "permissions page");
        shoot(width == 1280 ? "permissions_1280.png" : "permissions_800.png");

        type(page->searchField(), "refund");
        ASSERT_TRUE(spinUntil([&] { return page->shownNames() == QStringList{"Refund by credit note only", "Cash back"}; }));
        type(page->searchField(), "  ");  // blanks filter on blanks: no name here has two
        ASSERT_TRUE(spinUntil([&] { return labelText(page, "permissionsEmpty") == "No Matching Permission"; }));
        type(page->searchField(), "");
        ASSERT_TRUE(spinUntil([&] { return page->shownNames() == all; }));
        // A press outside the field takes its focus.
        QLineEdit* field = page->searchField()->lineEdit();
        field->setFocus();
        ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
        QTest::mouseClick(page->view(), Qt::LeftButton, {}, QPoint(page->view()->width() / 2, page->view()->height() - 10));
        ASSERT_TRUE(spinUntil([&] { return !field->hasFocus(); }));
    }

    sql("DELETE FROM permission_entity");
    open(QStringLiteral("/employee-permissions"), 1280);
    PermissionsCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<PermissionsCatalogPage>()) && labelText(page, "permissionsEmpty") == "No Matching Permission"; }));

    sql("DROP TABLE permission_entity");
    open(QStringLiteral("/employee-permissions"), 1280);
    ASSERT_TRUE(spinUntil([&] { return (page = visible<PermissionsCatalogPage>()) && labelText(page, "permissionsError").startsWith("Error: "); }));
    EXPECT_TRUE(labelText(page, "permissionsError").contains("permission_entity"));
    // Escape closes it, back to the home.
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<PermissionsCatalogPage>() == nullptr; }));
}

// A text typed before the permission table has been read holds for the list
// that arrives: once the field said "refund" over every permission.
TEST_F(EmployeesPagesTest, TextTypedWhileThePermissionsAreReadHoldsForWhatArrives) {
    addPermission(18, "REFUND_CASH", "Cash back", "Pay a REFUND in cash", false);
    open(QStringLiteral("/employee-permissions"), 800);
    PermissionsCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<PermissionsCatalogPage>()) != nullptr; }));
    ASSERT_FALSE(std::holds_alternative<EmployeePermissionLoaded>(page->cubit()->state()));  // still being read
    QTest::keyClicks(page->searchField()->lineEdit(), "refund");
    const QStringList refunds{"Refund by credit note only", "Cash back"};
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<EmployeePermissionLoaded>(page->cubit()->state()) &&
                                       page->shownNames() == refunds; }))
        << page->shownNames().join(", ").toStdString();
    zt_testing::spinFor(100);
    EXPECT_EQ(page->shownNames(), refunds);
    type(page->searchField(), "");
    ASSERT_TRUE(spinUntil([&] { return page->shownNames().size() == 10; }));
}

}  // namespace rodi::employees_pages_test
