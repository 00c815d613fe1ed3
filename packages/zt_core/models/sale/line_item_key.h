#pragma once

#include <QtGlobal>

namespace zt_core {

class CartItem;
class CartBatchVariant;

// The key that ties a cart line to its priced amounts between the cart
// calculation and order creation. It lives only inside the running process:
// never store or send it. It takes in everything line equality compares
// (product or batch variant, modifiers, bundle contents, price, warning,
// invalid mark) and the KOT and KOT line, so two lines that are not the same
// line never share a key (the engines refuse a cart where they do); the order
// and bundle sub-ids do not count, because order creation numbers the lines
// before it looks a bundle's child amounts up by this key.
qint64 lineItemKey(const CartItem& line);
// A batch line is keyed by its batch.
qint64 lineItemKey(const CartBatchVariant& line);

}  // namespace zt_core
