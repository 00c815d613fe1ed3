#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    ~SimulatorProgram() {
        program.kill();
        program.waitForFinished(5000);
    }
};
