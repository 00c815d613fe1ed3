/*
 * Masks the whole frame before cutting it, so the cut never hides a value from the masking.
 */
#include "zt_core/socket_engine/socket_frame_log.h"

#include "zt_core/network/http_masking.h"

namespace zt_core {

std::optional<QString> maskedFrameBody(const std::string& utf8, const Json& frame) {
    if (frame.is_discarded() || utf8.size() > kMaskedFrameLimit) return std::nullopt;
    // The replace handler substitutes invalid UTF-8, on which dump would throw by default.
    QString body = QString::fromStdString(maskJson(frame).dump(-1, ' ', false, Json::error_handler_t::replace));
    if (body.size() > kLoggedFrameBodyLimit) body = body.left(kLoggedFrameBodyLimit) + QStringLiteral("...");
    return body;
}

}  // namespace zt_core
