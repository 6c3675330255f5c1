// Maps pointer and drag events of a widget to listener lists: each entry names one event type
// and holds a signal that scene data or code binds. Several entries may share a type; all run,
// in entry order. The trigger only takes the event types it has entries for, so other events
// go on to the handlers above it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvent.h"

namespace rollworks {

class PointerEventTrigger : public Behaviour, public PointerHandler {
public:
    struct Entry {
        PointerEventType eventID = PointerEventType::PointerClick;
        Signal<PointerEventData&> callback;
        void Reflect(Fields& f);
    };

    const std::vector<Entry>& entries() const { return entries_; }
    // Appends an entry; earlier entries stay. Safe from inside a listener: an entry added while
    // an event is being sent takes part from the next event on.
    Entry& AddEntry(PointerEventType type);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

    void Reflect(Fields& f) override;

private:
    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // entries added during a send, appended after it
    int sending_ = 0;
};

}  // namespace rollworks
