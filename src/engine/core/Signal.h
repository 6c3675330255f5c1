// Listener lists. A Signal is what scene data may also bind to (persistent listeners, never
// removed by RemoveAllListeners); an Event is a code-only notification carrying its sender.
// Both tolerate listeners that add or remove listeners while the list is being invoked: a
// listener removed meanwhile is not called afterwards, one added meanwhile waits for the next
// invocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rollworks {

class Object;

// Identifies one listener of one list.
struct Connection {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Connection&) const = default;
};

namespace detail {

std::uint64_t NextConnectionId();
// Every list keeps the game-wide count of listeners it holds, so a long run can show that none piles up.
void CountListeners(std::ptrdiff_t change);

template <class Fn>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList& other)
        : entries_(other.entries_), added_(other.added_), depth_(other.depth_), holes_(other.holes_) {
        CountListeners(Held());
    }
    ListenerList(ListenerList&& other) noexcept
        : entries_(std::move(other.entries_)),
          added_(std::move(other.added_)),
          depth_(other.depth_),
          holes_(other.holes_) {
        other.entries_.clear();
        other.added_.clear();
    }
    ListenerList& operator=(const ListenerList& other) {
        if (this == &other) return *this;
        CountListeners(-Held());
        entries_ = other.entries_;
        added_ = other.added_;
        depth_ = other.depth_;
        holes_ = other.holes_;
        CountListeners(Held());
        return *this;
    }
    ListenerList& operator=(ListenerList&& other) noexcept {
        if (this == &other) return *this;
        CountListeners(-Held());
        entries_ = std::move(other.entries_);
        added_ = std::move(other.added_);
        depth_ = other.depth_;
        holes_ = other.holes_;
        other.entries_.clear();
        other.added_.clear();
        return *this;
    }
    ~ListenerList() { CountListeners(-Held()); }

    Connection Add(Fn fn, bool persistent) {
        CountListeners(1);
        const Connection connection{NextConnectionId()};
        Entry entry{connection.id, std::move(fn), persistent};
        if (depth_ > 0) {
            // The list keeps its shape while it is walked; additions join afterwards.
            added_.push_back(std::move(entry));
        } else {
            Insert(std::move(entry));
        }
        return connection;
    }

    void Remove(Connection connection) {
        MarkRemoved([&](const Entry& e) { return e.id == connection.id; });
    }

    void RemoveIf(bool persistent) {
        MarkRemoved([&](const Entry& e) { return e.persistent == persistent; });
    }

    template <class... Args>
    void Invoke(Args&&... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!entries_[i].removed) entries_[i].fn(args...);
        if (--depth_ == 0) Settle();
    }

    std::size_t Count() const {
        return CountIf([](const Entry&) { return true; });
    }
    std::size_t Count(bool persistent) const {
        return CountIf([persistent](const Entry& e) { return e.persistent == persistent; });
    }

private:
    struct Entry {
        std::uint64_t id;
        Fn fn;
        bool persistent;
        bool removed = false;
    };

    void Insert(Entry entry) {
        if (entry.persistent) {
            // Bound listeners stay ahead of every listener that code adds.
            const auto firstCode =
                std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.persistent; });
            entries_.insert(firstCode, std::move(entry));
        } else {
            entries_.push_back(std::move(entry));
        }
    }

    template <class Pred>
    void MarkRemoved(Pred matches) {
        // Marked, not erased, so that a listener may remove itself while it runs.
        for (Entry& entry : entries_)
            if (matches(entry)) {
                entry.removed = true;
                holes_ = true;
            }
        CountListeners(-static_cast<std::ptrdiff_t>(std::erase_if(added_, matches)));
        if (depth_ == 0) Settle();
    }

    void Settle() {
        if (holes_)
            CountListeners(
                -static_cast<std::ptrdiff_t>(std::erase_if(entries_, [](const Entry& e) { return e.removed; })));
        holes_ = false;
        std::vector<Entry> added;
        added.swap(added_);
        for (Entry& entry : added) Insert(std::move(entry));
    }

    template <class Pred>
    std::size_t CountIf(Pred pred) const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += !e.removed && pred(e);
        for (const Entry& e : added_) n += pred(e);
        return n;
    }

    std::ptrdiff_t Held() const { return static_cast<std::ptrdiff_t>(entries_.size() + added_.size()); }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace detail

// Listeners held by every signal and event alive (those removed during an invocation until it ends).
std::size_t LiveListenerCount();

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Connection AddListener(Listener listener) { return list_.Add(std::move(listener), false); }
    // A listener bound in scene data: added at load, kept by RemoveAllListeners.
    Connection AddPersistentListener(Listener listener) { return list_.Add(std::move(listener), true); }
    void RemoveListener(Connection connection) { list_.Remove(connection); }
    // Removes every listener that code added; bound listeners stay.
    void RemoveAllListeners() { list_.RemoveIf(false); }
    void RemovePersistentListeners() { list_.RemoveIf(true); }
    void Invoke(Args... args) { list_.Invoke(args...); }

    std::size_t ListenerCount() const { return list_.Count(); }
    std::size_t PersistentListenerCount() const { return list_.Count(true); }

private:
    detail::ListenerList<Listener> list_;
};

// A code-only notification: subscribers receive (sender, value).
template <class T>
class Event {
public:
    using Handler = std::function<void(Object* sender, const T& value)>;

    Connection Subscribe(Handler handler) { return list_.Add(std::move(handler), false); }
    void Unsubscribe(Connection connection) { list_.Remove(connection); }
    void UnsubscribeAll() { list_.RemoveIf(false); }
    void Raise(Object* sender, const T& value) { list_.Invoke(sender, value); }
    bool HasSubscribers() const { return list_.Count() > 0; }
    std::size_t SubscriberCount() const { return list_.Count(); }

private:
    detail::ListenerList<Handler> list_;
};

}  // namespace rollworks
