/*
 * Plays a receipt printer on a TCP port: it records what each connection sends, answers status
 * requests and can misbehave on purpose. Accepting a connection adds a record and copies the
 * current behaviour into it, which decides how the socket is read. Reads go through one function
 * that stores the bytes, enforces the drop limit and answers status requests. When the socket
 * disconnects, the rest is read, the record is marked closed, the output files are written and the
 * signal is emitted, in that order. Records are never removed, so an index stays valid for the
 * printer's life.
 */
#include "tools/backoffice_sim/printer/loopback_printer.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/receipt_png.h"

namespace backoffice_sim {

LoopbackPrinter::LoopbackPrinter(QHostAddress address, quint16 port, QObject* parent)
    : QObject(parent), address_(std::move(address)), port_(port) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // The handlers keep the index and not a reference, because a later push_back may move
            // the records.
            const int index = static_cast<int>(connections_.size());
            connections_.push_back({});
            socket->setParent(this);
            const Behaviour mode = behaviour_;
            connections_.back().mode = mode;  // a connection keeps the mode it began with
            // Connected before any reset below, so that a connection reset at once is also marked
            // closed, written out and reported. The last read must come before open is cleared, as
            // take() ignores a closed connection.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket, index, stalls = mode.stall] {
                if (!stalls) take(socket, index, -1);
                connections_[index].open = false;
                socket->deleteLater();
                writeOut(index);
                emit connectionClosed(index);
            });
            if (mode.resetOnConnect) {
                connections_[index].reset = true;
                resetConnection(socket);
                continue;
            }
            if (mode.stall) {
                // Qt stops reading from the system once its one-byte buffer is
                // full, so the sender's bytes pile up and the end is never seen.
                socket->setReadBufferSize(1);
                continue;
            }
            if (mode.bytesPerSecond) {
                // The timer fires 20 times a second, so 1000 bytes a second gives slices of 50.
                // The floor of 1 matters because Qt reads a buffer size of 0 as no limit.
                const qint64 slice = std::max<qint64>(1, *mode.bytesPerSecond / 20);
                socket->setReadBufferSize(slice);
                auto* pace = new QTimer(socket);
                connect(pace, &QTimer::timeout, socket, [this, socket, index, slice] { take(socket, index, slice); });
                pace->start(50);
                continue;
            }
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] { take(socket, index, -1); });
        }
    });
}

// Moves up to `most` bytes from the socket to the record; a negative value takes all there is.
void LoopbackPrinter::take(QTcpSocket* socket, int index, qint64 most) {
    Connection& connection = connections_[index];
    if (!connection.open || connection.reset) return;
    QByteArray fresh = most < 0 ? socket->readAll() : socket->read(most);
    if (fresh.isEmpty()) return;
    if (connection.mode.dropAfterBytes) {
        // With a limit of 100 and 80 bytes stored, a read of 30 keeps 20 and resets. Reaching the
        // limit exactly resets too.
        const qint64 room = std::max<qint64>(0, *connection.mode.dropAfterBytes - connection.bytes.size());
        if (fresh.size() >= room) {
            connection.bytes += fresh.left(room);
            // Set before the reset, because aborting runs the disconnected handler at once, which
            // calls take() again; the flag makes that call return.
            connection.reset = true;
            resetConnection(socket);
            return;
        }
    }
    // Where the new bytes begin, noted before they are appended, so that answerStatus() looks only
    // at requests they complete.
    const qsizetype freshFrom = connection.bytes.size();
    connection.bytes += fresh;
    answerStatus(socket, index, freshFrom);
}

