/*
 * Runs this test program again as a separate till process and carries the line protocol between
 * that process and the walk. The walk starts the process, polls its output through readChildLines
 * and can kill it. The child writes prefixed JSON lines and blocks on standard input whenever it
 * needs an answer. keptBooksMessage and takeKeptBooks are two ends of one format, so a key renamed
 * in one must be renamed in the other.
 */
#include "soak_child_till.h"

#include <cstdio>
#include <iostream>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "zt_app_shell/src/shell_environment.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_testing/test_support.h"

namespace rodi_soak {

bool startChildTill(QProcess& till, const ChildTillPlaces& places, const zt_testing::TempFolder& files,
                    const QString& officeUrl, int wsPort, const QString& filter) {
    QProcessEnvironment env = zt_testing::childTestEnvironment();
    env.insert(QString::fromLatin1(places.files), files.path());
    env.insert(QString::fromLatin1(places.office), officeUrl);
    env.insert(QString::fromLatin1(places.socket), QString::number(wsPort));
    const QString temporary = files.file(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    env.insert(QStringLiteral("TMPDIR"), temporary);
    till.setProcessEnvironment(env);
    // Only standard error passes through; standard output stays a pipe, from which readChildLines
    // takes the messages.
    till.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    till.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    return till.waitForStarted(zt_testing::kPatientGuardMs);
}

void stopChildTill(QProcess* till) {
    // A null or already ended till is left alone, so a repeated call does no harm.
    if (!till || till->state() == QProcess::NotRunning) return;
    till->kill();
    till->waitForFinished(zt_testing::kPatientGuardMs);
}

void asSecondMachine(zt_app_shell::ShellEnvironment& env) {
    // Dereferenced at once, so env must already hold a device platform; whatever is not replaced
    // below carries over from it.
    zt_core::DevicePlatform machine = *env.devicePlatform;
    machine.deviceId = [] { return QStringLiteral("machine-2"); };
    machine.computerName = [] { return QStringLiteral("till-2"); };
    env.devicePlatform = machine;
}

zt_core::Json readyMessage(bool started, const std::string& why) {
    return {{"do", "ready"}, {"ok", started},
            {"device", zt_auth::SessionManager::instance().deviceId().value_or(QString()).toStdString()},
            {"why", started ? std::string() : why}};
}

void childTell(const char* prefix, const zt_core::Json& message) {
    // dump() without an indent escapes line breaks inside strings, which keeps each message on one
    // line.
    std::fprintf(stdout, "%s%s\n", prefix, message.dump().c_str());
    std::fflush(stdout);
}

zt_core::Json childAsk(const char* prefix, const zt_core::Json& question) {
    // Answers carry no id and are matched by order alone, so the walk owes exactly one line per
    // question.
    childTell(prefix, question);
    std::string answer;
    if (!std::getline(std::cin, answer)) return {};
    return zt_core::parseJsonText(answer);
}

zt_core::Json keptBooksMessage(const char* what, const Books& books) {
    zt_core::Json tasks = zt_core::Json::array();
    for (const KeptTask& t : books.tasks) {
        tasks.push_back({{"taskType", t.taskType}, {"key", t.key}, {"synced", t.synced}, {"lastError", t.lastError},
                         {"payload", t.payload}});
    }
    return {{"do", what}, {"tasks", tasks}, {"stillHeld", books.stillHeld}};
}

void takeKeptBooks(const zt_core::Json& message, Books& into) {
    for (const auto& t : message.value("tasks", zt_core::Json::array())) {
        // Filled by position: the values must follow the order of KeptTask's fields.
        into.tasks.push_back({t.value("taskType", std::string()), t.value("key", std::string()), t.value("synced", false),
                              t.value("lastError", std::string()), t.value("payload", zt_core::Json::object())});
    }
    for (const auto& id : message.value("stillHeld", zt_core::Json::array())) into.stillHeld.push_back(id.get<std::string>());
}

void readChildLines(QProcess& till, const char* prefix, std::string& said,
                    const std::function<void(const zt_core::Json&)>& handle) {
    // A half-written line stays in the process's buffer until a later call finds its end.
    while (till.canReadLine()) {
        const std::string line = till.readLine().toStdString();
        if (line.rfind(prefix, 0) == 0) {
            handle(zt_core::parseJsonText(line.substr(std::char_traits<char>::length(prefix))));
        } else {
            said += line;
            // With 19,990 characters kept, a 30-character line makes 20,020, and the oldest 20 go.
            if (said.size() > 20000) said.erase(0, said.size() - 20000);
        }
    }
}

}  // namespace rodi_soak
