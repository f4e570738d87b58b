#pragma once
// What the automation driver's renderer commands answer (material, render, screenshot).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/engine.h"

namespace zd {

// The material the object's MeshRenderer draws with: {shader, color, texture, offset, scale,
// own (whether the renderer has its own copy)}, and with a property name also `value`, its
// number (null when neither the material nor its shader has it). Throws std::invalid_argument,
// with a sentence for the answer, when the object has no MeshRenderer.
Value material_state(Object& object, std::optional<std::string> property);

// {fog {enabled, mode, density, start, end, color}, sky (material name or null), ambient,
// cameras [{path, enabled, fov}], quality, shadows, msaa, anisotropy}; `enabled` is whether
// the camera draws. Throws
// std::invalid_argument when the run has no RenderSystem.
Value render_state(Engine& engine);

// Writes the current frame as a PNG; the error text when it could not.
std::optional<std::string> screenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace zd
