#pragma once

// A scale that lives in the test: connecting reports "connected" on the
// scale's streams at once, and `feed` sends a line as the scale would. The
// factory hands every connection the one adapter, so a test keeps a
// handle on the scale the session connected.

#include <memory>
#include <vector>

#include <QString>

#include "zt_data_source/implementation/weighing_scale_session.h"

namespace zt_testing {

class LoopbackScaleAdapter : public zt_data_source::BaseScaleTransportAdapter {
public:
    explicit LoopbackScaleAdapter(std::shared_ptr<zt_data_source::ScaleEventStreams> streams =
                                      std::make_shared<zt_data_source::ScaleEventStreams>());
    QCoro::Task<void> connect(zt_core::WeighingScale scale) override;
    QCoro::Task<void> disconnect() override;
    // One line of the scale ("001.250 kg"), as the transport reads it.
    void feed(const QString& line) { emitReading(line); }
    int connects() const { return connects_; }
    // The next connect fails with this text (once).
    void failNextConnect(const QString& message) { failure_ = message; }
    // Connects wait until released, as a slow Bluetooth link does.
    void holdConnects(bool hold) { holding_ = hold; }
    bool connectWaiting() const { return waiting_; }

    // What a discovery of this scale's transport finds; a failure set for
    // the next one is thrown once instead.
    QCoro::Task<std::vector<zt_core::WeighingScale>> discoverScales() override;
    std::vector<zt_core::WeighingScale> discovered;
    void failNextDiscovery(const QString& message) { discoveryFailure_ = message; }
    int discoveries() const { return discoveries_; }
    // Discoveries wait until released, so a test can press Discover again.
    void holdDiscoveries(bool hold) { holdingDiscovery_ = hold; }

private:
    int connects_ = 0;
    int discoveries_ = 0;
    QString failure_;
    QString discoveryFailure_;
    bool holding_ = false;
    bool waiting_ = false;
    bool holdingDiscovery_ = false;
};

// A factory whose every connection is `scale`.
std::shared_ptr<zt_data_source::ScaleAdapterFactory> loopbackScaleFactory(std::shared_ptr<LoopbackScaleAdapter> scale);
// One loopback scale per transport: USB connections and discoveries go to
// `usb`, Bluetooth ones to `bluetooth`.
std::shared_ptr<zt_data_source::ScaleAdapterFactory> loopbackScaleFactory(std::shared_ptr<LoopbackScaleAdapter> usb,
                                                                          std::shared_ptr<LoopbackScaleAdapter> bluetooth);

}  // namespace zt_testing
