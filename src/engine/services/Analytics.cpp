/*
 * Forwards each report to one shared backend, which Backend creates on demand, so there is one to
 * call even before SetBackend or after it was given null.
 */
#include "engine/services/Analytics.h"

namespace rollworks {

namespace {

std::unique_ptr<AnalyticsBackend>& Installed() {
    static std::unique_ptr<AnalyticsBackend> backend;
    return backend;
}

}  // namespace

void Analytics::MainMenuLoaded() {
    Backend().MainMenuLoaded();
}

void Analytics::LevelStarted(std::int32_t level) {
    Backend().LevelStarted(level);
}

// Destroys the previous backend, so don't keep a reference from Backend across this call.
void Analytics::SetBackend(std::unique_ptr<AnalyticsBackend> backend) {
    Installed() = std::move(backend);
}

AnalyticsBackend& Analytics::Backend() {
    std::unique_ptr<AnalyticsBackend>& backend = Installed();
    if (!backend) backend = std::make_unique<NullAnalyticsBackend>();
    return *backend;
}

}  // namespace rollworks
