// The feedback components by the names scene files use.
#pragma once

namespace rollworks {

void RegisterFeedbackComponents();

}  // namespace rollworks
