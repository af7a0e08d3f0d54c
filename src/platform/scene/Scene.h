#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace railslide::platform {

// A loaded scene. The runtime keeps two: the active one, replaced by every load, and the
// persistent one that holds objects marked to survive loads. Objects belong to the scene of
// their root; moving a tree under another scene's object moves it to that scene.
class Scene {
public:
    Scene(std::string name, std::uint32_t id, bool persistent) : name(std::move(name)), id(id), persistent(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // Unique per load, so "the same scene" after a reload is told apart from the old one.
    std::uint32_t Id() const { return id; }
    bool IsPersistent() const { return persistent; }

private:
    std::string name;
    std::uint32_t id;
    bool persistent;
};

}  // namespace railslide::platform
