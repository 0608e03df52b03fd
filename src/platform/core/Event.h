#pragma once
// Multicast event. Starts empty, so raising one never needs a test for subscribers. Handlers run in the
// order they were added. A handler may add or remove handlers (itself included) while the event is being
// raised: removed ones are not called again, added ones are first called on the next raise.
//
// Handlers of Object-derived subscribers added with Add(obj, &T::Member) are skipped and dropped once the
// subscriber is destroyed, so a forgotten Remove cannot call into a dead object.

#include "core/Object.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        Entry e;
        e.token = ++lastToken_;
        e.fn = std::make_shared<Handler>(std::move(handler));
        entries_.push_back(std::move(e));
        return lastToken_;
    }

    template <class T>
    EventToken Add(T* subscriber, void (T::*member)(Args...)) {
        Entry e;
        e.token = ++lastToken_;
        e.fn = std::make_shared<Handler>([subscriber, member](Args... args) { (subscriber->*member)(args...); });
        e.subscriber = subscriber;
        StoreMember(e, member);
        if constexpr (std::is_base_of_v<Object, T>) e.life = static_cast<const Object*>(subscriber)->Life();
        entries_.push_back(std::move(e));
        return lastToken_;
    }

    void Remove(EventToken token) {
        for (auto& e : entries_)
            if (e.token == token && !e.removed) {
                Drop(e);
                return;
            }
    }

    // Removes the newest handler added with this subscriber and member.
    template <class T>
    void Remove(T* subscriber, void (T::*member)(Args...)) {
        Entry probe;
        StoreMember(probe, member);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (!it->removed && it->subscriber == subscriber && it->memberSize == probe.memberSize &&
                std::memcmp(it->member, probe.member, probe.memberSize) == 0) {
                Drop(*it);
                return;
            }
    }

    void Clear() {
        for (auto& e : entries_) e.removed = true;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }

    int Count() const {
        int n = 0;
        for (const auto& e : entries_) n += (!e.removed && !Dead(e)) ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();  // handlers added during the raise wait for the next one
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            if (Dead(entries_[i])) {
                Drop(entries_[i]);
                continue;
            }
            // Hold a share: the handler may add handlers and so move the vector under us.
            std::shared_ptr<Handler> fn = entries_[i].fn;
            (*fn)(args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        EventToken token = 0;
        std::shared_ptr<Handler> fn;
        const void* subscriber = nullptr;
        alignas(8) unsigned char member[32] = {};
        size_t memberSize = 0;
        std::shared_ptr<LifeToken> life;
        bool removed = false;
    };

    template <class M>
    static void StoreMember(Entry& e, M member) {
        static_assert(sizeof(M) <= sizeof(e.member), "member pointer larger than expected");
        std::memcpy(e.member, &member, sizeof(M));
        e.memberSize = sizeof(M);
    }
    static bool Dead(const Entry& e) { return e.life && !e.life->alive; }
    void Drop(Entry& e) {
        e.removed = true;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};
