#pragma once

#include <memory>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/peripherals/weighing_scale.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class WeighingScaleRepository;
class WeighingScaleSessionRepository;
}  // namespace zt_data_source

namespace rodi {

// The saved scales of the scale settings. Writes never throw: true, or the
// failure's text with code -1, logged under the operation's name.
class WeighingScaleUseCase {
public:
    explicit WeighingScaleUseCase(std::shared_ptr<zt_data_source::WeighingScaleRepository> r) : scales_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::WeighingScale>>> getSavedScales();
    QCoro::Task<zt_core::Resource<bool>> saveScale(zt_core::WeighingScale scale);
    QCoro::Task<zt_core::Resource<bool>> removeScale(QString scaleId);
    QCoro::Task<zt_core::Resource<bool>> setDefaultScale(QString scaleId);
    // The name as typed (the empty text too); an unknown id changes nothing.
    QCoro::Task<zt_core::Resource<bool>> updateDisplayName(QString scaleId, QString name);

private:
    std::shared_ptr<zt_data_source::WeighingScaleRepository> scales_;
};

// The till's one live scale connection.
class WeighingScaleSessionUseCase {
public:
    explicit WeighingScaleSessionUseCase(std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> r)
        : session_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> connectToScale(zt_core::WeighingScale scale);
    QCoro::Task<zt_core::Resource<bool>> disconnect();

private:
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session_;
};

}  // namespace rodi
