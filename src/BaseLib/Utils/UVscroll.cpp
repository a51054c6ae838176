/*
 * Shifts a material's texture offset in step with the application's time. Start looks up the
 * renderer once, and Update checks the material slot each frame before writing to it.
 */
#include "BaseLib/Utils/UVscroll.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Core/Time.h"

namespace BaseLib {

void UVscroll::Start() { rend = GetComponent<engine::Renderer>(); }

void UVscroll::Update() {
    engine::Renderer* r = rend.Get();
    if (!r) return;
    // The range tests come first, so the array is never indexed with a negative or too large
    // number.
    bool has = materialId >= 0 && materialId < r->MaterialCount() &&
               r->SharedMaterials()[static_cast<size_t>(materialId)] != nullptr;
    if (!has) {
        // Without the flag the message would repeat every frame. It blocks only the log, so a
        // material that appears later still scrolls.
        if (!m_reported) {
            m_reported = true;
            Logger::LogMagenta("UVscroll: " + gameObject()->Name() + " has no material " + std::to_string(materialId));
        }
        return;
    }
    const auto& materials = r->Materials();
    static const int kMainTex = engine::Material::PropertyToID("_MainTex");
    float t = static_cast<float>(engine::Time::TimeSinceStart());
    // The offset comes from the total time and is not summed up, so uneven frames cause no drift:
    // speed 0.5 at 3 seconds gives 1.5.
    materials[static_cast<size_t>(materialId)]->SetTextureOffset(kMainTex, {t * scrollSpeedX, t * scrollSpeedY});
}

}  // namespace BaseLib
