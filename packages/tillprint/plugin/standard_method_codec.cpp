/*
 * Turns method calls and success replies into the bytes of the standard message encoding and back.
 * A value is a type byte and then its payload, if it has one; lists and maps nest by recursion in
 * Reader::readValue and writeValue. A Reader walks the input with one position, and a failed read
 * makes the whole decode return nothing. Integers, reals and sizes are copied in the machine's own
 * byte order, so both ends must share it.
 */
#include "tillprint/plugin/standard_method_codec.h"

#include <cstring>

namespace tillprint {
namespace {

enum Type : uint8_t {
    kNull = 0, kTrue = 1, kFalse = 2, kInt32 = 3, kInt64 = 4, kFloat64 = 6, kString = 7,
    kUInt8List = 8, kInt32List = 9, kInt64List = 10, kFloat64List = 11, kList = 12, kMap = 13, kFloat32List = 14,
};

// Does not own the bytes: the buffer must outlive the Reader. pos_ never passes size_, which lets
// the bounds tests subtract without wrapping.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool read(void* out, size_t n) {
        // Comparing with what is left avoids the overflow that pos_ + n could have.
        if (n > size_ - pos_) return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // Padding is counted from the start of the buffer given to the Reader, and the skipped bytes
    // are not inspected. At position 43, align(8) moves to 48.
    bool align(size_t to) {
        while (pos_ % to != 0) {
            if (pos_ >= size_) return false;
            ++pos_;
        }
        return true;
    }
    // Sizes up to 253 take one byte; 254 announces a 16-bit size and 255 a 32-bit one. 300 is thus
    // 254 followed by two bytes.
    bool readSize(size_t* out) {
        uint8_t first = 0;
        if (!read(&first, 1)) return false;
        if (first < 254) {
            *out = first;
            return true;
        }
        if (first == 254) {
            uint16_t s = 0;
            if (!read(&s, 2)) return false;
            *out = s;
            return true;
        }
        uint32_t s = 0;
        if (!read(&s, 4)) return false;
        *out = s;
        return true;
    }
    bool readValue(EncodableValue* out, int depth = 0) {
        // The outermost value has depth 0, so 64 levels of nesting below it pass and the next is
        // refused. This bounds the recursion on deeply nested input.
        if (depth > 64) return false;
        uint8_t type = 0;
        if (!read(&type, 1)) return false;
        switch (type) {
            case kNull: out->value = std::monostate{}; return true;
            case kTrue: out->value = true; return true;
            case kFalse: out->value = false; return true;
            case kInt32: { int32_t v = 0; if (!read(&v, 4)) return false; out->value = v; return true; }
            case kInt64: { int64_t v = 0; if (!read(&v, 8)) return false; out->value = v; return true; }
            case kFloat64: { double v = 0; if (!align(8) || !read(&v, 8)) return false; out->value = v; return true; }
            case kString: {
                size_t n = 0;
                if (!readSize(&n) || n > size_ - pos_) return false;
                out->value = std::string(reinterpret_cast<const char*>(data_ + pos_), n);
                pos_ += n;
                return true;
            }
            case kUInt8List: case kInt32List: case kInt64List: case kFloat64List: case kFloat32List: {
                size_t n = 0;
                if (!readSize(&n)) return false;
                const size_t width = type == kUInt8List ? 1 : (type == kInt32List || type == kFloat32List) ? 4 : 8;
                if (width > 1 && !align(width)) return false;
                // Dividing the remaining bytes keeps n * width from overflowing: with 20 bytes
                // left and width 8, n may be at most 2.
                if (n > (size_ - pos_) / width) return false;
                out->value = std::vector<uint8_t>(data_ + pos_, data_ + pos_ + n * width);
                pos_ += n * width;
                return true;
            }
            case kList: {
                size_t n = 0;
                if (!readSize(&n)) return false;
                auto list = std::make_shared<EncodableList>();
                // No memory is reserved from the count. An item takes at least its type byte, so a
                // count larger than the input fails once the bytes run out.
                for (size_t i = 0; i < n; ++i) {
                    EncodableValue item;
                    if (!readValue(&item, depth + 1)) return false;
                    list->push_back(std::move(item));
                }
                out->value = list;
                return true;
            }
            case kMap: {
                size_t n = 0;
                if (!readSize(&n)) return false;
                auto map = std::make_shared<EncodableMap>();
                for (size_t i = 0; i < n; ++i) {
                    EncodableValue key, item;
                    if (!readValue(&key, depth + 1) || !readValue(&item, depth + 1)) return false;
                    // Pairs go into a vector, so their order and duplicate keys are kept.
                    map->emplace_back(std::move(key), std::move(item));
                }
                out->value = map;
                return true;
            }
            default: return false;
        }
    }
    bool atEnd() const { return pos_ == size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void writeSize(std::vector<uint8_t>& out, size_t n) {
    if (n < 254) {
        out.push_back(static_cast<uint8_t>(n));
    } else if (n <= 0xFFFF) {
        out.push_back(254);
        const auto s = static_cast<uint16_t>(n);
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&s), reinterpret_cast<const uint8_t*>(&s) + 2);
    } else {
        out.push_back(255);
        const auto s = static_cast<uint32_t>(n);
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&s), reinterpret_cast<const uint8_t*>(&s) + 4);
    }
}

