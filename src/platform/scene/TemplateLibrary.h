#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Template.h"

namespace railslide::platform {

// Templates by name, as the content registers them. Pointers stay valid for the library's
// life; adding a name again replaces that template's recipe in place.
class TemplateLibrary {
public:
    const Template& Add(Template source);
    const Template* Find(std::string_view name) const;
    int Count() const { return static_cast<int>(templates.size()); }

private:
    std::vector<std::unique_ptr<Template>> templates;
};

}  // namespace railslide::platform
