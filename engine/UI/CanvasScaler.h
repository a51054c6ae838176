// Works out the scale factor of the canvas on the same object from the screen size:
//   ConstantPixelSize    the scale factor set here
//   ScaleWithScreenSize  with the reference resolution (1080 x 1920 portrait unless set):
//     MatchWidthOrHeight  2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match): match 0 fits the
//                         width, 1 the height, values between blend them logarithmically
//     Expand              the smaller of the two ratios (the whole reference area stays on screen)
//     Shrink              the larger of the two ratios
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"

namespace engine {

class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UIScaleMode() const { return m_scaleMode; }
    void SetUIScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_referenceResolution = r; }
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = math::Clamp01(match); }  // 0..1
    float ScaleFactor() const { return m_scaleFactor; }  // for ConstantPixelSize
    void SetScaleFactor(float f) { m_scaleFactor = f > 0 ? f : 1; }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { m_referencePixelsPerUnit = ppu; }

    // The scale factor for a screen of that size (1 for an empty screen or reference).
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080, 1920};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0;
    float m_scaleFactor = 1;
    float m_referencePixelsPerUnit = 100;
};

}  // namespace engine
