#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tillprint {

// A value of the channel's standard encoding: null, flags, integers, reals,
// texts, lists and maps (the byte, integer and real arrays are read as raw
// bytes and kept only as such).
struct EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
struct EncodableValue {
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<uint8_t>,
                 std::shared_ptr<EncodableList>, std::shared_ptr<EncodableMap>>
        value;
};

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

// The standard method codec: a call is its method name and arguments; a
// success envelope is 0 then the value; the not-implemented reply is empty.
class StandardMethodCodec {
public:
    static std::optional<MethodCall> decodeMethodCall(const uint8_t* data, size_t size);
    static std::vector<uint8_t> encodeMethodCall(const MethodCall& call);
    static std::vector<uint8_t> encodeSuccessEnvelope(const EncodableValue& result);
    // The value of a success envelope; none for any other reply.
    static std::optional<EncodableValue> decodeSuccessEnvelope(const std::vector<uint8_t>& reply);
};

}  // namespace tillprint
