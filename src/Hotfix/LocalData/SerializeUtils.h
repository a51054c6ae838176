// A compact binary encoding, carried as base64 text (RFC 4648, "=" padding, no line breaks), for
// lists of fixed-size items behind a two-byte version:
//
//     byte 0 major version, byte 1 minor version, then n items of `size` bytes, back to back
//
// with the big-endian byte conversions the items use. The text is outside input: a text that is
// not base64 is refused like any other bad encoding (logged, a failure result), never an exception.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/Utils/Logger.h"
#include "engine/Support/Base64.h"

namespace Hotfix {

class SerializeUtils {
public:
    // An item of the generic encoding.
    class SerializableItem {
    public:
        virtual ~SerializableItem() = default;
        virtual int SerializationSize() const = 0;
        // Reads the item from `bytes` at `index`; false when the bytes do not make one.
        virtual bool Deserialize(std::span<const uint8_t> bytes, size_t index) = 0;
        void Serialize(std::span<uint8_t> bytes, size_t index) const { SerializeImpl(bytes, index); }

    protected:
        virtual void SerializeImpl(std::span<uint8_t> bytes, size_t index) const = 0;
    };

    enum class DeserializeResult { Ok = 0, InvalidLength = 1, InvalidVersion = 2, DeserializeError = 3 };

    // Version bytes, then every item at 2 + i x size (the size of the first item), as base64.
    template <class T>
    static std::string Serialize(uint8_t verMajor, uint8_t verMinor, const std::vector<T>& items);
    // Reads a text written by Serialize. A different version: `verMajor` and `verMinor` are set to
    // the version found and InvalidVersion is answered. The item count is (length - 2) / size, extra
    // bytes ignored. `resultList` stays none unless the answer is Ok. A text that is not base64
    // answers DeserializeError.
    template <class T>
    static DeserializeResult Deserialize(std::string_view s, int& verMajor, int& verMinor,
                                         std::optional<std::vector<T>>& resultList);

    static void ConvertWordToBytes(uint16_t value, std::span<uint8_t> bytes, size_t offset);
    static int ExtractWordFromBytes(std::span<const uint8_t> bytes, size_t offset);
    // The low `count` bytes of `value`, most significant first.
    static void ConvertValueToBytes(uint64_t value, std::span<uint8_t> bytes, size_t index, int count);
    static uint64_t ExtractValueFromBytes(std::span<const uint8_t> bytes, size_t index, int count);
    static void ConvertIntToBytes(uint32_t value, std::span<uint8_t> bytes, size_t offset);
    static uint32_t ExtractIntFromBytes(std::span<const uint8_t> bytes, size_t offset);

    static constexpr size_t kVersionSize = 2;
};

template <class T>
std::string SerializeUtils::Serialize(uint8_t verMajor, uint8_t verMinor, const std::vector<T>& items) {
    const size_t size = items.empty() ? 0 : static_cast<size_t>(items.front().SerializationSize());
    std::vector<uint8_t> bytes(size * items.size() + kVersionSize);
    bytes[0] = verMajor;
    bytes[1] = verMinor;
    for (size_t i = 0; i < items.size(); ++i) items[i].Serialize(bytes, kVersionSize + i * size);
    return engine::Base64::Encode(bytes);
}

template <class T>
SerializeUtils::DeserializeResult SerializeUtils::Deserialize(std::string_view s, int& verMajor, int& verMinor,
                                                              std::optional<std::vector<T>>& resultList) {
    resultList.reset();
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(s);
    if (!bytes) {
        BaseLib::Logger::LogWarning("Invalid serialization data: not base64");
        return DeserializeResult::DeserializeError;
    }
    if (bytes->size() < kVersionSize) {
        BaseLib::Logger::LogWarning("Invalid serialization data, length: " + std::to_string(bytes->size()));
        return DeserializeResult::InvalidLength;
    }
    if ((*bytes)[0] != verMajor || (*bytes)[1] != verMinor) {
        verMajor = (*bytes)[0];
        verMinor = (*bytes)[1];
        BaseLib::Logger::LogWarning("Unknown version: " + std::to_string(verMajor) + "." + std::to_string(verMinor));
        return DeserializeResult::InvalidVersion;
    }
    const size_t size = static_cast<size_t>(std::max(0, T().SerializationSize()));
    const size_t count = size == 0 ? 0 : (bytes->size() - kVersionSize) / size;
    std::vector<T> list;
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        T item;
        if (!item.Deserialize(*bytes, kVersionSize + i * size)) return DeserializeResult::DeserializeError;
        list.push_back(std::move(item));
    }
    resultList = std::move(list);
    return DeserializeResult::Ok;
}

}  // namespace Hotfix
