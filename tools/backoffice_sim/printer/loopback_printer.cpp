#include "tools/backoffice_sim/printer/loopback_printer.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/receipt_png.h"

namespace backoffice_sim {

LoopbackPrinter::LoopbackPrinter(QHostAddress address, quint16 port, QObject* parent)
    : QObject(parent), address_(std::move(address)), port_(port) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            const int index = static_cast<int>(connections_.size());
            connections_.push_back({});
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket, index] { connections_[index].bytes += socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket, index] {
                connections_[index].bytes += socket->readAll();
                connections_[index].open = false;
                socket->deleteLater();
                writeOut(index);
                emit connectionClosed(index);
            });
        }
    });
}

LoopbackPrinter::~LoopbackPrinter() = default;

bool LoopbackPrinter::start(QString* error) {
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

quint16 LoopbackPrinter::port() const { return server_.isListening() ? server_.serverPort() : port_; }

QString LoopbackPrinter::endpoint() const {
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
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
        if (!it->open) return it->bytes;
    }
    return {};
}

void LoopbackPrinter::setOutputFolder(QString folder, int paperMm) {
    outputFolder_ = std::move(folder);
    paperMm_ = paperMm;
}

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
