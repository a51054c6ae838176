// An asset that is its bytes: texts (kind "text"), table files and other raw bytes ("bytes"), data
// assets without a loader of their own ("data"). Unloaded with its package, it holds no bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Content/Asset.h"

namespace engine {

class TextAsset final : public Asset {
public:
    TextAsset(std::string path, AssetKind kind, std::vector<uint8_t> bytes)
        : Asset(std::move(path), kind), m_bytes(std::move(bytes)) {}

    std::span<const uint8_t> Bytes() const { return m_bytes; }
    // The bytes as UTF-8 text (a leading byte-order mark is not part of it).
    std::string_view Text() const;
    size_t Size() const { return m_bytes.size(); }

protected:
    void OnUnload() override;

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace engine
