#include "zt_core/models/coupon/discount_dto.h"

namespace zt_core {

namespace field {

qint64 JsonIntegerOrZero::read(const Json& j, std::string_view key) {
    const Json* v = MapParse::lookup(j, key);
    if (!v) return 0;
    if (!v->is_number_integer() || (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX))) {
        throw JsonReadError("Expected an integer under key : " + std::string(key));
    }
    return v->get<std::int64_t>();
}

}  // namespace field

ZT_DEFINE_FROM_JSON(DiscountDTO, ZT_DISCOUNT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(DiscountDTO, ZT_DISCOUNT_DTO_FIELDS)

}  // namespace zt_core
