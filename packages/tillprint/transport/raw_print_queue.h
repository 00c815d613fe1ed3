#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tillprint {

// Printing raw bytes to an installed printer by its name: the Windows
// spooler on Windows, CUPS elsewhere. The name goes to the system's API as an
// argument, never through a shell or a command line.
class RawPrintQueue {
public:
    struct Printer {
        QString name;
        QString model;
    };
    virtual ~RawPrintQueue() = default;
    virtual QCoro::Task<std::vector<Printer>> printers() = 0;
    // Whether a printer of that name exists and can take a job.
    virtual QCoro::Task<bool> open(QString name) = 0;
    // Sends the bytes as one raw job; throws std::runtime_error when the
    // system refuses it.
    virtual QCoro::Task<void> sendRaw(QString name, QByteArray bytes) = 0;
};

// The system's queue: the spooler under Windows, libcups on other systems.
std::shared_ptr<RawPrintQueue> systemRawPrintQueue();

}  // namespace tillprint
