// The reads and the approver's step that a walk of the program from outside
// takes beside the program's own calls.

#include <gtest/gtest.h>

#include <QUrl>

#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

Json keptReturn(const char* refundId, const char* status) {
    return {{"refundOrderID", refundId}, {"salesOrderID", "SO-1"}, {"approvalStatus", status}};
}

// Each kind's documents as kept, in their order; a kind with none is an
// empty list, not an error.
TEST_F(SimFixture, TheWalksReadOfKeptDocumentsListsOneKindAsKept) {
    office->state().documents[QStringLiteral("purchaseOrder")] = {Json{{"ID", 7}}, Json{{"ID", 8}}};
    office->state().documents[QStringLiteral("requisition")] = {Json{{"ID", 3}}};
    struct Case {
        const char* kind;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"purchaseOrder", {7, 8}},
        {"requisition", {3}},
        {"salesOrderReturn", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto answer = client->call("GET", QStringLiteral("__sim/kept/") + QString::fromLatin1(c.kind));
        ASSERT_EQ(answer.status, 200);
        const Json listed = answer.json()["documents"];
        ASSERT_TRUE(listed.is_array());
        ASSERT_EQ(listed.size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(listed[i]["ID"], c.ids[i]);
    }
    EXPECT_EQ(client->call("GET", QStringLiteral("__sim/kept/")).status, 404) << "a kind is named";
    testing::expectNoFindings(*office);
}

// A return awaiting approval is approved once, as the approver does; any
// other id, one approved already or none given is refused and changes
// nothing.
TEST_F(SimFixture, TheWalksApproverApprovesOnlyAReturnThatAwaitsIt) {
    auto& returns = office->state().documents[QStringLiteral("salesOrderReturn")];
    returns = {keptReturn("R-1", "PENDING"), keptReturn("R-2", "REJECTED")};
    struct Case {
        const char* what;
        const char* query;
        int status;
    };
    const Case cases[] = {
        {"the pending return", "?refundOrderID=R-1", 200},
        {"the same again", "?refundOrderID=R-1", 409},
        {"a rejected one", "?refundOrderID=R-2", 409},
        {"an unknown id", "?refundOrderID=R-9", 409},
        {"no id", "", 409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(client->call("POST", QStringLiteral("__sim/approveReturn") + QString::fromLatin1(c.query)).status,
                  c.status);
    }
    EXPECT_EQ(returns[0]["approvalStatus"], "APPROVED");
    EXPECT_EQ(returns[0]["approvalUser"], "Manager");
    EXPECT_EQ(returns[1]["approvalStatus"], "REJECTED");
    EXPECT_EQ(client->call("GET", QStringLiteral("__sim/approveReturn?refundOrderID=R-1")).status, 404)
        << "only a POST approves";
    testing::expectNoFindings(*office);
}


// A fault switched on while the program runs answers its requests as the
// --fault of the same form would; a form that does not parse is refused and
// adds nothing; DELETE clears every fault, and only POST and DELETE switch.
TEST_F(SimFixture, TheWalksFaultSwitchAddsAndClearsFaultsWhileRunning) {
    ASSERT_EQ(client->signIn().status, 200);
    const QString categories = QStringLiteral("v1/merchant/11/categories");
    const auto faultAt = [](const char* form) {
        return QStringLiteral("__sim/faults?fault=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(form)));
    };
    struct Step {
        const char* what;
        QByteArray method;
        QString path;
        int status;
    };
    const Step steps[] = {
        {"no fault yet", "GET", categories, 200},
        {"a form that does not parse", "POST", faultAt("GET nonsense"), 400},
        {"still no fault", "GET", categories, 200},
        {"the fault switched on", "POST", faultAt("GET v1/merchant/*/categories=status:503"), 200},
        {"answered by the fault", "GET", categories, 503},
        {"answered by it again", "GET", categories, 503},
        {"a GET switches nothing", "GET", QStringLiteral("__sim/faults"), 404},
        {"every fault cleared", "DELETE", QStringLiteral("__sim/faults"), 200},
        {"answered as before", "GET", categories, 200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(client->call(step.method, step.path).status, step.status);
    }
}

}  // namespace
}  // namespace backoffice_sim
