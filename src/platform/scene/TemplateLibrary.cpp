/*
 * Stores templates in a list searched linearly by name, with names matched exactly.
 */
#include "platform/scene/TemplateLibrary.h"

namespace railslide::platform {

const Template& TemplateLibrary::Add(Template source) {
    for (auto& t : templates) {
        // Assigning through the existing pointer keeps the object's address, so references
        // returned earlier see the new recipe.
        if (t->Name() == source.Name()) {
            *t = std::move(source);
            return *t;
        }
    }
    templates.push_back(std::make_unique<Template>(std::move(source)));
    return *templates.back();
}

const Template* TemplateLibrary::Find(std::string_view name) const {
    for (const auto& t : templates) {
        if (t->Name() == name) return t.get();
    }
    return nullptr;
}

}  // namespace railslide::platform
