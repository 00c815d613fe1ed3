#pragma once

#include "tillprint/transport/local_address.h"

namespace zt_testing {

// The machine's address as a loopback one, for a test that reaches a Wi-Fi
// printer discovery: the scan probes the 254 hosts of that address's /24 of
// 127.0.0.0/8 and never the machine's own network, whatever interfaces the
// machine has. The interface list is empty, so nothing else is looked at.
class LoopbackAddressSource : public tillprint::LocalAddressSource {
public:
    // Throws when the address is not in 127.0.0.0/8.
    explicit LoopbackAddressSource(QString address = QStringLiteral("127.0.0.1"));
    std::optional<QString> wifiAddress() override { return address_; }
    std::vector<tillprint::LocalInterface> interfaces() override { return {}; }

private:
    QString address_;
};

}  // namespace zt_testing
