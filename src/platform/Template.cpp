/*
 * Turns a template into an object tree by running its recipe on a new root.
 */
#include "platform/Template.h"

#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace railslide::platform {

GameObject& Template::Instantiate(Transform* parent) const {
    SceneManager& scenes = Runtime::Current().scenes;
    // Opens before the root exists and stays open until the recipe has run.
    const SceneManager::ConstructionScope scope(scenes);
    GameObject& root = scenes.CreateObject(name, parent);
    if (build) build(root);
    return root;
}

}  // namespace railslide::platform
