/*
 * Checks the address once, at construction, so a wrong one throws before a scan can ask for it.
 */
#include "zt_testing/printer/loopback_address_source.h"

#include <stdexcept>

#include <QHostAddress>

namespace zt_testing {

LoopbackAddressSource::LoopbackAddressSource(QString address) : address_(std::move(address)) {
    const QHostAddress parsed(address_);
    // The protocol test also turns away ::1, a loopback address of IPv6, and text that does not
    // parse.
    if (parsed.protocol() != QAbstractSocket::IPv4Protocol || !parsed.isLoopback()) {
        throw std::invalid_argument("a test's discovery scans loopback only, not " + address_.toStdString());
    }
}

}  // namespace zt_testing
