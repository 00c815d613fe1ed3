// The loopback network printer as a program: scripts/run starts it on
// 127.0.0.1:9100 and it writes every document it receives as text and PNG.

#include <cstdio>
#include <utility>

#include <QCommandLineParser>
#include <QGuiApplication>

#include "tools/backoffice_sim/printer/loopback_printer.h"

// Reads the options, sets up one printer and runs the event loop. The exit code is 2 for an option
// value out of range and 1 when the printer cannot listen.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts for the PNG pictures; run with QT_QPA_PLATFORM=offscreen
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback ESC/POS network printer"));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Loopback address."), QStringLiteral("IP"),
                                  QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port."), QStringLiteral("N"),
                                  QStringLiteral("9100"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the received documents."),
                                 QStringLiteral("DIR"), QStringLiteral("printer"));
    const QCommandLineOption paper(QStringLiteral("paper"), QStringLiteral("Roll width in mm (58 or 80)."),
                                   QStringLiteral("MM"), QStringLiteral("80"));
    // The misbehaving printers the tests use, for trying the till by hand.
    const QCommandLineOption dropAfter(QStringLiteral("drop-after"), QStringLiteral("Reset each connection after N bytes."),
                                       QStringLiteral("N"));
    const QCommandLineOption resetOnConnect(QStringLiteral("reset-on-connect"),
                                            QStringLiteral("Reset every connection as soon as it is made."));
    const QCommandLineOption stall(QStringLiteral("stall"), QStringLiteral("Accept connections and never read."));
    const QCommandLineOption slow(QStringLiteral("bytes-per-second"), QStringLiteral("Read no faster than N bytes a second."),
                                  QStringLiteral("N"));
    const QCommandLineOption paperOut(QStringLiteral("paper-out"), QStringLiteral("Report the paper as out."));
    const QCommandLineOption noStatus(QStringLiteral("no-status"), QStringLiteral("Never answer status requests."));
    parser.addOptions({host, port, out, paper, dropAfter, resetOnConnect, stall, slow, paperOut, noStatus});
    // Handles --help and unknown options itself, ending the program there.
    parser.process(app);

    backoffice_sim::LoopbackPrinter::Behaviour behaviour;
    // Both number options share one check; the second member of each pair tells which field gets
    // the value. An option that is not given leaves its field unset, which means no limit.
    for (const auto& [option, target] : {std::pair{&dropAfter, 0}, std::pair{&slow, 1}}) {
        if (!parser.isSet(*option)) continue;
        bool numeric = false;
        const qint64 n = parser.value(*option).toLongLong(&numeric);
        // The upper bound also keeps the value within an int for the cast below: 1,000,000,000 is
        // under 2,147,483,647.
        if (!numeric || n < 1 || n > 1'000'000'000) {
            std::fprintf(stderr, "printer_sim: --%s must be a positive number\n",
                         option->names().constFirst().toLocal8Bit().constData());
            return 2;
        }
        if (target == 0) behaviour.dropAfterBytes = n;
        else behaviour.bytesPerSecond = static_cast<int>(n);
    }
    // The options can be combined, but the printer tests them in order: a reset on connect comes
    // before a stall, and a stall before a slow read. The drop limit works with both slow and
    // normal reading.
    behaviour.resetOnConnect = parser.isSet(resetOnConnect);
    behaviour.stall = parser.isSet(stall);
    behaviour.paperOut = parser.isSet(paperOut);
    // The option is a negative, so without it the printer answers.
    behaviour.answersStatus = !parser.isSet(noStatus);

    bool ok = false;
    const int portNumber = parser.value(port).toInt(&ok);
    if (!ok || portNumber < 1 || portNumber > 65535) {
        std::fputs("printer_sim: --port must be 1 to 65535\n", stderr);
        return 2;
    }
    // A host that is not a numeric address gives a null address, which start() then refuses as not
    // loopback.
    backoffice_sim::LoopbackPrinter printer(QHostAddress(parser.value(host)), static_cast<quint16>(portNumber));
    // Any paper value other than 58 counts as 80.
    printer.setOutputFolder(parser.value(out), parser.value(paper) == QLatin1String("58") ? 58 : 80);
    // Set before start(), as each connection copies the behaviour when it is accepted.
    printer.setBehaviour(behaviour);
    QString error;
    if (!printer.start(&error)) {
        std::fprintf(stderr, "printer_sim: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("printer_sim: listening on %s, writing to %s\n", printer.endpoint().toLocal8Bit().constData(),
                parser.value(out).toLocal8Bit().constData());
    // Output to a pipe or file is buffered and exec() does not return while the printer runs, so
    // without the flush a script waiting for this line would not see it.
    std::fflush(stdout);
    return app.exec();
}
