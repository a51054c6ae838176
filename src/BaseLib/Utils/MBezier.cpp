#include "BaseLib/Utils/MBezier.h"

#include <string>

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

std::vector<engine::Vector3> MBezier::vertexs;

engine::Vector3 MBezier::GetPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

engine::Vector3 MBezier::GetPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<engine::Vector3> MBezier::Creator(Vector3 p0, Vector3 p1, Vector3 p2, int vertexCount) {
    vertexs.clear();
    vertexs.push_back(p0);
    if (vertexCount > 1) {
        float step = 1.0f / static_cast<float>(vertexCount);
        for (int i = 1; i < vertexCount; ++i) vertexs.push_back(GetPoint(step * static_cast<float>(i), p0, p1, p2));
    }
    vertexs.push_back(p2);
    return vertexs;
}

std::vector<engine::Vector3> MBezier::Creator(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int vertexCount) {
    vertexs.clear();
    if (vertexCount <= 0) {
        Logger::LogMagenta("MBezier.Creator: vertexCount must be at least 1, got " + std::to_string(vertexCount));
        return {};
    }
    float step = 1.0f / static_cast<float>(vertexCount);
    for (int i = 0; i <= vertexCount; ++i) vertexs.push_back(GetPoint(step * static_cast<float>(i), p0, p1, p2, p3));
    return vertexs;
}

std::vector<engine::Vector3> MBezier::CreatorBy(Vector3 p0, Vector3 p1, Vector3 p2, int vertexCount) {
    return Creator(p0, p0 + p1, p2, vertexCount);
}

std::vector<engine::Vector3> MBezier::CreatorBy(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int vertexCount) {
    return Creator(p0, p0 + p1, p0 + p2, p3, vertexCount);
}

}  // namespace BaseLib
