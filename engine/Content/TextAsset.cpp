/*
 * Serves stored bytes raw or as text, as views that end with the unload.
 */
#include "engine/Content/TextAsset.h"

namespace engine {

std::string_view TextAsset::Text() const {
    std::string_view text(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

// Swapping frees the memory; clear() would keep the capacity.
void TextAsset::OnUnload() { std::vector<uint8_t>().swap(m_bytes); }

}  // namespace engine
