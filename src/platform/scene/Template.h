#pragma once

#include <functional>
#include <string>
#include <utility>

namespace railslide::platform {

class GameObject;
class Transform;

// Fills a freshly made root object: components, children, clips, materials.
using TemplateBuilder = std::function<void(GameObject& root)>;

// A scene template ("prefab"): a named recipe for an object tree. Every instance is built
// afresh by running the recipe; its root carries the template's name.
class Template {
public:
    Template() = default;
    Template(std::string name, TemplateBuilder build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& Name() const { return name; }
    bool IsEmpty() const { return !build; }

    // Builds a copy under `parent` (or at the root of the active scene) with an identity local
    // pose. The tree is complete before any of its Awake or OnEnable runs.
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    std::string name;
    TemplateBuilder build;
};

inline GameObject& Instantiate(const Template& source, Transform* parent = nullptr) { return source.Instantiate(parent); }

}  // namespace railslide::platform
