/*
 * Initialises the listed assets once; the cast gives null for empty slots and assets without Init.
 */
#include "menu/Initialiser.h"

#include "platform/scene/IInitialisable.h"

namespace railslide {

void Initialiser::Awake() {
    if (done) return;
    done = true;
    for (platform::DataAsset* asset : m_InitObjects) {
        if (auto* initialisable = dynamic_cast<platform::IInitialisable*>(asset)) initialisable->Init();
    }
}

}  // namespace railslide
