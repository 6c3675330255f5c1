#include "content/BuildLayouts.h"

namespace rollworks {

std::string ExpandBuildLayouts(const std::string& /*buildsFolder*/, TemplateLibrary& /*templates*/) {
    return {};
}

}  // namespace rollworks
