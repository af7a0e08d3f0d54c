/*
 * Runs a template's recipe on a newly created root, holding one construction scope from before the
 * root exists until the call returns.
 */
#include "platform/scene/Template.h"

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"

namespace railslide::platform {

GameObject& Template::Instantiate(Transform* parent) const {
    SceneManager& scenes = Runtime::Current().scenes;
    const SceneManager::ConstructionScope scope(scenes);
    GameObject& root = scenes.CreateObject(name, parent);
    if (build) build(root);
    return root;
}

}  // namespace railslide::platform
