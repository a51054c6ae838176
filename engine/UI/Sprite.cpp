#include "engine/UI/Sprite.h"

namespace engine {

namespace {
Sprite::Resolver& R() {
    static Sprite::Resolver r;
    return r;
}
}  // namespace

std::shared_ptr<const Sprite> Sprite::Resolve(const std::string& atlas, const std::string& name) {
    if (R()) return R()(atlas, name);
    return std::make_shared<const Sprite>(atlas, name, Vector2{});
}

void Sprite::SetResolver(Resolver resolver) { R() = std::move(resolver); }

}  // namespace engine
