#pragma once

#include <QCoreApplication>

#include "rodi/app/config/rodi_router.h"
#include "use_cases_fixture.h"
#include "zt_auth/session/session_manager.h"
#include "zt_sync/download/store_sync_steps.h"

namespace rodi::employees_test {

// The staff and permissions downloaded by the first-sync steps from the
// simulator into the test's SQLite file: the permission list once, the staff
// of the retail store (11: Admin, Anna, the inactive Meera) and of the
// restaurant (12: Admin, Ravi, Meera), so every demo employee is stored.
// The links are those of the last download (Admin 1-4, Ravi and Meera 1).
class EmployeesTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        download<zt_sync::SyncEmployeePermission>();
        download<zt_sync::SyncEmployee>();
        auto& session = zt_auth::SessionManager::instance();
        session.setStoreID(12);
        download<zt_sync::SyncEmployee>();
        session.setStoreID(11);
    }

    // An employee row as a back office could send it; an empty text is stored as missing.
    static void addEmployee(qint64 id, const QString& userName, const QString& first, const QString& last = {},
                            const QString& phone = {}, const QString& gender = {}, const QString& email = {},
                            const QString& dob = {}) {
        const auto value = [](const QString& text) {
            return text.isEmpty() ? std::string("NULL") : "'" + QString(text).replace("'", "''").toStdString() + "'";
        };
        sql("INSERT INTO employee_entity (id, user_name, first_name, last_name, phone, gender, email, dob, is_active) "
            "VALUES (" + std::to_string(id) + ", " + value(userName) + ", " + value(first) + ", " +
            value(last) + ", " + value(phone) + ", " + value(gender) + ", " + value(email) + ", " + value(dob) + ", 1)");
    }
    static void addPermission(qint64 id, const QString& name, const QString& shown, const QString& about, bool open) {
        sql("INSERT INTO permission_entity (permission_i_d, permission_name, display_name, permission_description, "
            "is_active) VALUES (" + std::to_string(id) + ", '" + name.toStdString() + "', '" + shown.toStdString() +
            "', '" + about.toStdString() + "', " + (open ? "1" : "0") + ")");
    }
    static void grant(qint64 userId, qint64 permissionId, bool active = true) {
        sql("INSERT OR REPLACE INTO users_permissions_mapping_entity (user_i_d, permission_i_d, is_active) VALUES (" +
            std::to_string(userId) + ", " + std::to_string(permissionId) + ", " + (active ? "1" : "0") + ")");
    }

    // The root at that size on the dashboard, then `location`.
    void open(const QString& location, int width, int height = 800) {
        signIn(true);
        showSignInRoot(width, height);
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        rodiRouter()->go(location);
        QCoreApplication::processEvents();
    }
    template <typename W>
    W* visible() const {
        for (W* w : scope->findChildren<W*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
};

}  // namespace rodi::employees_test
