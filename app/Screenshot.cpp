/*
 * Writes one chosen frame to a PNG: the per-frame call compares the world's frame count with the
 * wanted number, and the closing check turns a picture that was not taken into an error.
 */
#include "app/Screenshot.h"

#include "engine/core/World.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

Screenshot::Screenshot(std::filesystem::path target, std::int64_t atFrame) : file(std::move(target)), frame(atFrame) {}

void Screenshot::AfterFrame(Engine::World& world) {
    // The count must match exactly: frame 0 or a negative frame is not matched once frames count
    // from 1.
    if (taken || static_cast<std::int64_t>(world.FrameCount()) != frame) return;
    Engine::RenderSystem* render = Engine::RenderSystem::Find(world);
    if (!render || !render->Backend())
        throw std::runtime_error("cannot take the screenshot " + file.string() + ": nothing draws this run");
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    render->Backend()->ReadPixels(width, height, rgba);
    Engine::PngWriter::Write(file, width, height, rgba);
    // Set only after the write has returned, so a throw on the way leaves the picture counted as
    // missing.
    taken = true;
}

void Screenshot::CheckTaken(const Engine::World& world) const {
    if (!taken)
        throw std::runtime_error("no screenshot " + file.string() + ": the run ended after frame " +
                                 std::to_string(world.FrameCount()) + ", before --at-frame " + std::to_string(frame));
}
