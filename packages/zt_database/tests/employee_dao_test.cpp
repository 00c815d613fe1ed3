/*
 * Checks how staff members are stored, matched at sign-in and marked as signed in. Members enter
 * through insertFromNetwork, verifyUser looks one up by digest and name, and setLoggedInStatus
 * moves the single sign-in flag. Both lookups throw AmbiguousEmployeeError when more than one row
 * fits instead of picking one.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_core/utils/constant_time.h"
#include "zt_database/daos/employee_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Forty lower-case hex characters; the letter case counts, since the upper-case form of the same
// digest is refused below.
const QString kEmployeeDigest = QStringLiteral("5baa61e4c9b93f3f0682250b6cf8331b7ee68fd8");

// An active member unless told otherwise. The phone code is given as the number 91 and is expected
// back from the table as text.
zt_core::UserDTO employeeDaoUser(qint64 id, const QString& name, const QString& password = kEmployeeDigest,
                                 qint64 active = 1) {
    zt_core::UserDTO u;
    u.ID = id;
    u.userName = name;
    u.password = password;
    u.isActive = active;
    u.roleID = 2;
    u.phoneCode = 91;
    return u;
}

class EmployeeDaoTest : public OfflineWorkTest {
public:
    // Reads the flag straight from the table, so it would also show several members signed in at
    // once, where getLoggedInUser throws.
    QStringList signedIn() {
        QStringList out;
        for (const auto& r : rows("SELECT id FROM employee_entity WHERE login_status = 1 ORDER BY id"))
            out << r.value("id").toString();
        return out;
    }
};

}  // namespace

TEST_F(EmployeeDaoTest, VerifyUserMatchesOneActiveMemberByNameAndDigest) {
    EmployeeDao dao(db);
    // "twin" and "TWIN" are two rows with the same digest. As names match in any letter case,
    // either spelling finds both.
    await(dao.insertFromNetwork({employeeDaoUser(1, "admin"), employeeDaoUser(2, "nopass", ""),
                                 employeeDaoUser(3, "gone", kEmployeeDigest, 0), employeeDaoUser(4, "twin"),
                                 employeeDaoUser(5, "TWIN")}));
    // found is the id expected back, or nothing when the member must be refused.
    struct Case {
        const char* name;
        QString digest;
        QString user;
        std::optional<qint64> found;
    };
    const std::vector<Case> cases{
        {"the name in other letter case", kEmployeeDigest, "ADMIN", 1},
        {"an upper-case hex digest", kEmployeeDigest.toUpper(), "admin", std::nullopt},
        {"a member without a verifier", "", "nopass", std::nullopt},
        {"an inactive member", kEmployeeDigest, "gone", std::nullopt},
        {"another member's name", kEmployeeDigest, "nobody", std::nullopt},
        {"a digest one character short", kEmployeeDigest.chopped(1), "admin", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = await(dao.verifyUser(c.digest, c.user));
        EXPECT_EQ(row ? row->id : std::nullopt, c.found);
    }
    EXPECT_THROW(await(dao.verifyUser(kEmployeeDigest, "twin")), AmbiguousEmployeeError);

    EXPECT_TRUE(zt_core::constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(zt_core::constantTimeEquals("abc", "abd"));
    // A length difference of 256 has a low byte of zero, so a comparison that kept the difference
    // in a single byte would take these two for equal.
    EXPECT_FALSE(zt_core::constantTimeEquals("", QByteArray(256, 'a')));  // lengths apart by 256
}

TEST_F(EmployeeDaoTest, OneMemberIsSignedInAndADownloadSignsEveryoneOut) {
    EmployeeDao dao(db);
    await(dao.insertFromNetwork({employeeDaoUser(1, "asha"), employeeDaoUser(2, "ravi")}));
    EXPECT_EQ(await(dao.getLoggedInUser()), std::nullopt);
    // The status comes first and the id second; the result is the number of rows changed for that
    // id. Signing in ravi below also clears asha, yet still returns 1.
    EXPECT_EQ(await(dao.setLoggedInStatus(1, 1)), 1);
    EXPECT_EQ(await(dao.setLoggedInStatus(1, 2)), 1);  // a second sign-in without logout
    EXPECT_EQ(signedIn(), QStringList({"2"}));
    EXPECT_EQ(await(dao.getLoggedInUser())->userName, "ravi");
    EXPECT_EQ(await(dao.setLoggedInStatus(1, 99)), 0);
    EXPECT_EQ(await(dao.setLoggedInStatus(0, 2)), 1);
    EXPECT_EQ(signedIn(), QStringList());

    // Someone must be signed in before the second download, or the cleared flag would prove
    // nothing.
    await(dao.setLoggedInStatus(1, 1));
    await(dao.insertFromNetwork({employeeDaoUser(1, "asha")}));  // the same id downloaded again
    EXPECT_EQ(await(dao.getUser(1))->loginStatus, 0);
    EXPECT_EQ(await(dao.getUser(1))->phoneCode, QString("91"));
    sql("UPDATE employee_entity SET login_status = 1");  // as an older build could leave it
    // The download of id 1 alone left ravi's row in place, so the update above marked two members.
    EXPECT_THROW(await(dao.getLoggedInUser()), AmbiguousEmployeeError);
}

TEST_F(EmployeeDaoTest, RowsAndChangeSets) {
    Employees a;
    a.id = 1;
    a.userName = "asha";
    a.fingerprint = QByteArray("\x01\x02\x03", 3);
    Employees b = a;
    b.fingerprint = QByteArray();
    // Built by appending, so that equality and the hash must go by the bytes and not by the shared
    // buffer that b got as a copy of a.
    b.fingerprint->append(QByteArray("\x01\x02", 2)).append('\x03');  // equal bytes, another array
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    b.fingerprint = QByteArray("\x01\x02\x04", 3);
    EXPECT_NE(a, b);

    EmployeeEntityCompanion status;
    // Values are set by column name, login_status, and printed under the field name, loginStatus.
    status.set("login_status", 1);
    const QString text = status.toString();
    EXPECT_TRUE(text.contains("loginStatus: Value(1)"));
    // One value is set, and the other 23 are reported as absent.
    EXPECT_EQ(text.count("Value.absent()"), 23);
}
