#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "repository_fixture.h"
#include "zt_data_source/implementation/log_repository_impl.h"
#include "zt_data_source/usecases/log_use_cases.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_network/data/network/api_service.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;

namespace {

class LogRepositoryTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        QDir().mkpath(uploads());
        repository = std::make_shared<LogRepositoryImpl>(lookUp<zt_network::ApiService>(), uploads());
    }
    QString uploads() const { return folder.file(QStringLiteral("uploads")); }
    QStringList leftInUploads() const {
        return QDir(uploads()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = folder.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    std::vector<backoffice_sim::RecordedRequest> uploadsSent() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/createDeviceLogs"));
    }
    static QByteArray eventTypeSent(const backoffice_sim::RecordedRequest& request) {
        const QByteArray marker = "name=\"eventType\"\r\n\r\n";
        const qsizetype at = request.body.indexOf(marker);
        if (at < 0) return {};
        const qsizetype start = at + marker.size();
        return request.body.mid(start, request.body.indexOf("\r\n", start) - start);
    }

    std::shared_ptr<LogRepositoryImpl> repository;
};

}  // namespace

TEST_F(LogRepositoryTest, ALogFileGoesAsATemporaryCopyWithTheLogsTypeAndTheCopyGoes) {
    const QString log = writeFile(QStringLiteral("app_log-2026-12-16.log"), "line one\nline two\n");
    EXPECT_TRUE(await(repository->sendLogFile(QStringLiteral("3"), QStringLiteral("LOGS"), log)));
    const auto sent = uploadsSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().path, QStringLiteral("v1/merchant/3/createDeviceLogs"));
    EXPECT_EQ(eventTypeSent(sent.front()), QByteArray("LOGS"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("filename=\"temp_upload_\\d+\\.log\""))
                    .match(QString::fromUtf8(sent.front().body))
                    .hasMatch());
    EXPECT_TRUE(sent.front().body.contains("line one\nline two\n"));
    EXPECT_TRUE(leftInUploads().isEmpty()) << leftInUploads().join(u' ').toStdString();
    EXPECT_TRUE(QFile::exists(log)) << "the given file is never removed";
}

TEST_F(LogRepositoryTest, ADatabaseSnapshotPassedAsLogsUploadsAsADatabase) {
    await(lookUp<zt_database::EmployeeDao>()->getAll());  // the file opens at its first statement
    const auto snapshot = await(repository->exportDatabaseSnapshot({QStringLiteral("employee_entity")}));
    ASSERT_TRUE(snapshot.has_value());
    ASSERT_TRUE(snapshot->endsWith(QStringLiteral(".sqlite")));
    SendLogFileUseCase send(repository);
    EXPECT_TRUE(await(send.call(QStringLiteral("3"), *snapshot)));
    const auto sent = uploadsSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(eventTypeSent(sent.front()), QByteArray("DB"));
    EXPECT_TRUE(sent.front().body.contains("SQLite format 3")) << "a database copy, made by the backup";
    EXPECT_TRUE(leftInUploads().isEmpty());
}

TEST_F(LogRepositoryTest, AFailedUploadIsFalseAndLeavesNoCopyBehind) {
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/createDeviceLogs=status:500")));
    const QString log = writeFile(QStringLiteral("socket_log-2026-12-16.log"), "frame\n");
    EXPECT_FALSE(await(repository->sendLogFile(QStringLiteral("3"), QStringLiteral("LOGS"), log)));
    EXPECT_TRUE(leftInUploads().isEmpty()) << leftInUploads().join(u' ').toStdString();
    EXPECT_FALSE(await(repository->sendLogFile(QStringLiteral("3"), QStringLiteral("LOGS"), log + "-missing")));
    EXPECT_FALSE(await(repository->sendLogFile(QStringLiteral("x"), QStringLiteral("LOGS"), log)));
    EXPECT_TRUE(leftInUploads().isEmpty());
}

// The snapshot holds customers, orders and outbox payloads in clear: once
// its upload has ended, either way, its folder goes.
TEST_F(LogRepositoryTest, NoSnapshotFolderRemainsAfterAnUploadOkOrFailed) {
    await(lookUp<zt_database::EmployeeDao>()->getAll());
    SendLogFileUseCase send(repository);
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed upload" : "upload ok");
        office->clearFaults();
        if (fails) {
            ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/createDeviceLogs=status:500")));
        }
        const auto snapshot = await(repository->exportDatabaseSnapshot({QStringLiteral("employee_entity")}));
        ASSERT_TRUE(snapshot.has_value());
        const QString snapshotFolder = QFileInfo(*snapshot).absolutePath();
        ASSERT_TRUE(QFileInfo::exists(snapshotFolder));
        EXPECT_EQ(await(send.call(QStringLiteral("3"), *snapshot)), !fails);
        EXPECT_FALSE(QFileInfo::exists(snapshotFolder)) << snapshotFolder.toStdString();
    }
    // A file of the same name elsewhere is the caller's and stays.
    const QString own = writeFile(QStringLiteral("zt_database_1.sqlite"), "SQLite format 3");
    await(send.call(QStringLiteral("3"), own));
    EXPECT_TRUE(QFile::exists(own));
}

TEST_F(LogRepositoryTest, ExportingWithoutADatabaseFileGivesNoFile) {
    await(zt_database::DbHelper::instance().clearDatabase());
    EXPECT_FALSE(await(repository->exportDatabaseSnapshot({})).has_value());
    EXPECT_TRUE(repository->getDatabaseTables().isEmpty());
}

TEST(LogRepositoryEventType, DatabaseNamesAreDbAndEverythingElseLogs) {
    EXPECT_EQ(LogRepositoryImpl::eventTypeOf(QStringLiteral("/tmp/a/zt_database_1.sqlite")), QStringLiteral("DB"));
    EXPECT_EQ(LogRepositoryImpl::eventTypeOf(QStringLiteral("backup.db")), QStringLiteral("DB"));
    EXPECT_EQ(LogRepositoryImpl::eventTypeOf(QStringLiteral("app_log-1.log")), QStringLiteral("LOGS"));
    EXPECT_EQ(LogRepositoryImpl::eventTypeOf(QStringLiteral("notes.sqlite.txt")), QStringLiteral("LOGS"));
}
