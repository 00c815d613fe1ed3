#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// The back-office simulator program (BACKOFFICE_SIM_PROGRAM) on free loopback
// ports with `products` products; `base` is its address once it has printed
// its "listening on" line, else `error` says why not.
struct SimulatorProgram {
    QProcess program;
    QString base;
    QString error;

    // `extra` options follow the catalogue size ("--demo-orders", "100000").
    explicit SimulatorProgram(int products, const QStringList& extra = {}) {
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(BACKOFFICE_SIM_PROGRAM),
                      QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ws-port"),
                                  QStringLiteral("0"), QStringLiteral("--products"), QString::number(products)} +
                          extra);
        if (!program.waitForStarted(10000)) {
            error = QStringLiteral("the simulator did not start");
            return;
        }
        static const QRegularExpression banner(QStringLiteral(R"(listening on (http://127\.0\.0\.1:\d+))"));
        while (base.isEmpty() && program.waitForReadyRead(10000)) {
            while (program.canReadLine()) {
                const auto match = banner.match(QString::fromUtf8(program.readLine()));
                if (match.hasMatch()) base = match.captured(1) + u'/';
            }
        }
        if (base.isEmpty()) error = QStringLiteral("the simulator printed no address");
    }
    // The simulator's own time (its log's "METHOD path status N ms") of each
    // answer since the last call whose path holds `pathPart`: what the
    // client's time is measured against.
    std::vector<double> answerMs(const QString& pathPart) {
        static const QRegularExpression answered(QStringLiteral(R"(^[A-Z]+ (\S+) \d+ (\d+) ms$)"));
        std::vector<double> ms;
        program.waitForReadyRead(0);
        while (program.canReadLine()) {
            const auto match = answered.match(QString::fromUtf8(program.readLine()).trimmed());
            if (match.hasMatch() && match.captured(1).contains(pathPart)) ms.push_back(match.captured(2).toDouble());
        }
        return ms;
    }
    ~SimulatorProgram() {
        program.kill();
        program.waitForFinished(5000);
    }
};