void LoopbackPrinter::answerStatus(QTcpSocket* socket, int index, qsizetype freshFrom) {
    Connection& connection = connections_[index];
    if (!connection.mode.answersStatus) return;
    const QByteArray& b = connection.bytes;
    const bool out = connection.mode.paperOut;
    // Every request whose last byte came with this read, also one that
    // straddles the previous read.
    for (qsizetype i = std::max<qsizetype>(0, freshFrom - 2); i + 2 < b.size(); ++i) {
        const auto c0 = static_cast<unsigned char>(b[i]);
        const auto c1 = static_cast<unsigned char>(b[i + 1]);
        const auto n = static_cast<unsigned char>(b[i + 2]);
        char answer = 0;
        if (c0 == 0x10 && c1 == 0x04 && n >= 1 && n <= 4) {
            // DLE EOT n: printer, offline cause, error, roll paper sensor.
            static const char normal[] = {0x16, 0x12, 0x12, 0x12};
            static const char paperEnd[] = {0x1E, 0x32, 0x12, 0x72};
            answer = out ? paperEnd[n - 1] : normal[n - 1];
        } else if (c0 == 0x1D && c1 == 0x72 && (n == 1 || n == 49)) {
            // GS r 1: paper sensor.
            answer = out ? 0x0C : 0x00;
        } else {
            continue;
        }
        ++connection.statusRequests;
        // Requests past the limit are still counted: with a limit of 2 the third raises the count
        // to 3 and gets no answer.
        if (connection.mode.statusAnswers && connection.statusRequests > *connection.mode.statusAnswers) continue;
        socket->write(&answer, 1);
    }
}

void LoopbackPrinter::resetConnection(QTcpSocket* socket) {
    // A zero linger makes the close a reset, as a printer that drops the
    // job does, rather than an orderly end.
    struct linger zero {};
    // Must be set before abort(), which closes the socket and gives up its descriptor.
    zero.l_onoff = 1;
    zero.l_linger = 0;
#ifdef Q_OS_WIN
    ::setsockopt(static_cast<SOCKET>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                 reinterpret_cast<const char*>(&zero), sizeof zero);
#else
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
#endif
    socket->abort();
}

LoopbackPrinter::~LoopbackPrinter() = default;

bool LoopbackPrinter::start(QString* error) {
    // Checked before listening, so a refused address never opens a port. The error text is
    // optional.
    if (!address_.isLoopback()) {
        if (error) *error = QStringLiteral("the printer listens on loopback addresses only, not ") + address_.toString();
        return false;
    }
    if (!server_.listen(address_, port_)) {
        if (error) *error = server_.errorString();
        return false;
    }
    return true;
}

// Once listening, the server's own port is given, which differs from the requested one when that
// was 0 and the system chose.
quint16 LoopbackPrinter::port() const { return server_.isListening() ? server_.serverPort() : port_; }

QString LoopbackPrinter::endpoint() const {
    // An IPv6 address needs brackets to keep its colons apart from the port's, as in [::1]:9100.
    const QString host = address_.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address_.toString() + QLatin1Char(']')
                             : address_.toString();
    return host + QLatin1Char(':') + QString::number(port());
}

int LoopbackPrinter::closedCount() const {
    int n = 0;
    for (const auto& c : connections_) n += c.open ? 0 : 1;
    return n;
}

QByteArray LoopbackPrinter::lastDocument() const {
    // Goes back from the newest connection in order of acceptance, passing over those still open.
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
        if (!it->open) return it->bytes;
    }
    return {};
}

void LoopbackPrinter::setOutputFolder(QString folder, int paperMm) {
    outputFolder_ = std::move(folder);
    paperMm_ = paperMm;
}

// Runs for each connection that ends, also one that was reset or sent nothing. Numbers start at 1
// with each printer object, so files left in the folder by an earlier run are overwritten.
void LoopbackPrinter::writeOut(int index) {
    if (outputFolder_.isEmpty()) return;
    QDir().mkpath(outputFolder_);
    const QString stem = QDir(outputFolder_).filePath(QStringLiteral("receipt-%1").arg(index + 1));
    const QByteArray& bytes = connections_[index].bytes;
    QFile raw(stem + QStringLiteral(".bin"));
    if (raw.open(QIODevice::WriteOnly)) raw.write(bytes);
    const PrintedDocument document = EscPosDecoder::decode(bytes, paperMm_);
    QFile text(stem + QStringLiteral(".txt"));
    if (text.open(QIODevice::WriteOnly)) text.write(document.toText(EscPosDecoder::columnsOf(paperMm_)).toUtf8());
    writeReceiptPng(document, stem + QStringLiteral(".png"), paperMm_);
}

}  // namespace backoffice_sim

#include "moc_loopback_printer.cpp"
