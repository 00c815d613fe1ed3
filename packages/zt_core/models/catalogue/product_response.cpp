/*
 * Generates the readers and writers of the product download and adds a second way to read a page,
 * straight from its text.
 */
#include "zt_core/models/catalogue/product_response.h"

#include "zt_core/json/record_text_read.h"

namespace zt_core {

// The Json reader, the writer and the text reader share one table, so a new row reaches all three.
ZT_DEFINE_FROM_JSON(ProductDTO, ZT_PRODUCT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ProductDTO, ZT_PRODUCT_DTO_FIELDS)
ZT_DEFINE_FROM_TEXT_VALUE(ProductDTO, ZT_PRODUCT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ProductResponse, ZT_PRODUCT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ProductResponse, ZT_PRODUCT_RESPONSE_FIELDS)

std::optional<ProductResponse> ProductResponse::fromPageText(std::string_view text, Json* top) {
    // Rows under "productList" go through ProductDTO::fromTextValue into the productList member.
    return field::readPageText(text, "productList", &ProductResponse::productList, &ProductDTO::fromTextValue, top);
}

}  // namespace zt_core