template <typename T>
void writeRaw(std::vector<uint8_t>& out, const T& v) {
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&v), reinterpret_cast<const uint8_t*>(&v) + sizeof(T));
}

void writeValue(std::vector<uint8_t>& out, const EncodableValue& value) {
    if (std::holds_alternative<std::monostate>(value.value)) {
        out.push_back(kNull);
    } else if (const auto* b = std::get_if<bool>(&value.value)) {
        out.push_back(*b ? kTrue : kFalse);
    } else if (const auto* i = std::get_if<int32_t>(&value.value)) {
        out.push_back(kInt32);
        writeRaw(out, *i);
    } else if (const auto* l = std::get_if<int64_t>(&value.value)) {
        out.push_back(kInt64);
        writeRaw(out, *l);
    } else if (const auto* d = std::get_if<double>(&value.value)) {
        // In a method call the real starts on a multiple of 8 counted from the start of out, as
        // Reader::align expects. With the type byte at 42, five zeros fill 43 to 47.
        out.push_back(kFloat64);
        while (out.size() % 8 != 0) out.push_back(0);
        writeRaw(out, *d);
    } else if (const auto* s = std::get_if<std::string>(&value.value)) {
        out.push_back(kString);
        writeSize(out, s->size());
        out.insert(out.end(), s->begin(), s->end());
    } else if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value.value)) {
        out.push_back(kUInt8List);
        writeSize(out, bytes->size());
        out.insert(out.end(), bytes->begin(), bytes->end());
    } else if (const auto* list = std::get_if<std::shared_ptr<EncodableList>>(&value.value)) {
        out.push_back(kList);
        // A null list pointer is written as a list of size 0, so it reads back as an empty list.
        writeSize(out, *list ? (*list)->size() : 0);
        if (*list) for (const auto& item : **list) writeValue(out, item);
    } else if (const auto* map = std::get_if<std::shared_ptr<EncodableMap>>(&value.value)) {
        out.push_back(kMap);
        writeSize(out, *map ? (*map)->size() : 0);
        if (*map) {
            for (const auto& [key, item] : **map) {
                writeValue(out, key);
                writeValue(out, item);
            }
        }
    }
}

}  // namespace

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(const uint8_t* data, size_t size) {
    if (!data || size == 0) return std::nullopt;
    Reader reader(data, size);
    EncodableValue name, arguments;
    if (!reader.readValue(&name)) return std::nullopt;
    const auto* method = std::get_if<std::string>(&name.value);
    if (!method) return std::nullopt;
    // A message that ends after the name is a call with null arguments; one with a broken second
    // value is refused.
    if (!reader.atEnd() && !reader.readValue(&arguments)) return std::nullopt;
    return MethodCall{*method, std::move(arguments)};
}

std::vector<uint8_t> StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
    std::vector<uint8_t> out;
    writeValue(out, EncodableValue{call.method});
    writeValue(out, call.arguments);
    return out;
}

std::vector<uint8_t> StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& result) {
    // The braces make one byte of value 0; parentheses would make an empty vector.
    std::vector<uint8_t> out{0};
    writeValue(out, result);
    return out;
}

std::optional<EncodableValue> StandardMethodCodec::decodeSuccessEnvelope(const std::vector<uint8_t>& reply) {
    if (reply.empty() || reply[0] != 0) return std::nullopt;
    Reader reader(reply.data() + 1, reply.size() - 1);
    EncodableValue value;
    // A reply holding just the 0 byte leaves the Reader nothing to read, so the result is none.
    if (!reader.readValue(&value)) return std::nullopt;
    return value;
}

}  // namespace tillprint
