/*
 * Sends each event to the entries of its type and postpones additions made meanwhile, so the entry
 * list does not grow while it is walked.
 */
#include "engine/ui/PointerEventTrigger.h"

#include <algorithm>

namespace rollworks {

void PointerEventTrigger::Entry::Reflect(Fields& f) {
    f("eventID", eventID);
    f("callback", callback);
}

PointerEventTrigger::Entry& PointerEventTrigger::AddEntry(PointerEventType type) {
    // Growing entries_ while one of its signals runs would move that signal under its feet.
    std::vector<Entry>& target = sending_ > 0 ? added_ : entries_;
    target.emplace_back().eventID = type;
    // The reference holds only until the list next grows or, for an entry added during a send,
    // until that send ends.
    return target.back();
}

bool PointerEventTrigger::HandlesPointerEvent(PointerEventType type) const {
    return std::any_of(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.eventID == type; });
}

void PointerEventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // A count rather than a flag, as a listener may cause another send; only the outermost one
    // merges the added entries.
    ++sending_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (entries_[i].eventID == type) entries_[i].callback.Invoke(data);
    if (--sending_ == 0) {
        for (Entry& entry : added_) entries_.push_back(std::move(entry));
        added_.clear();
    }
}

void PointerEventTrigger::Reflect(Fields& f) {
    f("triggers", entries_);
}

}  // namespace rollworks
