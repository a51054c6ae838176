// A sprite: a named picture in a named atlas, with its size in pixels (the "native size" of an image
// showing it) and the borders of a nine-sliced picture. The pixels belong to the renderer: a sprite
// may carry its authored picture as encoded PNG bytes (shared by copies, never decoded here), which a
// drawing back end turns into pixels; without one it draws a generated default look.
//
// Sprites are looked up by atlas and sprite name through a pluggable resolver (the content layer
// installs one that reads the atlas index). Without a resolver every look-up answers a sprite with
// that atlas and name and a size of 0 x 0, so headless layouts keep their references.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math/Math.h"

namespace engine {

class Sprite {
public:
    using Resolver = std::function<std::shared_ptr<const Sprite>(const std::string& atlas, const std::string& name)>;
    using Picture = std::shared_ptr<const std::vector<uint8_t>>;

    Sprite() = default;
    Sprite(std::string atlas, std::string name, Vector2 size, Vector4 border = {}, Picture picture = nullptr)
        : m_atlas(std::move(atlas)), m_name(std::move(name)), m_size(size), m_border(border),
          m_picture(std::move(picture)) {}

    const std::string& Atlas() const { return m_atlas; }
    const std::string& Name() const { return m_name; }
    Vector2 Size() const { return m_size; }
    // Left, bottom, right, top borders in pixels.
    Vector4 Border() const { return m_border; }
    bool HasBorder() const { return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0; }
    // "atlas/name".
    std::string FullName() const { return m_atlas.empty() ? m_name : m_atlas + "/" + m_name; }
    // The authored picture as PNG bytes; nullptr when none was authored.
    const Picture& PictureBytes() const { return m_picture; }

    // The sprite of that atlas and name, or nullptr when the resolver does not know it (logged as a
    // warning by the resolver's caller).
    static std::shared_ptr<const Sprite> Resolve(const std::string& atlas, const std::string& name);
    static void SetResolver(Resolver resolver);  // empty: the default (size 0 x 0)

private:
    std::string m_atlas;
    std::string m_name;
    Vector2 m_size;
    Vector4 m_border;
    Picture m_picture;
};

}  // namespace engine
