#pragma once

// A second restaurant terminal in a process of its own (the program
// `dining_terminal` of tests/driver/): its own database file, preferences
// and session under `dataDir`, on the simulator's REST and "/fine-dining"
// channel with a live token the simulator is given here. Commands go in on
// its standard input; each answer is one line of JSON.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "tools/backoffice_sim/core/back_office.h"
#include "zt_core/json/json.h"
#include "zt_testing/test_support.h"

namespace rodi_testing {

class DiningTerminalProcess {
public:
    // `kitchenPrinter`: a loopback printer's "host:port" its tickets
    // print on; empty: it prints none. `chain`: the chain it names when it
    // joins the socket; `extraArguments` go on its command line as they are.
    DiningTerminalProcess(backoffice_sim::BackOffice& office, const QString& dataDir, const QString& device,
                          const QString& store = QStringLiteral("12"), const QString& kitchenPrinter = QString(),
                          const QString& chain = QStringLiteral("3"), const QStringList& extraArguments = {}) {
        const QString token = tokenFor(device);
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        QDir().mkpath(dataDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DINING_TERMINAL_TOKEN"), token);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Its exit is not what the test looks at.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        stderrPath_ = dataDir + QStringLiteral("/stderr.txt");
        process_.setStandardErrorFile(stderrPath_);
        QStringList arguments{QStringLiteral("--base-url"), office.baseUrl().toString(), QStringLiteral("--ws-port"),
                              QString::number(office.wsPort()), QStringLiteral("--data-dir"), dataDir,
                              QStringLiteral("--store"), store, QStringLiteral("--chain"), chain,
                              QStringLiteral("--device"), device};
        if (!kitchenPrinter.isEmpty()) arguments << QStringLiteral("--kitchen-printer") << kitchenPrinter;
        arguments << extraArguments;
        process_.start(QStringLiteral(DINING_TERMINAL_PROGRAM), arguments);
        started_ = process_.waitForStarted(zt_testing::kPatientGuardMs);
        if (started_) {
            const zt_core::Json first = nextLine(60000);
            ready_ = first.is_object() && first.value("ready", false);
            firstLine_ = QString::fromStdString(first.dump());
        }
    }
    ~DiningTerminalProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(zt_testing::kPatientGuardMs)) process_.kill();
        process_.waitForFinished(5000);
    }
    DiningTerminalProcess(const DiningTerminalProcess&) = delete;
    DiningTerminalProcess& operator=(const DiningTerminalProcess&) = delete;

    // The live token the simulator is given for the terminal of `device`
    // (a test may bind it to another chain before starting it).
    static QString tokenFor(const QString& device) { return QStringLiteral("tok-dining-terminal-") + device; }

    // Connected to the store's socket, its layout downloaded.
    bool ready() const { return started_ && ready_; }
    // Its first line and the end of what it wrote on standard error, for a
    // failure's message.
    std::string whyNotReady() const {
        QFile err(stderrPath_);
        QString tail;
        if (err.open(QIODevice::ReadOnly)) tail = QString::fromUtf8(err.readAll()).right(3000);
        return (firstLine_ + QStringLiteral("\n") + tail).toStdString();
    }

    // One command and its answer (an empty object when none came in time).
    zt_core::Json command(const QString& line, int ms = 20000) {
        process_.write((line + QLatin1Char('\n')).toUtf8());
        const zt_core::Json answer = nextLine(ms);
        return answer.is_object() ? answer : zt_core::Json::object();
    }

    // Ended of itself (as it does when it cannot join), with its exit code.
    bool finished(int ms = 10000) {
        if (process_.state() != QProcess::NotRunning) process_.waitForFinished(ms);
        return process_.state() == QProcess::NotRunning;
    }
    int exitCode() const { return process_.exitCode(); }

    // The status of a table as the other terminal has it now.
    QString tableStatus(qint64 tableId) {
        const zt_core::Json answer = command(QStringLiteral("tables"));
        for (const auto& table : answer.value("tables", zt_core::Json::array())) {
            if (table.value("tableID", -1) == tableId) return QString::fromStdString(table.value("status", std::string()));
        }
        return {};
    }

private:
    // Runs the event loop meanwhile, so that the simulator in this process
    // goes on serving both terminals.
    zt_core::Json nextLine(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (!process_.canReadLine() && timer.elapsed() < ms && process_.state() == QProcess::Running) {
            zt_testing::spinUntil([this] { return process_.canReadLine(); }, 50);
            process_.waitForReadyRead(10);
        }
        if (!process_.canReadLine()) return zt_core::Json();
        return zt_core::Json::parse(process_.readLine().toStdString(), nullptr, false);
    }

    QProcess process_;
    QString stderrPath_;
    QString firstLine_;
    bool started_ = false;
    bool ready_ = false;
};

}  // namespace rodi_testing
