// Draws a sprite (by resource name) tinted by a colour (headless: nothing is drawn).
#pragma once

#include <string>

#include "engine/Rendering/Renderer.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string name) { m_sprite = std::move(name); }
    Color GetColor() const { return m_color; }  // white by default
    void SetColor(Color c) { m_color = c; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool f) { m_flipX = f; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool f) { m_flipY = f; }

private:
    std::string m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine
